#include "ui/kit/BackdropLayers.h"

#include "ui/kit/Images.h"
#include "ui/kit/Palette.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

// The 64-pixel tiles of `image` that hold at least one pixel that is not fully transparent.
std::vector<QRect> opaqueTiles(const QImage& image) {
    constexpr int side = 64;
    std::vector<QRect> tiles;
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int top = 0; top < image.height(); top += side) {
        for (int left = 0; left < image.width(); left += side) {
            const QRect tile = QRect(left, top, side, side).intersected(image.rect());
            bool empty = true;
            for (int y = tile.top(); y <= tile.bottom() && empty; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
                for (int x = tile.left(); x <= tile.right(); ++x) {
                    if (qAlpha(row[x]) != 0) {
                        empty = false;
                        break;
                    }
                }
            }
            if (!empty) {
                tiles.push_back(tile);
            }
        }
    }
    return tiles;
}

} // namespace

void BackdropGradientLayer::draw(QPainter& painter, const QRectF& area, double) const {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(static_cast<int>(std::ceil(area.width() * ratio)),
                       static_cast<int>(std::ceil(area.height() * ratio)));
    // Cached in the format of the target picture where there is one, so each frame is a plain copy.
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    if (painter.device() != nullptr && painter.device()->devType() == QInternal::Image) {
        format = static_cast<const QImage*>(painter.device())->format();
    }
    if (m_rendered.size() != pixels || m_rendered.format() != format) {
        m_rendered = QImage(pixels, format);
        QPainter gradient(&m_rendered);
        gradient.fillRect(m_rendered.rect(), LinearGradient::spaceBackdrop(m_rendered.rect()));
    }
    // The gradient is opaque: copying it is cheaper than blending it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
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
    const QSizeF natural = images::naturalSize(m_name);
    QRectF target = frame;
    if (m_scaling == Scaling::fit) {
        target = images::fittedRect(natural, frame);
    } else if (m_scaling == Scaling::fill) {
        target = images::filledRect(natural, frame);
    }
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(static_cast<int>(std::ceil(target.width() * ratio)),
                       static_cast<int>(std::ceil(target.height() * ratio)));
    const QImage image = images::rendered(m_name, pixels);
    if (image.isNull()) {
        return;
    }
    if (image.cacheKey() != m_rendered.cacheKey()) {
        m_rendered = image;
        m_tiles = opaqueTiles(image);
    }
    const qreal scaleX = target.width() / image.width();
    const qreal scaleY = target.height() / image.height();
    for (const QRect& tile : m_tiles) {
        const QRectF onScreen(target.left() + tile.left() * scaleX, target.top() + tile.top() * scaleY,
                              tile.width() * scaleX, tile.height() * scaleY);
        painter.drawImage(onScreen, image, tile);
    }
}

} // namespace vocalyte
