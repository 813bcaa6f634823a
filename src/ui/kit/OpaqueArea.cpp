/*
 * Finds where an image, scaled into a target rectangle, is fully opaque. An image without alpha
 * counts whole. Otherwise the image is scanned in 8 × 8 pixel blocks, band by band, and runs of
 * neighbouring opaque blocks are merged, each run mapped to the whole points it covers.
 */
#include "ui/kit/OpaqueArea.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

constexpr int block = 8;

bool allOpaque(const QImage& image, const QRect& pixels) {
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        // Reading pixels as QRgb needs a 32-bit format, which opaqueArea ensures by converting
        // other formats.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (qAlpha(row[x]) != 255) {
                return false;
            }
        }
    }
    return true;
}

// The whole points within `pixels` of an image drawn into `target`, `scale` points a pixel.
QRect pointsWithin(const QRect& pixels, QSizeF scale, const QRectF& target) {
    const QRectF points(target.left() + pixels.left() * scale.width(),
                        target.top() + pixels.top() * scale.height(), pixels.width() * scale.width(),
                        pixels.height() * scale.height());
    // Edges are rounded inward so only fully covered points count: a left edge at 10.25 starts at
    // 11, and a right edge at 14.25 ends at 14.
    const int left = static_cast<int>(std::ceil(points.left()));
    const int top = static_cast<int>(std::ceil(points.top()));
    const int right = static_cast<int>(std::floor(points.right()));
    const int bottom = static_cast<int>(std::floor(points.bottom()));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

} // namespace

QRegion opaqueArea(const QImage& image, const QRectF& target) {
    if (image.isNull()) {
        return {};
    }
    const QSizeF scale(target.width() / image.width(), target.height() / image.height());
    if (!image.hasAlphaChannel()) {
        return pointsWithin(image.rect(), scale, target);
    }
    const bool readable =
        image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32;
    const QImage pixels = readable ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QRegion area;
    // Rows below the last whole band of eight are never counted.
    for (int top = 0; top + block <= pixels.height(); top += block) {
        int runStart = -1;
        // Stepping past the last whole block gives one more pass with `opaque` false, which closes
        // any open run. For a width of 20 the passes are 0, 8 and 16, and columns 16 to 19 never
        // count.
        for (int left = 0; left <= pixels.width(); left += block) {
            // The picture's own edge needs no ring: only whole points inside its target count.
            const QRect ring = QRect(left - 1, top - 1, block + 2, block + 2).intersected(pixels.rect());
            const bool opaque = left + block <= pixels.width() && allOpaque(pixels, ring);
            if (opaque && runStart < 0) {
                runStart = left;
            } else if (!opaque && runStart >= 0) {
                area += pointsWithin(QRect(runStart, top, left - runStart, block), scale, target);
                runStart = -1;
            }
        }
    }
    return area;
}

} // namespace vocalyte
