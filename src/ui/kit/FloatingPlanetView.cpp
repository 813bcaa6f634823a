#include "ui/kit/FloatingPlanetView.h"

#include "ui/kit/Images.h"

#include <QPainter>

namespace vocalyte {

FloatingPlanetView::FloatingPlanetView()
    : m_placement{Qt::AlignCenter, QSizeF(220, 220), {}, 0.0}
    , m_floatOffset(0.0, -12.0, {5.5, Curve::easeInOut, true, 0.0})
    , m_rotation(0.0, 360.0, {45.0, Curve::linear, false, 0.0}) {}

void FloatingPlanetView::appear(double now, const QSizeF&) {
    m_floatOffset.start(now);
    m_rotation.start(now);
}

void FloatingPlanetView::draw(QPainter& painter, const QRectF& area, double now) const {
    m_placement.apply(painter, area);
    images::drawFitMovedAndTurned(painter, u"planet", m_placement.frameIn(area),
                                  QPointF(0.0, m_floatOffset.value(now)), m_rotation.value(now));
}

} // namespace vocalyte
