#pragma once

#include <QPainterPath>
#include <QRectF>

namespace vocalyte::shapes {

/// A rounded rectangle with continuous corners: each corner eases out of the straight edge over about
/// 1.53 × `radius` instead of switching abruptly into a circular arc.
QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius);

/// A capsule: a rectangle whose shorter sides are full half circles.
QPainterPath capsule(const QRectF& rect);

/// The area of a stroke of `width` drawn inside the edge of `shape` (an inner border).
QPainterPath innerStroke(const QPainterPath& shape, qreal width);

} // namespace vocalyte::shapes
