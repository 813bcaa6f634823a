#pragma once

#include "ui/kit/PaintedPiece.h"

namespace vocalyte {

class RenderCache;

/// One component score on a slanted light plate 470 wide: the label on the left, the figure on the
/// right, both in ink blue, over a blue glow. The widget keeps a margin around the plate for the glow.
class ScorePlate : public PaintedPiece {
    Q_OBJECT
public:
    ScorePlate(QString label, qint64 value, RenderCache& cache, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    qint64 value() const { return m_value; }
    /// The plate within the widget.
    QRectF plateRect() const;
    void drawContents(QPainter& painter) const override;

    static constexpr qreal plateWidth = 470.0;
    static constexpr int glowMargin = 20;
    static qreal plateHeight();

private:
    RenderCache& m_cache;
    QString m_label;
    qint64 m_value;
};

} // namespace vocalyte
