/*
 * Builds a parallelogram that leans right: the top edge starts skew in from the left, and the
 * bottom edge stops skew short of the right.
 */
#include "ui/screens/result/SkewedBarShape.h"

namespace vocalyte {

QPainterPath SkewedBarShape::path(const QRectF& rect) const {
    QPainterPath outline;
    outline.moveTo(rect.left() + skew, rect.top());
    outline.lineTo(rect.right(), rect.top());
    outline.lineTo(rect.right() - skew, rect.bottom());
    outline.lineTo(rect.left(), rect.bottom());
    outline.closeSubpath();
    return outline;
}

} // namespace vocalyte
