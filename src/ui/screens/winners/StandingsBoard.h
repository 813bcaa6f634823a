#pragma once

#include "game/Player.h"
#include "ui/kit/PaintedPiece.h"

#include <vector>

namespace vocalyte {

class RenderCache;

/// The right-hand side of the winners screen, 486 wide: the podium with the first three places (second
/// on the left, first in the middle, third on the right), each a card with the singer's name, avatar and
/// score on a medal-coloured block with the place number, and below them, over the lower part of the
/// blocks, a translucent row for each place from the fourth on. It may be drawn smaller, as a whole, to
/// fit a small window. The widget keeps a margin around the board for the cards' glows.
class StandingsBoard : public PaintedPiece {
    Q_OBJECT
public:
    explicit StandingsBoard(std::vector<Player> ranked, RenderCache& cache, QWidget* parent = nullptr);

    /// Draws the board at `scale` (at most 1) and sizes the widget to it.
    void setScale(qreal scale);
    qreal scale() const { return m_scale; }
    /// The board within the widget, at its scale.
    QRectF boardRect() const;
    /// The board's own size, unscaled.
    QSizeF naturalSize() const;

    /// Where, on the unscaled board, the card and block of place 1 to 3 lie; empty for a place no one holds.
    QRectF cardRect(int place) const;
    QRectF blockRect(int place) const;
    /// Where, on the unscaled board, the row of place 4 or more lies.
    QRectF rowRect(int place) const;
    /// The dark translucent fill that stands in for the rows' blurred material.
    static QColor rowMaterial();

    void drawContents(QPainter& painter) const override;

    /// The standings as a screen reader reads them, a place a line: "1. Nova, Score 85".
    QString spokenStandings() const;

    static constexpr qreal boardWidth = 486.0;
    static constexpr int glowMargin = 30;

private:
    int podiumCount() const;
    /// The left edge of the podium column of `place`, on the unscaled board.
    qreal columnLeft(int place) const;
    void drawPodiumColumn(QPainter& painter, int place, const Player& player) const;
    void drawRankRow(QPainter& painter, int place, const Player& player) const;

    RenderCache& m_cache;
    std::vector<Player> m_ranked;
    qreal m_scale = 1.0;
};

} // namespace vocalyte
