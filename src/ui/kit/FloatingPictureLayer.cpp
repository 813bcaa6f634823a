/*
 * Draws a picture whose pose comes from the subclass's `poseAt`, and tracks where it repaints.
 * `transformAt` turns the picture about its frame's centre and moves it by the offset, then
 * applies the placement's own transform. `boundsAt` maps the fitted picture through that
 * transform. `draw` returns early when the clip misses the bounds; otherwise it blits an image
 * that `renderedAt` paints once per time, area size and pixel ratio. `moveOn` dirties the old and
 * new bounds once some point has moved half a device pixel.
 */
#include "ui/kit/FloatingPictureLayer.h"

#include "ui/kit/BandedDrawing.h"
#include "ui/kit/Images.h"

#include <QLineF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace vocalyte {

FloatingPictureLayer::FloatingPictureLayer(QString name, Placement placement, RenderCache& cache)
    : m_cache(cache)
    , m_placement(placement)
    , m_naturalSize(images::naturalSize(cache, name))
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
    const QRectF picture = images::fittedRect(m_naturalSize, m_placement.frameIn(area));
    return transformAt(area, pose).mapRect(picture);
}

void FloatingPictureLayer::draw(QPainter& painter, const QRectF& area, double now) const {
    if (painter.hasClipping() && !drawnBoundsAt(area, poseAt(now)).intersects(painter.clipBoundingRect())) {
        return;
    }
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const Rendered& rendered = renderedAt(area, now, ratio);
    banded::drawImage(painter, QPointF(rendered.origin) / ratio, rendered.image);
}

const FloatingPictureLayer::Rendered& FloatingPictureLayer::renderedAt(const QRectF& area, double time,
                                                                       qreal ratio) const {
    // Every repaint at the same time, area size and ratio reuses the image, so clipped repaints of
    // several tiles in one frame all copy identical pixels.
    if (m_rendered.time == time && m_rendered.area == area.size() && m_rendered.ratio == ratio) {
        return m_rendered;
    }
    const Pose pose = poseAt(time);
    const QRectF bounds = drawnBoundsAt(area, pose);
    // The bounds are scaled to device pixels and rounded outward, so the image starts on a whole
    // pixel. For example, bounds at x 10.3 with ratio 2 give pixel 20, and the painter is shifted
    // back by 20 / 2 = 10 points.
    const QRect pixels = QRectF(bounds.topLeft() * ratio, bounds.size() * ratio).toAlignedRect();
    m_rendered.image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    m_rendered.image.setDevicePixelRatio(ratio);
    m_rendered.image.fill(Qt::transparent);
    banded::paintInto(m_rendered.image, [&](QPainter& painter) {
        painter.translate(-QPointF(pixels.topLeft()) / ratio);
        drawPose(painter, area, pose);
    });
    m_rendered.origin = pixels.topLeft();
    m_rendered.time = time;
    m_rendered.area = area.size();
    m_rendered.ratio = ratio;
    return m_rendered;
}

void FloatingPictureLayer::drawPose(QPainter& painter, const QRectF& area, const Pose& pose) const {
    m_placement.apply(painter, area);
    images::drawFitMovedAndTurned(painter, m_cache, m_name, m_placement.frameIn(area), pose.offset,
                                  pose.degrees);
}

QRectF FloatingPictureLayer::drawnBoundsAt(const QRectF& area, const Pose& pose) const {
    // The smoothed edges of a turned picture reach a little beyond its bounds.
    return boundsAt(area, pose).adjusted(-2, -2, 2, 2);
}

QRectF FloatingPictureLayer::paintedBounds(const QRectF& area, double now) const {
    return drawnBoundsAt(area, poseAt(now));
}

void FloatingPictureLayer::moveOn(double now, const QRectF& area, qreal ratio, RepaintTiles& dirty) {
    const Pose shown = poseAt(m_shownTime);
    const Pose next = poseAt(now);
    // The farthest point of the picture from its centre moves the most when it turns.
    const QRectF frame = m_placement.frameIn(area);
    const qreal reach = QLineF(frame.center(), frame.topLeft()).length();
    // This is the arc length travelled by the frame's corner, the farthest point from the centre.
    // For example, 1° with a 100-point reach moves about 1.75 points.
    const qreal turned = std::abs(next.degrees - shown.degrees) * std::numbers::pi / 180.0 * reach;
    const qreal moved = QLineF(shown.offset, next.offset).length();
    if ((turned + moved) * ratio < 0.5) {
        return;
    }
    // Dirtying both bounds erases the picture where it was and draws it where it goes.
    dirty.add(repaintRect(drawnBoundsAt(area, shown), 1.0));
    dirty.add(repaintRect(drawnBoundsAt(area, next), 1.0));
    // The shown time moves on only when a repaint is queued, so small steps add up until together
    // they pass the threshold.
    m_shownTime = now;
}

} // namespace vocalyte
