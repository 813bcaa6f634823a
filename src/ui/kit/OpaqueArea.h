#pragma once

#include <QRectF>
#include <QRegion>

class QImage;

namespace vocalyte {

/// Where `image`, drawn into `target` (in points), covers what lies behind it completely: whole points
/// inside blocks of opaque pixels. A block counts
/// only when a pixel's ring around it is opaque too, so that the picture drawn half a pixel off and
/// smoothed still covers it.
QRegion opaqueArea(const QImage& image, const QRectF& target);

} // namespace vocalyte
