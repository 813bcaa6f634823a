#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

namespace vocalyte::testsupport {

/// The relative luminance of an opaque colour, as the web's accessibility guidelines define it.
double relativeLuminance(const QColor& color);

/// The contrast ratio of two opaque colours, from 1 (none) to 21 (black and white).
double contrastRatio(const QColor& a, const QColor& b);

/// How well text of colour `ink` stands out from `behind`, a rendering of what lies under the text
/// (everything but the text and its own glows), within `area` (in the picture's device-independent
/// coordinates): the contrast against the brightest-against-ink pixels, after the 2 % least in contrast
/// are set aside so that a lone star does not decide it.
double contrastBehind(const QImage& behind, const QRectF& area, const QColor& ink);

/// `picture` with `path` (device-independent coordinates) filled in `color` over it, as a plate is laid.
QImage withPlate(QImage picture, const QPainterPath& path, const QColor& color);

} // namespace vocalyte::testsupport
