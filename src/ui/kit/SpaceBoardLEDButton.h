#pragma once

#include "ui/kit/Animations.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace vocalyte {

class RenderCache;

/// A small console light: a dark round housing of `size` and a light of 0.58 of it that blinks in
/// `color`. Each 0.8 s leg of the blink (on, then off, forever) first waits `delay` seconds, so lights
/// with staggered delays chase each other. Lit, it shows at full opacity with a glow of radius 8; dark,
/// at 0.25 without glow.
class SpaceBoardLEDButton {
public:
    SpaceBoardLEDButton(QColor color, double delay, qreal size);

    void start(double now) { m_glow.start(now); }
    qreal size() const { return m_size; }
    /// How lit the light is at `now`: 0 dark, 1 glowing.
    double glow(double now) const { return m_glow.value(now); }
    /// The still housing, centred on `centre`.
    void drawHousing(QPainter& painter, const QPointF& centre) const;
    /// The light's glow and its disc at full strength, centred on `centre`: a surface keeps them as
    /// pictures and lays them at `glowOpacity` and `discOpacity` of the moment.
    void drawGlow(QPainter& painter, RenderCache& cache, const QPointF& centre) const;
    void drawDisc(QPainter& painter, const QPointF& centre) const;
    /// The glow grows with the light: its full glow, faded by how lit the light is.
    qreal glowOpacity(double now) const { return glow(now); }
    qreal discOpacity(double now) const { return 0.25 + 0.75 * glow(now); }

private:
    QPainterPath lightShape(const QPointF& centre) const;

    QColor m_color;
    qreal m_size;
    RepeatingAnimation m_glow;
};

} // namespace vocalyte
