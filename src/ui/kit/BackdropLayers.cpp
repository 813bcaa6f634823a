/*
 * Two still backdrop layers, each rendered once per size in device pixels and then blitted through
 * banded drawing. The gradient layer keeps one image in the target's format and copies it without
 * blending. The picture layer places a named image, works out its target rect by fit, fill or
 * stretch, and keeps the rendered image together with the 64-pixel tiles that hold visible pixels.
 * draw, paintedBounds and opaqueRegion share that one rendering.
 */
#include "ui/kit/BackdropLayers.h"

#include "ui/kit/BandedDrawing.h"
#include "ui/kit/Images.h"
#include "ui/kit/OpaqueArea.h"
#include "ui/kit/Palette.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

// The 64-pixel tiles of `image` that hold at least one pixel that is not fully transparent.
QRegion opaqueTiles(const QImage& image) {
    // Edge tiles are cut to the image: an image 150 pixels wide gives tiles at 0, 64 and 128, the
    // last one 22 wide. The premultiplied copy lets every pixel be read as one QRgb, whatever the
    // source format.
    constexpr int side = 64;
    QRegion tiles;
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int top = 0; top < image.height(); top += side) {
        for (int left = 0; left < image.width(); left += side) {
            const QRect tile = QRect(left, top, side, side).intersected(image.rect());
            bool empty = true;
            // The scan of a tile ends at its first pixel with any alpha: the break leaves the row,
            // and the `empty` test stops the outer loop.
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
                tiles += tile;
            }
        }
    }
    return tiles;
}

} // namespace

void BackdropGradientLayer::draw(QPainter& painter, const QRectF& area, double) const {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // Rounded up so that the image covers the whole area: 390.5 × 844 at ratio 2 gives 781 × 1688
    // pixels.
    const QSize pixels(static_cast<int>(std::ceil(area.width() * ratio)),
                       static_cast<int>(std::ceil(area.height() * ratio)));
    // Cached in the format of the target picture where there is one, so each frame is a plain copy.
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    if (painter.device() != nullptr && painter.device()->devType() == QInternal::Image) {
        format = static_cast<const QImage*>(painter.device())->format();
    }
    // The gradient is painted in pixel coordinates before the ratio is set. It fills every pixel,
    // so the new, uninitialised image needs no clearing.
    if (m_rendered.size() != pixels || m_rendered.format() != format) {
        m_rendered = QImage(pixels, format);
        QPainter gradient(&m_rendered);
        gradient.fillRect(m_rendered.rect(), LinearGradient::spaceBackdrop(m_rendered.rect()));
        gradient.end();
        m_rendered.setDevicePixelRatio(ratio);
    }
    // The gradient is opaque: copying it, pixel for pixel, is cheaper than blending it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    banded::drawImage(painter, area.topLeft(), m_rendered);
}

PictureLayer::PictureLayer(QString name, Scaling scaling, Placement placement, RenderCache& cache,
                           Overflow overflow)
    : m_cache(cache)
    , m_name(std::move(name))
    , m_naturalSize(images::naturalSize(m_cache, m_name))
    , m_scaling(scaling)
    , m_placement(placement)
    , m_overflow(overflow) {}

QRectF PictureLayer::targetIn(const QRectF& frame) const {
    const QSizeF& natural = m_naturalSize;
    switch (m_scaling) {
    // Fit aligns each axis separately. If both left and right are set, left wins; if neither is
    // set, the fitted rect keeps the position fittedRect gave it.
    case Scaling::fit: {
        QRectF target = images::fittedRect(natural, frame);
        const Qt::Alignment side = m_placement.alignment;
        if (side & Qt::AlignLeft) {
            target.moveLeft(frame.left());
        } else if (side & Qt::AlignRight) {
            target.moveRight(frame.right());
        }
        if (side & Qt::AlignTop) {
            target.moveTop(frame.top());
        } else if (side & Qt::AlignBottom) {
            target.moveBottom(frame.bottom());
        }
        return target;
    }
    case Scaling::fill:
        return images::filledRect(natural, frame);
    case Scaling::stretch:
        return frame;
    }
    // Reached only for a value outside the enum.
    return frame;
}

QRectF PictureLayer::paintedBounds(const QRectF& area, double) const {
    const QRectF frame = m_placement.frameIn(area);
    QRectF target = targetIn(frame);
    if (m_overflow == Overflow::clipped) {
        target &= frame;
    }
    // The picture may overhang its target by under a pixel.
    return m_placement.transformIn(area).mapRect(target).adjusted(-2, -2, 2, 2);
}

const QImage& PictureLayer::renderedFor(const QRectF& target, qreal ratio) const {
    const QSize pixels(static_cast<int>(std::ceil(target.width() * ratio)),
                       static_cast<int>(std::ceil(target.height() * ratio)));
    // The image is rendered again when the requested pixel size or the ratio changes. The tiles
    // are recomputed with it, so m_tiles always matches m_rendered. A target 100.3 wide at ratio 2
    // asks for 201 pixels.
    if (pixels != m_renderedPixels || m_rendered.devicePixelRatio() != ratio) {
        m_rendered = images::rendered(m_cache, m_name, pixels);
        m_rendered.setDevicePixelRatio(ratio);
        m_tiles = opaqueTiles(m_rendered);
        m_renderedPixels = pixels;
    }
    return m_rendered;
}

QRegion PictureLayer::opaqueRegion(const QRectF& area, qreal ratio) const {
    const QTransform placed = m_placement.transformIn(area);
    // Once the placement scales or turns the picture, its shown pixels no longer line up with the
    // rendered ones, so it claims no opaque area.
    if (placed.type() > QTransform::TxTranslate) {
        return {};
    }
    const QRectF frame = m_placement.frameIn(area);
    const QRectF target = targetIn(frame);
    const QPointF moved(placed.dx(), placed.dy());
    QRegion opaque = opaqueArea(renderedFor(target, ratio), target.translated(moved));
    if (m_overflow == Overflow::clipped) {
        const QRectF shown = frame.translated(moved);
        const QPoint topLeft(static_cast<int>(std::ceil(shown.left())),
                             static_cast<int>(std::ceil(shown.top())));
        const QPoint beyond(static_cast<int>(std::floor(shown.right())),
                            static_cast<int>(std::floor(shown.bottom())));
        // Shrunk inward to whole pixels, so edge pixels that are only partly covered are not
        // claimed: a frame from 10.5 to 100.5 gives 11 up to 100, a width of 89.
        opaque &= QRect(topLeft, QSize(beyond.x() - topLeft.x(), beyond.y() - topLeft.y()));
    }
    return opaque;
}

void PictureLayer::draw(QPainter& painter, const QRectF& area, double) const {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The placement is applied first, so the frame, the clip and the target are all in placed
    // coordinates.
    m_placement.apply(painter, area);
    const QRectF frame = m_placement.frameIn(area);
    const QRectF target = targetIn(frame);
    if (m_overflow == Overflow::clipped) {
        painter.setClipRect(frame, Qt::IntersectClip);
    }
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage& image = renderedFor(target, ratio);
    // A fully transparent picture has no tiles. Passing an empty region to banded drawing would
    // blit the whole image, so the method returns here instead.
    if (image.isNull() || m_tiles.isEmpty()) {
        return;
    }
    // The tiles are blitted pixel for pixel, only where the repaint region meets them; the picture may
    // overhang its target by under a pixel.
    banded::drawImage(painter, target.topLeft(), image, m_tiles);
}

} // namespace vocalyte
