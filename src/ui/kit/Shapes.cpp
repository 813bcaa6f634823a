#include "ui/kit/Shapes.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace vocalyte::shapes {

namespace {

// How far a continuous corner reaches along each edge, and where its control points sit, in radii.
// The control points are chosen so that the middle of the corner lies where a circular corner's would.
constexpr qreal cornerReach = 1.528;
constexpr qreal controlReach = 0.272;

} // namespace

QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    const QRectF r = rect.normalized();
    if (radius <= 0.0 || r.isEmpty()) {
        path.addRect(r);
        return path;
    }
    const qreal reach = std::min(radius * cornerReach, std::min(r.width(), r.height()) / 2.0);
    const qreal control = reach * (controlReach / cornerReach);
    const qreal left = r.left();
    const qreal right = r.right();
    const qreal top = r.top();
    const qreal bottom = r.bottom();

    path.moveTo(left + reach, top);
    path.lineTo(right - reach, top);
    path.cubicTo(right - control, top, right, top + control, right, top + reach);
    path.lineTo(right, bottom - reach);
    path.cubicTo(right, bottom - control, right - control, bottom, right - reach, bottom);
    path.lineTo(left + reach, bottom);
    path.cubicTo(left + control, bottom, left, bottom - control, left, bottom - reach);
    path.lineTo(left, top + reach);
    path.cubicTo(left, top + control, left + control, top, left + reach, top);
    path.closeSubpath();
    return path;
}

QPainterPath capsule(const QRectF& rect) {
    QPainterPath path;
    const QRectF r = rect.normalized();
    const qreal radius = std::min(r.width(), r.height()) / 2.0;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath innerStroke(const QPainterPath& shape, qreal width) {
    if (width <= 0.0) {
        return {};
    }
    QPainterPathStroker stroker;
    stroker.setWidth(width * 2.0);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(shape).intersected(shape);
}

} // namespace vocalyte::shapes
