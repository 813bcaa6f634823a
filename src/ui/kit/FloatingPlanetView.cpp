#include "ui/kit/FloatingPlanetView.h"

namespace vocalyte {

FloatingPlanetView::FloatingPlanetView()
    : FloatingPictureLayer(QStringLiteral("planet"), {Qt::AlignCenter, QSizeF(220, 220), {}, 0.0})
    , m_floatOffset(0.0, -12.0, {5.5, Curve::easeInOut, true, 0.0})
    , m_rotation(0.0, 360.0, {45.0, Curve::linear, false, 0.0}) {}

void FloatingPlanetView::appear(double now, const QSizeF&) {
    m_floatOffset.start(now);
    m_rotation.start(now);
}

FloatingPictureLayer::Pose FloatingPlanetView::poseAt(double time) const {
    return {QPointF(0.0, m_floatOffset.value(time)), m_rotation.value(time)};
}

} // namespace vocalyte
