#include "ui/kit/Images.h"

#include <QCache>
#include <QFile>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace vocalyte::images {

namespace {

// Parsed pictures, kept for the life of the process; a missing name is remembered as null.
QSvgRenderer* renderer(QStringView name) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    const QString key = name.toString();
    const auto found = renderers.constFind(key);
    if (found != renderers.cend()) {
        return found->get();
    }
    std::shared_ptr<QSvgRenderer> loaded;
    const QString path = QStringLiteral(":/images/") + key + QStringLiteral(".svg");
    if (QFile::exists(path)) {
        loaded = std::make_shared<QSvgRenderer>(path);
        if (!loaded->isValid()) {
            loaded.reset();
        }
    }
    renderers.insert(key, loaded);
    return loaded.get();
}

QCache<QString, QImage>& renderedCache() {
    static QCache<QString, QImage> cache(128 * 1024 * 1024);
    return cache;
}

QSize devicePixels(const QPainter& painter, const QRectF& target) {
    // Rendered at the target's size in device pixels, ignoring animated scales and turns, so that a
    // moving picture keeps hitting the same cache entry.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    return {std::max(1, static_cast<int>(std::ceil(target.width() * ratio))),
            std::max(1, static_cast<int>(std::ceil(target.height() * ratio)))};
}

} // namespace

bool exists(QStringView name) {
    return renderer(name) != nullptr;
}

QSizeF naturalSize(QStringView name) {
    QSvgRenderer* svg = renderer(name);
    return svg != nullptr ? svg->viewBoxF().size() : QSizeF();
}

QImage rendered(QStringView name, QSize pixels) {
    QSvgRenderer* svg = renderer(name);
    if (svg == nullptr || pixels.isEmpty()) {
        return {};
    }
    const QString key =
        name.toString() + u'@' + QString::number(pixels.width()) + u'x' + QString::number(pixels.height());
    if (QImage* found = renderedCache().object(key)) {
        return *found;
    }
    auto image = std::make_unique<QImage>(pixels, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    {
        QPainter painter(image.get());
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    const QImage result = *image;
    renderedCache().insert(key, image.release(), static_cast<qsizetype>(result.sizeInBytes()));
    return result;
}

QRectF fittedRect(QSizeF natural, const QRectF& frame) {
    if (natural.isEmpty()) {
        return frame;
    }
    const QSizeF size = natural.scaled(frame.size(), Qt::KeepAspectRatio);
    QRectF rect(QPointF(0, 0), size);
    rect.moveCenter(frame.center());
    return rect;
}

QRectF filledRect(QSizeF natural, const QRectF& frame) {
    if (natural.isEmpty()) {
        return frame;
    }
    const QSizeF size = natural.scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
    QRectF rect(QPointF(0, 0), size);
    rect.moveCenter(frame.center());
    return rect;
}

void draw(QPainter& painter, QStringView name, const QRectF& target) {
    const QImage image = rendered(name, devicePixels(painter, target));
    if (image.isNull()) {
        return;
    }
    // Drawn at exactly its own pixel size about the target's centre: a picture scaled by a fraction of
    // a pixel would be resampled on every draw.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    QRectF exact(QPointF(0, 0), QSizeF(image.size()) / ratio);
    exact.moveCenter(target.center());
    painter.drawImage(exact, image);
}

void drawFit(QPainter& painter, QStringView name, const QRectF& frame) {
    draw(painter, name, fittedRect(naturalSize(name), frame));
}

void drawFitMovedAndTurned(QPainter& painter, QStringView name, const QRectF& frame, QPointF offset,
                           double degrees) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(offset);
    painter.translate(frame.center());
    painter.rotate(degrees);
    painter.translate(-frame.center());
    drawFit(painter, name, frame);
}

void drawFill(QPainter& painter, QStringView name, const QRectF& frame) {
    draw(painter, name, filledRect(naturalSize(name), frame));
}

} // namespace vocalyte::images
