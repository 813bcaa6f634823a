#include "ui/kit/SpaceBoardLEDButton.h"

#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace vocalyte {

SpaceBoardLEDButton::SpaceBoardLEDButton(QColor color, double delay, qreal size)
    : m_color(std::move(color))
    , m_size(size)
    , m_glow(0.0, 1.0, {0.8, Curve::easeInOut, true, delay}) {}

void SpaceBoardLEDButton::draw(QPainter& painter, RenderCache& cache, const QPointF& centre,
                               double now) const {
    drawHousing(painter, centre);
    drawLight(painter, cache, centre, now);
}

void SpaceBoardLEDButton::drawHousing(QPainter& painter, const QPointF& centre) const {
    const qreal half = m_size / 2.0;
    QPainterPath housing;
    housing.addEllipse(centre, half, half);
    painter.fillPath(housing, Color::withOpacity(Qt::black, 0.75));
    painter.strokePath(housing, QPen(Color::withOpacity(Qt::white, 0.2), 1.5));
}

void SpaceBoardLEDButton::drawLight(QPainter& painter, RenderCache& cache, const QPointF& centre,
                                    double now) const {
    const qreal lit = glow(now);
    const qreal lightRadius = m_size * 0.58 / 2.0;
    QPainterPath light;
    light.addEllipse(centre, lightRadius, lightRadius);
    const qreal opacity = painter.opacity();
    // The glow grows with the light: the cached full glow, faded by how lit the light is.
    painter.setOpacity(opacity * lit);
    glow::drawShadow(painter, cache, light, {m_color, 8.0, {}});
    painter.setOpacity(opacity * (0.25 + 0.75 * lit));
    painter.fillPath(light, m_color);
    painter.setOpacity(opacity);
}

} // namespace vocalyte
