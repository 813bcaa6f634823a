#include "ui/kit/SurfaceLayer.h"

#include <QPainter>

namespace vocalyte {

void SurfaceLayer::appear(double, const QSizeF&) {}

void SurfaceLayer::disappear() {}

void SurfaceLayer::advance(double) {}

QRectF Placement::frameIn(const QRectF& area) const {
    const qreal width = size.width() > 0.0 ? size.width() : area.width();
    const qreal height = size.height() > 0.0 ? size.height() : area.height();
    qreal x = area.center().x() - width / 2.0;
    if (alignment & Qt::AlignLeft) {
        x = area.left();
    } else if (alignment & Qt::AlignRight) {
        x = area.right() - width;
    }
    qreal y = area.center().y() - height / 2.0;
    if (alignment & Qt::AlignTop) {
        y = area.top();
    } else if (alignment & Qt::AlignBottom) {
        y = area.bottom() - height;
    }
    return {x, y, width, height};
}

void Placement::apply(QPainter& painter, const QRectF& area) const {
    const QPointF centre = frameIn(area).center();
    painter.translate(offset);
    if (rotation != 0.0) {
        painter.translate(centre);
        painter.rotate(rotation);
        painter.translate(-centre);
    }
}

} // namespace vocalyte
