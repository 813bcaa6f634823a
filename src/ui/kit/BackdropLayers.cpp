#include "ui/kit/BackdropLayers.h"

#include "ui/kit/Images.h"
#include "ui/kit/Palette.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace vocalyte {

void BackdropGradientLayer::draw(QPainter& painter, const QRectF& area, double) const {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(static_cast<int>(std::ceil(area.width() * ratio)),
                       static_cast<int>(std::ceil(area.height() * ratio)));
    if (m_rendered.size() != pixels) {
        m_rendered = QImage(pixels, QImage::Format_RGB32);
        QPainter gradient(&m_rendered);
        gradient.fillRect(m_rendered.rect(), LinearGradient::spaceBackdrop(m_rendered.rect()));
    }
    painter.drawImage(area, m_rendered);
}

PictureLayer::PictureLayer(QString name, Scaling scaling, Placement placement)
    : m_name(std::move(name))
    , m_scaling(scaling)
    , m_placement(placement) {}

void PictureLayer::draw(QPainter& painter, const QRectF& area, double) const {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_placement.apply(painter, area);
    const QRectF frame = m_placement.frameIn(area);
    switch (m_scaling) {
    case Scaling::fit:
        images::drawFit(painter, m_name, frame);
        break;
    case Scaling::fill:
        images::drawFill(painter, m_name, frame);
        break;
    case Scaling::stretch:
        images::draw(painter, m_name, frame);
        break;
    }
}

} // namespace vocalyte
