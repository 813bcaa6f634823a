#include "ui/kit/PictureCache.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace vocalyte {

void PictureCache::draw(QPainter& painter, QSize size, quint64 key,
                        const std::function<void(QPainter&)>& paint) {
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
        paint(picture);
        m_size = size;
        m_key = key;
    }
    painter.drawPixmap(QPointF(0, 0), m_picture);
}

} // namespace vocalyte
