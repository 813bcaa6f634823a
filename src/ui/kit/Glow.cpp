/*
 * Draws soft shadows and glows by rendering content into an offscreen premultiplied image, tinting
 * it the shadow colour, blurring it and caching the result in the render cache's shadow store. The
 * public drawShadow and drawTextGlow variants differ only in how they paint the content and build
 * a content key. drawCached then adds size, colour, radius and device pixel ratio to the key, so a
 * repaint with the same inputs reuses the picture. blur approximates a Gaussian with three box
 * passes, each run over every row and then every column.
 */
#include "ui/kit/Glow.h"

#include "ui/kit/BandedDrawing.h"
#include "ui/kit/RenderCache.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vocalyte::glow {

namespace {

// Shadow radii are blur radii: the Gaussian's standard deviation is half of it, and its visible
// extent three deviations.
qreal sigmaFor(qreal radius) {
    return radius / 2.0;
}

// Example: a radius of 8 gives deviation 4, three deviations are 12, and the extra pixel makes 13
// of padding on each side.
int paddingFor(qreal radius) {
    return static_cast<int>(std::ceil(sigmaFor(radius) * 3.0)) + 1;
}

// Equal paths give equal keys, since each element's coordinates and type and the fill rule all go
// into the hash.
size_t pathKey(const QPainterPath& path) {
    size_t key = qHash(path.elementCount());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        key = qHashMulti(key, element.x, element.y, static_cast<int>(element.type));
    }
    return qHashMulti(key, static_cast<int>(path.fillRule()));
}

// Blurs one row or column of premultiplied pixels (`stride` apart) with a box of `radius` pixels, from
// `in` to the contiguous `out`.
void boxLine(const quint32* in, quint32* out, int count, int stride, int radius) {
    // Running sums of the four 8-bit channels over the window; positions outside the line read as
    // transparent zero, so edges fade toward nothing.
    const int window = 2 * radius + 1;
    int sums[4] = {0, 0, 0, 0};
    auto channel = [](quint32 pixel, int c) { return static_cast<int>((pixel >> (8 * c)) & 0xffu); };
    auto at = [&](int i) { return (i < 0 || i >= count) ? 0u : in[static_cast<ptrdiff_t>(i) * stride]; };
    for (int i = -radius; i <= radius; ++i) {
        for (int c = 0; c < 4; ++c) {
            sums[c] += channel(at(i), c);
        }
    }
    // Each output is the window's integer average; the sums then slide one pixel by adding the
    // entering pixel and removing the leaving one. Example: radius 1 and channel values 0, 90, 0
    // give 30 at the centre.
    for (int i = 0; i < count; ++i) {
        quint32 pixel = 0;
        for (int c = 0; c < 4; ++c) {
            pixel |= static_cast<quint32>(sums[c] / window) << (8 * c);
        }
        out[i] = pixel;
        const quint32 leaving = at(i - radius);
        const quint32 entering = at(i + radius + 1);
        for (int c = 0; c < 4; ++c) {
            sums[c] += channel(entering, c) - channel(leaving, c);
        }
    }
}

// Three box blurs approximate a Gaussian of deviation sigma (box radii after W. Jarosz / I. Kutskir).
std::vector<int> boxRadii(qreal sigma) {
    // Box widths are odd, lower or lower plus 2, and the first m passes use the smaller so the
    // combined variance comes closest to sigma squared. Example: sigma 4 gives ideal 8.06, lower
    // 7, upper 9, m 2, so radii 3, 3 and 4.
    const int passes = 3;
    const double ideal = std::sqrt(12.0 * sigma * sigma / passes + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) {
        --lower;
    }
    const int upper = lower + 2;
    const double m =
        std::round((12.0 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes) /
                   (-4.0 * lower - 4.0));
    std::vector<int> radii;
    for (int i = 0; i < passes; ++i) {
        radii.push_back(((i < m ? lower : upper) - 1) / 2);
    }
    return radii;
}

void drawCached(QPainter& painter, RenderCache& cache, size_t contentKey, const QRectF& bounds,
                const Shadow& shadow, const std::function<void(QPainter&)>& paintContent) {
    // A fully transparent colour or empty bounds draws nothing and caches nothing.
    if (shadow.color.alpha() == 0 || bounds.isEmpty()) {
        return;
    }
    // The picture is built at the device's pixel ratio so each image pixel maps to one device
    // pixel; with no device the ratio is 1.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const int padding = paddingFor(shadow.radius);
    const size_t key =
        qHashMulti(contentKey, bounds.width(), bounds.height(), shadow.color.rgba(), shadow.radius, ratio);
    // The drawn area is the content bounds grown by the padding on every side, then moved by the
    // shadow's offset.
    const QRectF target = bounds.adjusted(-padding, -padding, padding, padding).translated(shadow.offset);
    // Drawn at exactly its own pixel size: a picture scaled by a fraction of a pixel would be resampled.
    if (QImage* found = cache.shadows().object(key)) {
        banded::drawImage(painter, target.topLeft(), *found);
        return;
    }
    // Example: bounds of 100 by 20 with padding 13 at ratio 2 give a 252 by 92 pixel image.
    const QSize pixels(static_cast<int>(std::ceil(target.width() * ratio)),
                       static_cast<int>(std::ceil(target.height() * ratio)));
    auto picture = std::make_unique<QImage>(pixels, QImage::Format_ARGB32_Premultiplied);
    picture->fill(Qt::transparent);
    {
        QPainter content(picture.get());
        content.setRenderHint(QPainter::Antialiasing);
        content.scale(ratio, ratio);
        // Content painted at the bounds' top-left corner lands padding units inside the image,
        // leaving room for the blur to spread.
        content.translate(padding - bounds.left(), padding - bounds.top());
        paintContent(content);
        // With the transform reset, the fill covers the whole image; SourceIn keeps each pixel's
        // coverage but replaces its colour, so the content's own colours never show.
        content.resetTransform();
        content.setCompositionMode(QPainter::CompositionMode_SourceIn);
        content.fillRect(picture->rect(), shadow.color);
    }
    // The blur radius is scaled by the ratio because the image is measured in device pixels.
    blur(*picture, shadow.radius * ratio);
    picture->setDevicePixelRatio(ratio);
    banded::drawImage(painter, target.topLeft(), *picture);
    // The cost is the image's size in bytes, read before release hands the pointer over to the
    // cache.
    const auto cost = static_cast<qsizetype>(picture->sizeInBytes());
    cache.shadows().insert(key, picture.release(), cost);
}

} // namespace

void blur(QImage& image, qreal radius) {
    const qreal sigma = sigmaFor(radius);
    // A deviation under half a pixel, that is a radius below 1, leaves the image as it is.
    if (sigma < 0.5 || image.isNull()) {
        return;
    }
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    const int width = image.width();
    const int height = image.height();
    // Rows may be padded, so the stride in 32-bit pixels comes from bytesPerLine rather than the
    // width.
    const int stride = static_cast<int>(image.bytesPerLine() / 4);
    auto* pixels = reinterpret_cast<quint32*>(image.bits());
    // One scratch line long enough for a row or a column; each line is blurred into it and copied
    // back, because boxLine must read unchanged inputs.
    std::vector<quint32> scratch(static_cast<size_t>(std::max(width, height)));
    for (int radiusPass : boxRadii(sigma)) {
        // A zero radius is a one-pixel box, which would leave the line unchanged.
        if (radiusPass <= 0) {
            continue;
        }
        for (int y = 0; y < height; ++y) {
            quint32* row = pixels + static_cast<ptrdiff_t>(y) * stride;
            boxLine(row, scratch.data(), width, 1, radiusPass);
            std::copy_n(scratch.data(), width, row);
        }
        for (int x = 0; x < width; ++x) {
            boxLine(pixels + x, scratch.data(), height, stride, radiusPass);
            for (int y = 0; y < height; ++y) {
                pixels[static_cast<ptrdiff_t>(y) * stride + x] = scratch[static_cast<size_t>(y)];
            }
        }
    }
}

void drawShadow(QPainter& painter, RenderCache& cache, const QPainterPath& shape, const Shadow& shadow) {
    const QRectF bounds = shape.boundingRect();
    // The bounds' top-left corner is folded into the key alongside the path's own hash.
    drawCached(painter, cache, qHashMulti(pathKey(shape), bounds.left(), bounds.top()), bounds, shadow,
               [&shape](QPainter& content) { content.fillPath(shape, Qt::black); });
}

void drawShadow(QPainter& painter, RenderCache& cache, const QString& key, const QRectF& bounds,
                const Shadow& shadow, const std::function<void(QPainter&)>& paintContent) {
    drawCached(painter, cache, qHashMulti(qHash(key), bounds.left(), bounds.top()), bounds, shadow,
               paintContent);
}

void drawTextGlow(QPainter& painter, RenderCache& cache, const QRectF& rect, int flags, const QString& text,
                  const QFont& font, const Shadow& shadow) {
    // The text, the font's key, the flags and the rect's corner tell apart otherwise equal glows;
    // drawCached adds the rect's size.
    const size_t key = qHashMulti(qHash(text), qHash(font.key()), flags, rect.left(), rect.top());
    drawCached(painter, cache, key, rect, shadow, [&](QPainter& content) {
        content.setFont(font);
        content.setPen(Qt::black);
        content.drawText(rect, flags, text);
    });
}

void drawGlowingText(QPainter& painter, RenderCache& cache, const QRectF& rect, int flags,
                     const QString& text, const QFont& font, const QColor& color,
                     std::initializer_list<Shadow> glows) {
    // Every glow is drawn first, in list order, so the text in color goes on top of all of them.
    for (const Shadow& glow : glows) {
        drawTextGlow(painter, cache, rect, flags, text, font, glow);
    }
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, flags, text);
}

} // namespace vocalyte::glow
