/*
 * Turns named SVG resources into cached bitmaps and draws them. rendered() rasterises a picture
 * once per name and device-pixel size into the cache's picture store; the draw functions work out
 * a target rectangle (fitted, filled, or moved and turned), then blit that bitmap at its
 * whole-pixel size. The RenderCache holds both the SVG renderers and the rendered images.
 */
#include "ui/kit/Images.h"

#include "ui/kit/BandedDrawing.h"
#include "ui/kit/RenderCache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace vocalyte::images {

namespace {

// The name maps to the resource ":/images/<name>.svg"; a missing resource yields nullptr, which
// every caller here checks.
QSvgRenderer* renderer(RenderCache& cache, QStringView name) {
    return cache.svg(QStringLiteral(":/images/") + name.toString() + QStringLiteral(".svg"));
}

QSize devicePixels(const QPainter& painter, const QRectF& target) {
    // Rendered at the target's size in device pixels, ignoring animated scales and turns, so that a
    // moving picture keeps hitting the same cache entry.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // Rounded up and kept at least 1: 10.3 points at ratio 2 is 20.6, so 21 pixels, and a
    // zero-width target still asks for 1 pixel.
    return {std::max(1, static_cast<int>(std::ceil(target.width() * ratio))),
            std::max(1, static_cast<int>(std::ceil(target.height() * ratio)))};
}

} // namespace

bool exists(RenderCache& cache, QStringView name) {
    return renderer(cache, name) != nullptr;
}

QSizeF naturalSize(RenderCache& cache, QStringView name) {
    QSvgRenderer* svg = renderer(cache, name);
    // The empty size of a missing picture makes fittedRect and filledRect return the frame
    // unchanged.
    return svg != nullptr ? svg->viewBoxF().size() : QSizeF();
}

QImage rendered(RenderCache& cache, QStringView name, QSize pixels) {
    QSvgRenderer* svg = renderer(cache, name);
    if (svg == nullptr || pixels.isEmpty()) {
        return {};
    }
    // The key joins name and pixel size, as in "planet@64x32", so each size of a picture has its
    // own entry.
    const QString key =
        name.toString() + u'@' + QString::number(pixels.width()) + u'x' + QString::number(pixels.height());
    if (QImage* found = cache.pictures().object(key)) {
        return *found;
    }
    auto image = std::make_unique<QImage>(pixels, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    {
        QPainter painter(image.get());
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    // The result is taken before ownership passes to the store, so the returned image does not
    // depend on the entry staying there.
    const QImage result = *image;
    cache.pictures().insert(key, image.release(), static_cast<qsizetype>(result.sizeInBytes()));
    return result;
}

QRectF fittedRect(QSizeF natural, const QRectF& frame) {
    if (natural.isEmpty()) {
        return frame;
    }
    // Natural size 100×50 in an 80×80 frame gives 80×40, centred 20 points below the frame's top.
    const QSizeF size = natural.scaled(frame.size(), Qt::KeepAspectRatio);
    QRectF rect(QPointF(0, 0), size);
    rect.moveCenter(frame.center());
    return rect;
}

QRectF filledRect(QSizeF natural, const QRectF& frame) {
    if (natural.isEmpty()) {
        return frame;
    }
    // Natural size 100×50 in an 80×80 frame gives 160×80, spilling 40 points past each side.
    const QSizeF size = natural.scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
    QRectF rect(QPointF(0, 0), size);
    rect.moveCenter(frame.center());
    return rect;
}

void draw(QPainter& painter, RenderCache& cache, QStringView name, const QRectF& target) {
    const QImage image = rendered(cache, name, devicePixels(painter, target));
    if (image.isNull()) {
        return;
    }
    // Drawn at exactly its own pixel size about the target's centre: a picture scaled by a fraction of
    // a pixel would be resampled on every draw.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // A 21×21 image at ratio 2 becomes a 10.5-point square, so it may miss the target's edges by
    // up to half a device pixel.
    QRectF exact(QPointF(0, 0), QSizeF(image.size()) / ratio);
    exact.moveCenter(target.center());
    // Large pictures go in bands (see BandedDrawing), through a view of the pixels at the painter's ratio.
    QImage atRatio(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format());
    atRatio.setDevicePixelRatio(ratio);
    banded::drawImage(painter, exact.topLeft(), atRatio);
}

void drawFit(QPainter& painter, RenderCache& cache, QStringView name, const QRectF& frame) {
    draw(painter, cache, name, fittedRect(naturalSize(cache, name), frame));
}

void drawFitMovedAndTurned(QPainter& painter, RenderCache& cache, QStringView name, const QRectF& frame,
                           QPointF offset, double degrees) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The offset applies first, then the turn about the frame's centre; the painter keeps this
    // transform after the call returns.
    painter.translate(offset);
    painter.translate(frame.center());
    painter.rotate(degrees);
    painter.translate(-frame.center());
    drawFit(painter, cache, name, frame);
}

void drawFill(QPainter& painter, RenderCache& cache, QStringView name, const QRectF& frame) {
    draw(painter, cache, name, filledRect(naturalSize(cache, name), frame));
}

} // namespace vocalyte::images
