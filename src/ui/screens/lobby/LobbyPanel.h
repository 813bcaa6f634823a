#pragma once

#include "game/TurnSlot.h"
#include "ui/kit/PaintedPiece.h"

namespace vocalyte {

class BattleController;
class RenderCache;

/// The lobby's panel, buttons excepted: the "BATTLE LOBBY" title with the round and turn counters, a
/// divider, and the singing order with each singer's place, avatar, name, average and status, on dark
/// navy with a blue outline and glow. It reads the controller each time it is drawn. The widget keeps a
/// margin around the panel for its glow; the lobby lays its two buttons over the panel's buttons row.
class LobbyPanel : public PaintedPiece {
    Q_OBJECT
public:
    explicit LobbyPanel(BattleController& battle, RenderCache& cache, QWidget* parent = nullptr);

    /// Lays the panel out `width` wide (at most 560) with a buttons row `buttonsHeight` high, and sizes
    /// the widget to it.
    void layOut(qreal width, qreal buttonsHeight);
    /// The panel within the widget.
    QRectF panelRect() const;
    /// Where the buttons row goes, within the widget.
    QRectF buttonsRow() const;
    /// The singing-order row of the slot at `index`, within the widget.
    QRectF rowRect(int index) const;

    void drawContents(QPainter& painter) const override;

    /// What the panel shows, as a screen reader reads it: the counters, then a singer a line, such as
    /// "1. Nova, average 70, done".
    QString spokenContents() const;

    static constexpr qreal widest = 560.0;
    static constexpr int glowMargin = 40;

private:
    qreal headerHeight() const;
    qreal singingOrderHeight() const;
    void drawHeader(QPainter& painter, const QRectF& area) const;
    void drawStatCell(QPainter& painter, const QRectF& cell, const QString& label,
                      const QString& value) const;
    void drawSingingOrder(QPainter& painter) const;
    /// The singing-order section, within the widget.
    QRectF singingOrderRect() const;
    void drawRow(QPainter& painter, const QRectF& row, const TurnSlot& slot) const;
    qreal statCellWidth(const QString& label, const QString& value) const;

    RenderCache& m_cache;
    BattleController& m_battle;
    qreal m_width = widest;
    qreal m_buttonsHeight = 0.0;
};

} // namespace vocalyte
