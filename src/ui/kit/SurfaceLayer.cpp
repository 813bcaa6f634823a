/*
 * Supplies the default behaviour every surface layer inherits: hooks that do nothing, bounds that
 * cover the whole area, and an opaque region that is empty. It also turns a layer's pace into a
 * ticker interval and lets a layer take at most one frame per step of that grid. Placement finds
 * where a piece's own frame sits in the area and builds the turn and move that put the piece
 * there. repaintRect pads a rectangle and rounds it out to whole points.
 */
#include "ui/kit/SurfaceLayer.h"

#include "ui/kit/FrameTicker.h"

#include <QPainter>

#include <cmath>

namespace vocalyte {

void SurfaceLayer::appear(double, const QSizeF&) {}

void SurfaceLayer::disappear() {}

void SurfaceLayer::advance(double) {}

QRectF SurfaceLayer::paintedBounds(const QRectF& area, double) const {
    return area;
}

QRegion SurfaceLayer::opaqueRegion(const QRectF&, qreal) const {
    return {};
}

void SurfaceLayer::moveOn(double, const QRectF&, qreal, RepaintTiles&) {}

int SurfaceLayer::interval() const {
    switch (pace()) {
    case Pace::slow:
        return FrameTicker::slowInterval;
    case Pace::brisk:
        return FrameTicker::briskInterval;
    case Pace::everyFrame:
        break;
    }
    // Pace::everyFrame, and any value no case returns for, falls back to the ticker's base
    // interval.
    return FrameTicker::interval;
}

bool SurfaceLayer::takesFrameAt(double now) {
    if (pace() == Pace::everyFrame) {
        return true;
    }
    // For example, with a 25 ms interval, now = 1.010 gives step 40 and 1.020 gives 40 again, so
    // the second call returns false; 1.025 gives 41 and returns true. m_gridStep starts at −1, so
    // the first call at a time of 0 or later always returns true.
    const double step = std::floor(now * 1000.0 / interval());
    if (step == m_gridStep) {
        return false;
    }
    m_gridStep = step;
    return true;
}

QRectF Placement::frameIn(const QRectF& area) const {
    // A zero or negative size falls back to the area's own width or height.
    const qreal width = size.width() > 0.0 ? size.width() : area.width();
    const qreal height = size.height() > 0.0 ? size.height() : area.height();
    // Centred unless aligned; for example, a 480 × 180 frame in an 800 × 600 area at the origin
    // lands at (160, 210). Left wins over right, and top wins over bottom, when both flags are
    // set.
    qreal x = area.center().x() - width / 2.0;
    if (alignment & Qt::AlignLeft) {
        x = area.left();
    } else if (alignment & Qt::AlignRight) {
        x = area.right() - width;
    }
    qreal y = area.center().y() - height / 2.0;
    if (alignment & Qt::AlignTop) {
        y = area.top();
    } else if (alignment & Qt::AlignBottom) {
        y = area.bottom() - height;
    }
    return {x, y, width, height};
}

QTransform Placement::transformIn(const QRectF& area) const {
    // Qt applies the later calls to points first, so a point is turned about the unmoved frame's
    // centre and only then moved by offset.
    QTransform transform;
    transform.translate(offset.x(), offset.y());
    if (rotation != 0.0) {
        const QPointF centre = frameIn(area).center();
        transform.translate(centre.x(), centre.y());
        transform.rotate(rotation);
        transform.translate(-centre.x(), -centre.y());
    }
    return transform;
}

void Placement::apply(QPainter& painter, const QRectF& area) const {
    // Passing true combines this with the painter's current transform rather than replacing it.
    painter.setTransform(transformIn(area), true);
}

QRect repaintRect(const QRectF& rect, qreal margin) {
    // toAlignedRect rounds outwards; for example, (10.3, 5, 20, 10) with a margin of 2 becomes
    // (8.3, 3, 24, 14), which is QRect(8, 3, 25, 14).
    return rect.adjusted(-margin, -margin, margin, margin).toAlignedRect();
}

} // namespace vocalyte
