/*
 * Maps the symbol names the screens use onto files of the bundled SVG icon set and produces tinted
 * images of them. rendered looks a name up in the table, fetches the SVG renderer from the
 * RenderCache, and reuses or fills an image cached under icon, pixel size and colour. draw asks
 * for that image at the painter's device pixel size and lays it centred without resampling.
 * drawBold stacks shifted copies of draw to thicken the lines.
 */
#include "ui/kit/Symbols.h"

#include "ui/kit/RenderCache.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace vocalyte::symbols {

namespace {

const QHash<QString, QString>& table() {
    // Built on the first call as a function-local static; the keys are unique, though two of them
    // share the icon "chevron-left".
    static const QHash<QString, QString> icons{
        {QStringLiteral("arrow.right.square"), QStringLiteral("arrow-right-square")},
        {QStringLiteral("bolt.fill"), QStringLiteral("lightning-fill")},
        {QStringLiteral("character.bubble"), QStringLiteral("translate")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("check-circle-fill")},
        {QStringLiteral("chevron.backward"), QStringLiteral("chevron-left")},
        {QStringLiteral("chevron.left"), QStringLiteral("chevron-left")},
        {QStringLiteral("chevron.right"), QStringLiteral("chevron-right")},
        {QStringLiteral("cloud.rain.fill"), QStringLiteral("cloud-rain-fill")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("exclamation-triangle-fill")},
        {QStringLiteral("eye.slash"), QStringLiteral("eye-slash")},
        {QStringLiteral("face.dashed"), QStringLiteral("emoji-neutral")},
        {QStringLiteral("face.smiling.inverse"), QStringLiteral("emoji-smile-fill")},
        {QStringLiteral("guitars"), QStringLiteral("vinyl")},
        {QStringLiteral("house.fill"), QStringLiteral("house-fill")},
        {QStringLiteral("list.bullet.rectangle.portrait"), QStringLiteral("card-list")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("search")},
        {QStringLiteral("music.note"), QStringLiteral("music-note")},
        {QStringLiteral("music.note.list"), QStringLiteral("music-note-list")},
        {QStringLiteral("pause.fill"), QStringLiteral("pause-fill")},
        {QStringLiteral("pencil"), QStringLiteral("pencil")},
        {QStringLiteral("play.fill"), QStringLiteral("play-fill")},
        {QStringLiteral("plus.circle"), QStringLiteral("plus-circle")},
        {QStringLiteral("safari"), QStringLiteral("compass")},
        {QStringLiteral("slider.horizontal.3"), QStringLiteral("sliders")},
        {QStringLiteral("square.and.arrow.up.fill"), QStringLiteral("box-arrow-up")},
        {QStringLiteral("star"), QStringLiteral("star")},
        {QStringLiteral("star.fill"), QStringLiteral("star-fill")},
        {QStringLiteral("stop.fill"), QStringLiteral("stop-fill")},
        {QStringLiteral("text.badge.plus"), QStringLiteral("journal-plus")},
        {QStringLiteral("text.quote"), QStringLiteral("quote")},
        {QStringLiteral("trophy.fill"), QStringLiteral("trophy-fill")},
        {QStringLiteral("xmark"), QStringLiteral("x-lg")},
        {QStringLiteral("xmark.circle.fill"), QStringLiteral("x-circle-fill")},
    };
    return icons;
}

QSvgRenderer* renderer(RenderCache& cache, const QString& icon) {
    // Resource path of the form ":/icons/<icon>.svg"; rendered treats a null renderer the same as
    // an unknown name.
    return cache.svg(QStringLiteral(":/icons/") + icon + QStringLiteral(".svg"));
}

} // namespace

std::optional<QString> iconFor(QStringView name) {
    // The hash is keyed by QString, so the view is copied into a string for the lookup.
    const auto found = table().constFind(name.toString());
    if (found == table().cend()) {
        return std::nullopt;
    }
    return *found;
}

QStringList names() {
    // QHash gives its keys in no set order, so they are sorted to give a stable list.
    QStringList all = table().keys();
    all.sort();
    return all;
}

QImage rendered(RenderCache& cache, QStringView name, int pixels, const QColor& color) {
    const auto icon = iconFor(name);
    QSvgRenderer* svg = icon ? renderer(cache, *icon) : nullptr;
    // A non-positive size returns a null image before any cache work is done.
    if (svg == nullptr || pixels <= 0) {
        return {};
    }
    // One cache entry per icon, pixel size and colour, alpha included; for example, "play.fill" at
    // 48 pixels in opaque white gives "play-fill@48#ffffffff".
    const QString key = *icon + u'@' + QString::number(pixels) + u'#' + QString::number(color.rgba(), 16);
    if (QImage* found = cache.symbols().object(key)) {
        // Returns a copy, because the entry belongs to the cache and may be evicted later.
        return *found;
    }
    auto image = std::make_unique<QImage>(QSize(pixels, pixels), QImage::Format_ARGB32_Premultiplied);
    // A new QImage's memory is uninitialised, so it is cleared before the SVG is drawn onto it.
    image->fill(Qt::transparent);
    {
        // The icons are black line art; painting the colour "source in" keeps their shape and coverage.
        QPainter painter(image.get());
        painter.setRenderHint(QPainter::Antialiasing);
        svg->render(&painter, QRectF(0, 0, pixels, pixels));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image->rect(), color);
    }
    // The copy is taken before the insert, because the cache owns the image from then on and may
    // delete it at once if its cost is too large.
    const QImage result = *image;
    cache.symbols().insert(key, image.release(), static_cast<qsizetype>(result.sizeInBytes()));
    return result;
}

bool draw(QPainter& painter, RenderCache& cache, QStringView name, const QRectF& box, const QColor& color) {
    const qreal side = std::min(box.width(), box.height());
    // Falls back to a ratio of 1 when the painter has no device.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // For example, a 20 × 24 box at ratio 2 asks for 40 pixels; at ratio 1.5 with a side of 17 it
    // asks for ceil(25.5) = 26 pixels, which is drawn 17.33 points wide.
    const QImage image = rendered(cache, name, static_cast<int>(std::ceil(side * ratio)), color);
    if (image.isNull()) {
        return false;
    }
    // At exactly its own pixel size, so that it is not resampled.
    QRectF target(QPointF(0, 0), QSizeF(image.size()) / ratio);
    target.moveCenter(box.center());
    painter.drawImage(target, image);
    return true;
}

bool drawBold(QPainter& painter, RenderCache& cache, QStringView name, const QRectF& box, const QColor& color,
              qreal weight) {
    // The icon drawn again around a small circle: eight shifted copies cover a line widened by `weight`.
    constexpr int copies = 8;
    constexpr qreal turn = 6.283185307179586;
    // The first, unshifted draw also rejects an unknown name, so the loop runs only for a known
    // symbol and its results need no check.
    if (!draw(painter, cache, name, box, color)) {
        return false;
    }
    for (int copy = 0; copy < copies; ++copy) {
        // Evenly spaced angles in radians; a weight of 1 shifts the copies by (1, 0), then about
        // (0.71, 0.71), then (0, 1), and so on around the circle.
        const qreal angle = turn * copy / copies;
        draw(painter, cache, name, box.translated(weight * std::cos(angle), weight * std::sin(angle)), color);
    }
    return true;
}

qreal sideFor(qreal fontSize) {
    // For example, text at 17 points gets an 18.7-point symbol square.
    return fontSize * 1.1;
}

} // namespace vocalyte::symbols
