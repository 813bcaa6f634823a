/*
 * Draws one soundwave bar. Its height repeats between 6 and 28 with easing, and draw stands a
 * lightly rounded rectangle of that height on a bottom-left point.
 */
#include "ui/kit/SoundwaveBar.h"

#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QPainter>

namespace vocalyte {

SoundwaveBar::SoundwaveBar(double duration)
    : m_height(6.0, 28.0, {duration, Curve::easeInOut, true, 0.0}) {}

void SoundwaveBar::draw(QPainter& painter, const QPointF& bottomLeft, double now) const {
    const qreal barHeight = height(now);
    // The bar grows upward: its top is raised by the current height, so its bottom edge stays on
    // bottomLeft.
    const QRectF bar(bottomLeft.x(), bottomLeft.y() - barHeight, width, barHeight);
    painter.fillPath(shapes::continuousRoundedRect(bar, 1.5), Color::inkBlue());
}

} // namespace vocalyte
