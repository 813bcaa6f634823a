#include "ui/kit/PictureCache.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

void PictureCache::draw(QPainter& painter, QSize size, quint64 key,
                        const std::function<void(QPainter&)>& paint, const QRect& exposed) {
    if (size.isEmpty()) {
        return;
    }
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    if (m_picture.isNull() || m_key != key || m_size != size || m_picture.devicePixelRatio() != ratio) {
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
    // Blitted in strips of at most 64 device rows: a larger blend would be handed to the painter's worker
    // threads, whose start-up costs more than the blit.
    // Strips are counted in whole device rows, so each lands pixel for pixel at any ratio.
    const QRectF shown = exposed.intersected(QRect(QPoint(0, 0), size)).toRectF();
    const QRect part =
        QRectF(shown.topLeft() * ratio, shown.size() * ratio).toAlignedRect().intersected(m_picture.rect());
    constexpr int strip = 64;
    for (int top = part.top(); top <= part.bottom(); top += strip) {
        const QRectF source(part.left(), top, part.width(), std::min(strip, part.bottom() + 1 - top));
        const QRectF target(source.topLeft() / ratio, source.size() / ratio);
        painter.drawPixmap(target, m_picture, source);
    }
}

} // namespace vocalyte
