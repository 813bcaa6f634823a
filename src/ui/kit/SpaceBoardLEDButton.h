#pragma once

#include "ui/kit/Animations.h"

#include <QColor>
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
    /// Draws the housing and the light centred on `centre`.
    void draw(QPainter& painter, RenderCache& cache, const QPointF& centre, double now) const;
    /// The still housing alone, for surfaces that cache it.
    void drawHousing(QPainter& painter, const QPointF& centre) const;
    /// The blinking light alone.
    void drawLight(QPainter& painter, RenderCache& cache, const QPointF& centre, double now) const;

private:
    QColor m_color;
    qreal m_size;
    RepeatingAnimation m_glow;
};

} // namespace vocalyte
