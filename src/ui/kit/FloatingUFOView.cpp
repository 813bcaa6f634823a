/*
 * Draws a saucer picture in its placed square, swaying sideways and rocking through two repeating
 * animations. Both start on `appear` and are read at each draw's time.
 */
#include "ui/kit/FloatingUFOView.h"

#include "ui/kit/Images.h"

#include <QPainter>

namespace vocalyte {

FloatingUFOView::FloatingUFOView(QString name, qreal size)
    : m_name(std::move(name))
    , m_size(size)
    , m_placement{Qt::AlignCenter, QSizeF(size, size), {}, 0.0}
    , m_floatOffset(0.0, 18.0, {4.8, Curve::easeInOut, true, 0.0})
    , m_rotation(0.0, 6.0, {6.5, Curve::easeInOut, true, 0.0}) {}

void FloatingUFOView::setPlacement(Placement placement) {
    // The square's size is reset to the one given at construction, whatever the new placement
    // carries.
    placement.size = QSizeF(m_size, m_size);
    m_placement = placement;
}

void FloatingUFOView::appear(double now, const QSizeF&) {
    m_floatOffset.start(now);
    m_rotation.start(now);
}

void FloatingUFOView::draw(QPainter& painter, const QRectF& area, double now) const {
    m_placement.apply(painter, area);
    images::drawFitMovedAndTurned(painter, m_name, m_placement.frameIn(area),
                                  QPointF(m_floatOffset.value(now), 0.0), m_rotation.value(now));
}

} // namespace vocalyte
