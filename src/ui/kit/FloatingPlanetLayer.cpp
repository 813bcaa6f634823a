#include "ui/kit/FloatingPlanetLayer.h"

#include "ui/kit/Images.h"

#include <QLineF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace vocalyte {

namespace {

// How far the planet's disc and its haze reach from the picture's centre, as fractions of half the
// picture's width (tools/artwork draws them at 170 and 190 of 220).
constexpr qreal discReach = 170.0 / 220.0;
constexpr qreal hazeReach = 190.0 / 220.0;

const QString& lightName() {
    static const QString name = QStringLiteral("planet-light");
    return name;
}

} // namespace

FloatingPlanetLayer::FloatingPlanetLayer(RenderCache& cache)
    : FloatingPictureLayer(QStringLiteral("planet"), {Qt::AlignCenter, QSizeF(220, 220), {}, 0.0}, cache)
    , m_floatOffset(0.0, -12.0, {5.5, Curve::easeInOut, true, 0.0})
    , m_rotation(0.0, 360.0, {45.0, Curve::linear, false, 0.0}) {}

void FloatingPlanetLayer::appear(double now, const QSizeF&) {
    m_floatOffset.start(now);
    m_rotation.start(now);
}

void FloatingPlanetLayer::drawPose(QPainter& painter, const QRectF& area, const Pose& pose) const {
    // Both pictures are clipped to the haze, beyond which they are empty, so their corners cost nothing.
    painter.setClipRect(hazeBoundsAt(area, pose).toAlignedRect(), Qt::IntersectClip);
    painter.save();
    FloatingPictureLayer::drawPose(painter, area, pose);
    painter.restore();
    // The light, laid on whole device pixels and not resampled, costs a plain blit.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    m_placement.apply(painter, area);
    painter.translate(std::round(pose.offset.x() * ratio) / ratio,
                      std::round(pose.offset.y() * ratio) / ratio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    images::drawFit(painter, m_cache, lightName(), m_placement.frameIn(area));
}

QRectF FloatingPlanetLayer::drawnBoundsAt(const QRectF& area, const Pose& pose) const {
    return hazeBoundsAt(area, pose);
}

void FloatingPlanetLayer::moveOn(double now, const QRectF& area, qreal ratio, RepaintTiles& dirty) {
    const Pose shown = poseAt(m_shownTime);
    const Pose next = poseAt(now);
    const qreal radius = images::fittedRect(m_naturalSize, m_placement.frameIn(area)).width() / 2.0;
    const qreal turned =
        std::abs(next.degrees - shown.degrees) * std::numbers::pi / 180.0 * radius * discReach;
    const qreal moved = QLineF(shown.offset, next.offset).length();
    if ((turned + moved) * ratio < 0.5) {
        return;
    }
    dirty.add(repaintRect(hazeBoundsAt(area, shown)));
    dirty.add(repaintRect(hazeBoundsAt(area, next)));
    m_shownTime = now;
}

QRectF FloatingPlanetLayer::hazeBoundsAt(const QRectF& area, const Pose& pose) const {
    const QRectF picture = images::fittedRect(m_naturalSize, m_placement.frameIn(area));
    const qreal reach = picture.width() / 2.0 * hazeReach;
    const QPointF centre = picture.center() + pose.offset;
    return m_placement.transformIn(area).mapRect(
        QRectF(centre - QPointF(reach, reach), centre + QPointF(reach, reach)));
}

FloatingPictureLayer::Pose FloatingPlanetLayer::poseAt(double time) const {
    return {QPointF(0.0, m_floatOffset.value(time)), m_rotation.value(time)};
}

} // namespace vocalyte
