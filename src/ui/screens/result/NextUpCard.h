#pragma once

#include "game/Player.h"
#include "ui/kit/PaintedPiece.h"

#include <optional>

namespace vocalyte {

class RenderCache;

/// Who sings next, with the countdown: the next singer's avatar and name on a small cyan box beside
/// "Next Up in 05…" on a dark card outlined and glowing in blue; after the last turn of the last round,
/// a trophy and "Final results in 05…" on a dark card outlined in yellow. While the screen has the
/// keyboard focus the card wears the focus ring: it is what Space or Return moves on to. The widget keeps
/// a margin around the card for its glow and the ring.
class NextUpCard : public PaintedPiece {
    Q_OBJECT
public:
    NextUpCard(std::optional<Player> next, int secondsRemaining, RenderCache& cache,
               QWidget* parent = nullptr);

    void setSecondsRemaining(int seconds);
    void setFocusRingShown(bool shown);
    bool showsFocusRing() const { return m_focusRingShown; }
    /// The text beside the box, or the whole text of the final card.
    QString text() const;
    /// The card within the widget.
    QRectF cardRect() const;
    void drawContents(QPainter& painter) const override;

    static constexpr int glowMargin = 30;

private:
    QSizeF cardSize() const;
    QSizeF boxSize() const;
    QString shownName() const;
    void drawNextSinger(QPainter& painter, const QRectF& card) const;
    void drawFinalResults(QPainter& painter, const QRectF& card) const;

    RenderCache& m_cache;
    std::optional<Player> m_next;
    int m_secondsRemaining;
    bool m_focusRingShown = false;
};

} // namespace vocalyte
