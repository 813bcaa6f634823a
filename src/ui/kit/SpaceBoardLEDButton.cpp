/*
 * Draws a console light in three pieces: a still dark housing, a coloured disc 0.58 of the size
 * across, and a glow of that disc. The disc and glow are drawn at full strength. A surface keeps
 * them as pictures and lays them at the opacities the repeating 0-to-1 animation gives for the
 * moment.
 */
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

void SpaceBoardLEDButton::drawHousing(QPainter& painter, const QPointF& centre) const {
    const qreal half = m_size / 2.0;
    QPainterPath housing;
    housing.addEllipse(centre, half, half);
    painter.fillPath(housing, Color::withOpacity(Qt::black, 0.75));
    // The housing is filled 75 % black with a faint 1.5-wide white rim.
    painter.strokePath(housing, QPen(Color::withOpacity(Qt::white, 0.2), 1.5));
}

QPainterPath SpaceBoardLEDButton::lightShape(const QPointF& centre) const {
    // The disc radius is 0.58 of the size, halved: a light of size 12 gets a radius of 3.48, and
    // one of size 18 gets 5.22.
    const qreal lightRadius = m_size * 0.58 / 2.0;
    QPainterPath light;
    light.addEllipse(centre, lightRadius, lightRadius);
    return light;
}

void SpaceBoardLEDButton::drawGlow(QPainter& painter, RenderCache& cache, const QPointF& centre) const {
    glow::drawShadow(painter, cache, lightShape(centre), {m_color, 8.0, {}});
}

void SpaceBoardLEDButton::drawDisc(QPainter& painter, const QPointF& centre) const {
    painter.fillPath(lightShape(centre), m_color);
}

} // namespace vocalyte
