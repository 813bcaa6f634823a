/*
 * Keeps one pixmap of a widget's picture and blits its exposed part. The pixmap is repainted when
 * it is empty or when the key, size or pixel ratio differs from those it was painted with.
 */
#include "ui/kit/PictureCache.h"

#include "ui/kit/BandedDrawing.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

void PictureCache::draw(QPainter& painter, QSize size, quint64 key,
                        const std::function<void(QPainter&)>& paint, const QRect& exposed) {
    // An empty size draws nothing and leaves the cache as it was.
    if (size.isEmpty()) {
        return;
    }
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    if (m_picture.isNull() || m_key != key || m_size != size || m_picture.devicePixelRatio() != ratio) {
        // Sizes are rounded up so no fraction of a point is lost: 101 × 50 points at ratio 1.5
        // make a 152 × 75 pixmap.
        m_picture = QPixmap(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                                  static_cast<int>(std::ceil(size.height() * ratio))));
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter picture(&m_picture);
        // Pictures are drawn once and blitted often, so they are always drawn at the best quality.
        picture.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        paint(picture);
        m_size = size;
        m_key = key;
    }
    const QRectF shown = exposed.intersected(QRect(QPoint(0, 0), size)).toRectF();
    // The exposed part is clipped to the widget, converted to device pixels and rounded outward to
    // whole pixels.
    const QRect part = QRectF(shown.topLeft() * ratio, shown.size() * ratio).toAlignedRect();
    if (!part.isEmpty()) {
        banded::drawPixmap(painter, QPointF(0, 0), m_picture, part);
    }
}

} // namespace vocalyte
