/*
 * Gives the floating-picture base a sideways sway and a rock, from two repeating animations
 * started on `appear`; `setPlacement` keeps the square at its constructed size.
 */
#include "ui/kit/FloatingUfoLayer.h"

namespace vocalyte {

FloatingUfoLayer::FloatingUfoLayer(QString name, qreal size, RenderCache& cache)
    : FloatingPictureLayer(std::move(name), {Qt::AlignCenter, QSizeF(size, size), {}, 0.0}, cache)
    , m_size(size)
    , m_floatOffset(0.0, 18.0, {4.8, Curve::easeInOut, true, 0.0})
    , m_rotation(0.0, 6.0, {6.5, Curve::easeInOut, true, 0.0}) {}

void FloatingUfoLayer::setPlacement(Placement placement) {
    // The caller's size is overwritten, so the picture stays `size` × `size`.
    placement.size = QSizeF(m_size, m_size);
    m_placement = placement;
}

void FloatingUfoLayer::appear(double now, const QSizeF&) {
    m_floatOffset.start(now);
    m_rotation.start(now);
}

FloatingPictureLayer::Pose FloatingUfoLayer::poseAt(double time) const {
    return {QPointF(m_floatOffset.value(time), 0.0), m_rotation.value(time)};
}

} // namespace vocalyte
