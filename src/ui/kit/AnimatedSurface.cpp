#include "ui/kit/AnimatedSurface.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace vocalyte {

AnimatedSurface::AnimatedSurface(const AnimationClock& clock, QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_frames(this, [this] { nextFrame(); }) {}

void AnimatedSurface::appear() {
    const double now = m_clock.now();
    for (const auto& layer : m_layers) {
        layer->appear(now, size());
        layer->showAt(now);
    }
    m_appeared = true;
}

void AnimatedSurface::disappear() {
    if (!m_appeared) {
        return;
    }
    for (const auto& layer : m_layers) {
        layer->disappear();
    }
    m_appeared = false;
}

void AnimatedSurface::appearIfNeeded() {
    if (!m_appeared) {
        appear();
    }
}

void AnimatedSurface::drawContents(QPainter& painter) {
    appearIfNeeded();
    const double now = m_clock.now();
    for (const auto& layer : m_layers) {
        layer->advance(now);
        layer->showAt(now);
    }
    drawLayers(painter, rect(), layerBounds());
}

QRegion AnimatedSurface::nextFrame() {
    if (!m_appeared) {
        return {};
    }
    const double now = m_clock.now();
    const QRectF area = rect();
    const qreal ratio = devicePixelRatioF();
    RepaintTiles dirty(size());
    const RepaintTiles::Cover& covered = cover(ratio);
    int interval = FrameTicker::slowInterval;
    for (size_t i = 0; i < m_layers.size(); ++i) {
        SurfaceLayer* layer = m_layers[i].get();
        dirty.addBehind(covered, static_cast<int>(i));
        layer->advance(now);
        if (layer->takesFrameAt(now)) {
            layer->moveOn(now, area, ratio, dirty);
        }
        interval = std::min(interval, layer->interval());
    }
    if (m_frames.interval() != interval) {
        m_frames.setInterval(interval);
    }
    const QRegion region = dirty.region();
    if (!region.isEmpty()) {
        update(region);
    }
    return region;
}

std::vector<QRectF> AnimatedSurface::layerBounds() const {
    const QRectF area = rect();
    std::vector<QRectF> bounds;
    bounds.reserve(m_layers.size());
    for (const auto& layer : m_layers) {
        bounds.push_back(layer->paintedBounds(area, layer->shownTime()));
    }
    return bounds;
}

const RepaintTiles::Cover& AnimatedSurface::cover(qreal ratio) {
    if (m_coverSize == size() && m_coverRatio == ratio) {
        return m_cover;
    }
    const RepaintTiles grid(size());
    m_cover.assign(static_cast<size_t>(grid.columns() * grid.rows()), -1);
    const QRectF area = rect();
    for (size_t i = 0; i < m_layers.size(); ++i) {
        const QRegion opaque = m_layers[i]->opaqueRegion(area, ratio);
        if (opaque.isEmpty()) {
            continue;
        }
        for (int row = 0; row < grid.rows(); ++row) {
            for (int column = 0; column < grid.columns(); ++column) {
                const QRect tile = QRect(column * RepaintTiles::tileSize, row * RepaintTiles::tileSize,
                                         RepaintTiles::tileSize, RepaintTiles::tileSize)
                                       .intersected(rect());
                if (opaque.boundingRect().contains(tile) && (QRegion(tile) - opaque).isEmpty()) {
                    m_cover[static_cast<size_t>(row * grid.columns() + column)] = static_cast<int>(i);
                }
            }
        }
    }
    m_coverSize = size();
    m_coverRatio = ratio;
    return m_cover;
}

size_t AnimatedSurface::firstShownLayer(const RepaintTiles::Cover& cover, const QRect& clip, int columns) {
    int first = std::numeric_limits<int>::max();
    const int tile = RepaintTiles::tileSize;
    for (int row = clip.top() / tile; row <= clip.bottom() / tile; ++row) {
        for (int column = clip.left() / tile; column <= clip.right() / tile; ++column) {
            first = std::min(first, std::max(0, cover[static_cast<size_t>(row * columns + column)]));
        }
    }
    return first == std::numeric_limits<int>::max() ? 0 : static_cast<size_t>(first);
}

void AnimatedSurface::drawLayers(QPainter& painter, const QRectF& clip, const std::vector<QRectF>& bounds,
                                 size_t first) const {
    const QRectF area = rect();
    for (size_t i = first; i < m_layers.size(); ++i) {
        // Most repainted places hold only a few layers; the others are not even asked.
        if (!bounds[i].intersects(clip)) {
            continue;
        }
        painter.save();
        m_layers[i]->draw(painter, area, m_layers[i]->shownTime());
        painter.restore();
    }
}

void AnimatedSurface::paintEvent(QPaintEvent* event) {
    appearIfNeeded();
    QPainter painter(this);
    // Painted in strips of at most 64 device rows, each clipped: the layers skip what lies outside the
    // strip, and no single blend is large enough for the painter to hand it to worker threads, whose
    // start-up costs more than these small blends.
    const int strip = std::max(1, static_cast<int>(64.0 / devicePixelRatioF()));
    // Every strip draws the layers as they present, so where they reach is the same for all.
    const std::vector<QRectF> bounds = layerBounds();
    const RepaintTiles::Cover& covered = cover(devicePixelRatioF());
    const int columns = (width() + RepaintTiles::tileSize - 1) / RepaintTiles::tileSize;
    for (const QRect& rect : event->region() & this->rect()) {
        for (int top = rect.top(); top <= rect.bottom(); top += strip) {
            const QRect clip(rect.left(), top, rect.width(), std::min(strip, rect.bottom() + 1 - top));
            painter.setClipRect(clip);
            drawLayers(painter, clip, bounds, firstShownLayer(covered, clip, columns));
        }
    }
}

void AnimatedSurface::showEvent(QShowEvent* event) {
    m_frames.start();
    QWidget::showEvent(event);
}

void AnimatedSurface::hideEvent(QHideEvent* event) {
    m_frames.stop();
    disappear();
    QWidget::hideEvent(event);
}

} // namespace vocalyte
