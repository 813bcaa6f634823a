/*
 * A graphics effect that draws its source widget mirrored left to right inside a smooth rounded
 * rectangle. The processed image is cached against the source pixmap's cache key, so it is rebuilt
 * only when the source changes.
 */
#include "ui/screens/performance/MirroredPreviewEffect.h"

#include "ui/kit/Shapes.h"

#include <QPainter>

namespace vocalyte {

MirroredPreviewEffect::MirroredPreviewEffect(qreal cornerRadius, QObject* parent)
    : QGraphicsEffect(parent)
    , m_cornerRadius(cornerRadius) {}

QImage MirroredPreviewEffect::mirroredAndRounded(const QImage& image, qreal cornerRadius) {
    QImage picture(image.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The white shape supplies the alpha; SourceIn then keeps the mirrored pixels only inside it,
    // leaving antialiased transparent corners.
    painter.fillPath(shapes::continuousRoundedRect(QRectF(picture.rect()), cornerRadius), Qt::white);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawImage(QPointF(0, 0), image.mirrored(true, false));
    return picture;
}

void MirroredPreviewEffect::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) {
        return;
    }
    if (source.cacheKey() != m_sourceKey || m_picture.isNull()) {
        const QRectF logical = sourceBoundingRect(Qt::LogicalCoordinates);
        // The radius is given in logical pixels and scaled to device pixels. For example, a
        // 400-wide logical source rendered 800 pixels wide turns a radius of 12 into 24.
        const qreal ratio = logical.width() > 0.0 ? source.width() / logical.width() : 1.0;
        QImage image = source.toImage();
        // A ratio of 1 makes the painter work in raw pixels, matching the scaled radius.
        image.setDevicePixelRatio(1.0);
        m_picture = mirroredAndRounded(image, m_cornerRadius * ratio);
        m_sourceKey = source.cacheKey();
    }
    painter->save();
    // The pixmap and its offset are in device coordinates, so drawing uses the identity transform.
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, m_picture);
    painter->restore();
}

} // namespace vocalyte
