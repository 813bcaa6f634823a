#include "ui/kit/FloatingPictureLayer.h"

#include "ui/kit/Images.h"

#include <QLineF>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace vocalyte {

FloatingPictureLayer::FloatingPictureLayer(QString name, Placement placement)
    : m_placement(placement)
    , m_name(std::move(name)) {}

QTransform FloatingPictureLayer::transformAt(const QRectF& area, const Pose& pose) const {
    const QPointF centre = m_placement.frameIn(area).center();
    QTransform own;
    own.translate(pose.offset.x(), pose.offset.y());
    own.translate(centre.x(), centre.y());
    own.rotate(pose.degrees);
    own.translate(-centre.x(), -centre.y());
    return own * m_placement.transformIn(area);
}

QRectF FloatingPictureLayer::boundsAt(const QRectF& area, const Pose& pose) const {
    const QRectF picture = images::fittedRect(images::naturalSize(m_name), m_placement.frameIn(area));
    return transformAt(area, pose).mapRect(picture);
}

void FloatingPictureLayer::draw(QPainter& painter, const QRectF& area, double now) const {
    const Pose pose = poseAt(now);
    if (painter.hasClipping() && !boundsAt(area, pose).intersects(painter.clipBoundingRect())) {
        return;
    }
    m_placement.apply(painter, area);
    images::drawFitMovedAndTurned(painter, m_name, m_placement.frameIn(area), pose.offset, pose.degrees);
}

QRectF FloatingPictureLayer::paintedBounds(const QRectF& area, double now) const {
    // The smoothed edges of a turned picture reach a little beyond its bounds.
    return boundsAt(area, poseAt(now)).adjusted(-2, -2, 2, 2);
}

void FloatingPictureLayer::moveOn(double now, const QRectF& area, qreal ratio, RepaintTiles& dirty) {
    const Pose shown = poseAt(m_shownTime);
    const Pose next = poseAt(now);
    // The farthest point of the picture from its centre moves the most when it turns.
    const QRectF frame = m_placement.frameIn(area);
    const qreal reach = QLineF(frame.center(), frame.topLeft()).length();
    const qreal turned = std::abs(next.degrees - shown.degrees) * std::numbers::pi / 180.0 * reach;
    const qreal moved = QLineF(shown.offset, next.offset).length();
    if ((turned + moved) * ratio < 0.5) {
        return;
    }
    dirty.add(repaintRect(boundsAt(area, shown)));
    dirty.add(repaintRect(boundsAt(area, next)));
    m_shownTime = now;
}

} // namespace vocalyte
