/*
 * Paints the widget's rendered pixels in grey with their alpha kept. The grey image is cached
 * against the source pixmap's cache key, so repaints of an unchanged source skip the conversion.
 */
#include "ui/screens/performance/GrayscaleEffect.h"

#include <QPainter>

namespace vocalyte {

QImage GrayscaleEffect::desaturated(const QImage& image) {
    // Converting to premultiplied ARGB32 makes each pixel one QRgb, so every scanline can be
    // walked as a QRgb array.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Premultiplied channels stay within alpha, so their weighted mean does too.
            const int level = qGray(line[x]);
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

void GrayscaleEffect::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) {
        return;
    }
    // The isNull check forces a conversion on the first draw, whatever the stored key holds.
    if (source.cacheKey() != m_sourceKey || m_picture.isNull()) {
        m_picture = desaturated(source.toImage());
        m_sourceKey = source.cacheKey();
    }
    painter->save();
    // The offset is in device coordinates, so the world transform is reset to draw the image
    // unscaled at that spot.
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, m_picture);
    painter->restore();
}

} // namespace vocalyte
