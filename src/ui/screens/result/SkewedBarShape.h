#pragma once

#include <QPainterPath>
#include <QRectF>

namespace vocalyte {

/// A bar whose two ends lean to the right: the parallelogram through (left + skew, top), (right, top),
/// (right − skew, bottom) and (left, bottom) of a rectangle.
struct SkewedBarShape {
    qreal skew = 0.0;

    QPainterPath path(const QRectF& rect) const;
};

} // namespace vocalyte
