/*
 * Animates the planet picture with two repeating animations started on `appear`: a vertical bob
 * and a full linear turn. `poseAt` combines them into the pose that the base class draws. `draw`
 * then lays the "planet-light" picture over the surface. The light takes the same offset but no
 * turn, and is skipped when the clip misses its bounds.
 */
#include "ui/kit/FloatingPlanetView.h"

#include "ui/kit/Images.h"

#include <QPainter>

namespace vocalyte {

namespace {

const QString& lightName() {
    static const QString name = QStringLiteral("planet-light");
    return name;
}

} // namespace

FloatingPlanetView::FloatingPlanetView()
    : FloatingPictureLayer(QStringLiteral("planet"), {Qt::AlignCenter, QSizeF(220, 220), {}, 0.0})
    , m_floatOffset(0.0, -12.0, {5.5, Curve::easeInOut, true, 0.0})
    , m_rotation(0.0, 360.0, {45.0, Curve::linear, false, 0.0}) {}

void FloatingPlanetView::appear(double now, const QSizeF&) {
    m_floatOffset.start(now);
    m_rotation.start(now);
}

void FloatingPlanetView::draw(QPainter& painter, const QRectF& area, double now) const {
    // Saving and restoring keep the surface drawing's transforms from moving the light.
    painter.save();
    FloatingPictureLayer::draw(painter, area, now);
    painter.restore();
    // The light lies within the turned surface's bounds, so the surface's repaints cover it.
    const QRectF frame = m_placement.frameIn(area);
    const QPointF offset = poseAt(now).offset;
    const QRectF light = m_placement.transformIn(area).mapRect(
        images::fittedRect(images::naturalSize(lightName()), frame).translated(offset));
    if (painter.hasClipping() && !light.intersects(painter.clipBoundingRect())) {
        return;
    }
    m_placement.apply(painter, area);
    painter.translate(offset);
    images::drawFit(painter, lightName(), frame);
}

FloatingPictureLayer::Pose FloatingPlanetView::poseAt(double time) const {
    return {QPointF(0.0, m_floatOffset.value(time)), m_rotation.value(time)};
}

} // namespace vocalyte
