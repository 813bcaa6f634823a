/*
 * Paints a piece once into an offscreen image sized to its area at the device's pixel ratio, then
 * blits that image on later draws. The image is repainted only when it was cleared, when the area
 * moved or changed size, or when the pixel ratio changed.
 */
#include "ui/screens/performance/PictureCache.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace vocalyte::performance {

void PictureCache::draw(QPainter& painter, const QRectF& area, const std::function<void(QPainter&)>& paint) {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    if (m_picture.isNull() || m_area != area || m_picture.devicePixelRatio() != ratio) {
        // The pixel size rounds up so the image covers the whole area: 100.5 by 40 points at ratio
        // 2 gives 201 by 80 pixels.
        const QSize pixels(static_cast<int>(std::ceil(area.width() * ratio)),
                           static_cast<int>(std::ceil(area.height() * ratio)));
        m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, so it is cleared before painting.
        m_picture.fill(Qt::transparent);
        m_area = area;
        QPainter content(&m_picture);
        content.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        // Shifting by the area's corner lets `paint` draw in the caller's coordinates while
        // landing at the image's origin.
        content.translate(-area.topLeft());
        paint(content);
    }
    // The image carries the ratio, so it draws at the area's logical size; `content` has already
    // finished painting because it went out of scope above.
    painter.drawImage(area.topLeft(), m_picture);
}

} // namespace vocalyte::performance
