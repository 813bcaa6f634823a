/*
 * Measures text contrast in test renderings with the sRGB relative-luminance and contrast-ratio
 * formulas. contrastBehind scores every device pixel under a text area against the ink and keeps a
 * low percentile. withPlate paints a backing shape onto the picture so its effect can be measured.
 */
#include "support/TextContrast.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vocalyte::testsupport {

namespace {

// Undoes the sRGB transfer curve for one channel in 0..1: a linear segment near black, a 2.4 power
// above it.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor& color) {
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    // The 0.05 offsets keep the ratio finite at pure black; white against black gives 1.05 / 0.05
    // = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

double contrastBehind(const QImage& behind, const QRectF& area, const QColor& ink) {
    const qreal ratio = behind.devicePixelRatio();
    // Converted to device pixels, widened to whole pixels and clipped to the image; at ratio 2 a
    // 10x5 area covers 20x10 pixels.
    const QRect pixels =
        QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect().intersected(behind.rect());
    std::vector<double> contrasts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            contrasts.push_back(contrastRatio(ink, behind.pixelColor(x, y)));
        }
    }
    // An area lying wholly outside the picture scores 0.
    if (contrasts.empty()) {
        return 0.0;
    }
    std::sort(contrasts.begin(), contrasts.end());
    // Sorted ascending, index size/50 skips the lowest 2 %: with 200 pixels it returns
    // contrasts[4], the fifth lowest.
    return contrasts[contrasts.size() / 50];
}

QImage withPlate(QImage picture, const QPainterPath& path, const QColor& color) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, color);
    return picture;
}

} // namespace vocalyte::testsupport
