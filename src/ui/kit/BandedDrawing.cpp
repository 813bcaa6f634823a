#include "ui/kit/BandedDrawing.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace vocalyte::banded {

namespace {

/// The pieces of `parts` (picture pixels) that the painter's repaint region covers, each within one rect
/// of it; `parts` whole when the painter has no repaint region.
QRegion repaintedPieces(const QPainter& painter, QPoint origin, const QRegion& parts) {
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->systemClip().isEmpty()) {
        return parts;
    }
    // The parts are moved rather than the repaint region, which may hold hundreds of rects.
    return (engine->systemClip() & parts.translated(origin)).translated(-origin);
}

template <typename Picture, typename Draw>
void drawInBands(QPainter& painter, QPointF topLeft, const Picture& picture, const QRegion& parts,
                 const Draw& draw) {
    const qreal ratio = picture.devicePixelRatio();
    const QRegion within = parts.isEmpty() ? QRegion(picture.rect()) : parts & picture.rect();
    const QTransform toDevice = painter.deviceTransform();
    const QPointF origin = toDevice.map(topLeft);
    const bool onWholePixels = toDevice.type() <= QTransform::TxScale && toDevice.m11() == ratio &&
                               toDevice.m22() == ratio && origin == QPointF(origin.toPoint());
    if (!onWholePixels) {
        // Resampled, each band would be filtered up to its own edges only: one draw a part, as Qt would.
        for (const QRect& part : within) {
            draw(QRectF(topLeft + QPointF(part.topLeft()) / ratio, QSizeF(part.size()) / ratio),
                 QRectF(part));
        }
        return;
    }
    for (const QRect& piece : repaintedPieces(painter, origin.toPoint(), within)) {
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
    drawImage(painter, topLeft, image, QRegion(part));
}

void drawImage(QPainter& painter, QPointF topLeft, const QImage& image, const QRegion& parts) {
    drawInBands(painter, topLeft, image, parts, [&](const QRectF& target, const QRectF& source) {
        painter.drawImage(target, image, source);
    });
}

void drawPixmap(QPainter& painter, QPointF topLeft, const QPixmap& pixmap, const QRect& part) {
    drawInBands(painter, topLeft, pixmap, QRegion(part), [&](const QRectF& target, const QRectF& source) {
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
