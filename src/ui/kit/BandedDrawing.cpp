#include "ui/kit/BandedDrawing.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace vocalyte::banded {

namespace {

/// The pieces of `part` (picture pixels) that the painter's repaint region covers, each within one rect
/// of it; `part` whole when the painter has no repaint region.
QRegion repaintedPieces(const QPainter& painter, QPoint origin, const QRect& part) {
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->systemClip().isEmpty()) {
        return part;
    }
    return engine->systemClip().translated(-origin) & part;
}

template <typename Picture, typename Draw>
void drawInBands(QPainter& painter, QPointF topLeft, const Picture& picture, QRect part, const Draw& draw) {
    const qreal ratio = picture.devicePixelRatio();
    part = part.isEmpty() ? picture.rect() : part & picture.rect();
    const QTransform toDevice = painter.deviceTransform();
    const QPointF origin = toDevice.map(topLeft);
    const bool onWholePixels = toDevice.type() <= QTransform::TxScale && toDevice.m11() == ratio &&
                               toDevice.m22() == ratio && origin == QPointF(origin.toPoint());
    if (!onWholePixels) {
        // Resampled, each band would be filtered up to its own edges only: one draw, as Qt would.
        draw(QRectF(topLeft + QPointF(part.topLeft()) / ratio, QSizeF(part.size()) / ratio), QRectF(part));
        return;
    }
    for (const QRect& piece : repaintedPieces(painter, origin.toPoint(), part)) {
        for (int top = piece.top(); top <= piece.bottom(); top += bandRows) {
            const QRectF source(piece.left(), top, piece.width(),
                                std::min(bandRows, piece.bottom() + 1 - top));
            draw(QRectF(topLeft + source.topLeft() / ratio, source.size() / ratio), source);
        }
    }
}

} // namespace

void paintInto(QImage& image, const std::function<void(QPainter&)>& paint) {
    const qreal ratio = image.devicePixelRatio();
    for (int top = 0; top < image.height(); top += bandRows) {
        const int rows = std::min(bandRows, image.height() - top);
        // A view onto the band's rows of `image`, sharing its pixels.
        QImage band(image.scanLine(top), image.width(), rows, image.bytesPerLine(), image.format());
        band.setDevicePixelRatio(ratio);
        QPainter painter(&band);
        painter.translate(0.0, -top / ratio);
        paint(painter);
    }
}

void drawImage(QPainter& painter, QPointF topLeft, const QImage& image, const QRect& part) {
    drawInBands(painter, topLeft, image, part, [&](const QRectF& target, const QRectF& source) {
        painter.drawImage(target, image, source);
    });
}

void drawPixmap(QPainter& painter, QPointF topLeft, const QPixmap& pixmap, const QRect& part) {
    drawInBands(painter, topLeft, pixmap, part, [&](const QRectF& target, const QRectF& source) {
        painter.drawPixmap(target, pixmap, source);
    });
}

void fillRect(QPainter& painter, const QRect& rect, const QColor& color) {
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale) {
        painter.fillRect(rect, color);
        return;
    }
    const QTransform toLogical = toDevice.inverted();
    const QRect pixels = toDevice.mapRect(QRectF(rect)).toAlignedRect();
    for (const QRect& piece : repaintedPieces(painter, QPoint(0, 0), pixels)) {
        for (int top = piece.top(); top <= piece.bottom(); top += bandRows) {
            const QRect band(piece.left(), top, piece.width(), std::min(bandRows, piece.bottom() + 1 - top));
            painter.fillRect(toLogical.mapRect(QRectF(band)), color);
        }
    }
}

} // namespace vocalyte::banded
