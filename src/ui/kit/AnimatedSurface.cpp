/*
 * Drives a stack of SurfaceLayers from the window's frame ticker. Each tick runs nextFrame, which
 * advances the layers, lets those due a frame mark changed tiles, sets the ticker to the shortest
 * interval any layer asks for, and asks Qt to repaint that region. paintEvent then draws each
 * layer at the time it presents, clipped by bounds and by the cached coverage of opaque layers in
 * front. The coverage is cached per size and pixel ratio.
 */
#include "ui/kit/AnimatedSurface.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace vocalyte {

AnimatedSurface::AnimatedSurface(const AnimationClock& clock, QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_frames(this, [this] { nextFrame(); }) {}

// Every layer is started and shown at one clock reading, so all begin in step.
void AnimatedSurface::appear() {
    const double now = m_clock.now();
    for (const auto& layer : m_layers) {
        layer->appear(now, size());
        layer->showAt(now);
    }
    m_appeared = true;
}

void AnimatedSurface::disappear() {
    // Guarded so a hide before any paint does not tell layers that never appeared to disappear.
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
    // Drawing off screen may happen before any paint, so the layers are started here if needed.
    appearIfNeeded();
    const double now = m_clock.now();
    const QRectF area = rect();
    for (const auto& layer : m_layers) {
        layer->advance(now);
        layer->showAt(now);
        painter.save();
        // Drawn at the layer's shown time rather than now, matching what paintEvent draws; nothing
        // is clipped here.
        layer->draw(painter, area, layer->shownTime());
        painter.restore();
    }
}

QRegion AnimatedSurface::nextFrame() {
    if (!m_appeared) {
        // Ticks that arrive before the first paint has started the layers do nothing.
        return {};
    }
    const double now = m_clock.now();
    const QRectF area = rect();
    const qreal ratio = devicePixelRatioF();
    RepaintTiles dirty(size());
    const RepaintTiles::Cover& covered = coverage(ratio).tiles;
    // Starts at the slowest interval and takes the smallest any layer asks for, so the fastest
    // layer sets the ticker's pace.
    int interval = FrameTicker::slowInterval;
    for (size_t i = 0; i < m_layers.size(); ++i) {
        SurfaceLayer* layer = m_layers[i].get();
        // Called before the layer moves on, with its index, so the tile grid knows which tiles a
        // layer in front already covers for this layer.
        dirty.addBehind(covered, static_cast<int>(i));
        layer->advance(now);
        if (layer->takesFrameAt(now)) {
            layer->moveOn(now, area, ratio, dirty);
        }
        interval = std::min(interval, layer->interval());
    }
    // Only resets the ticker when the interval actually changes.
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

const AnimatedSurface::Coverage& AnimatedSurface::coverage(qreal ratio) {
    // Reused until the widget's size or the device pixel ratio changes.
    if (m_coverage.size == size() && m_coverage.ratio == ratio) {
        return m_coverage;
    }
    const RepaintTiles grid(size());
    const int tile = RepaintTiles::tileSize;
    auto tileAt = [&](int row, int column) {
        return QRect(column * tile, row * tile, tile, tile).intersected(rect());
    };
    RepaintTiles::Cover& cover = m_coverage.tiles;
    // −1 marks a tile that no layer covers opaque.
    cover.assign(static_cast<size_t>(grid.columns() * grid.rows()), -1);
    for (size_t i = 0; i < m_layers.size(); ++i) {
        const QRegion opaque = m_layers[i]->opaqueRegion(rect(), ratio);
        // The row condition skips layers with no opaque region at all.
        for (int row = 0; row < grid.rows() && !opaque.isEmpty(); ++row) {
            for (int column = 0; column < grid.columns(); ++column) {
                const QRect place = tileAt(row, column);
                // The bounding-rectangle test is a quick rejection before the costlier region
                // subtraction. Layers are visited back to front, so a later match overwrites and
                // the tile keeps the frontmost covering layer.
                if (opaque.boundingRect().contains(place) && (QRegion(place) - opaque).isEmpty()) {
                    cover[static_cast<size_t>(row * grid.columns() + column)] = static_cast<int>(i);
                }
            }
        }
    }
    m_coverage.hidden.assign(m_layers.size(), QRegion());
    for (size_t i = 0; i < m_layers.size(); ++i) {
        RepaintTiles behind(size());
        for (int row = 0; row < grid.rows(); ++row) {
            for (int column = 0; column < grid.columns(); ++column) {
                // Only a layer in front (a higher index) can hide layer i; a tile covered by i
                // itself or by one behind stays drawable.
                if (cover[static_cast<size_t>(row * grid.columns() + column)] > static_cast<int>(i)) {
                    behind.add(tileAt(row, column));
                }
            }
        }
        m_coverage.hidden[i] = behind.region();
    }
    m_coverage.size = size();
    m_coverage.ratio = ratio;
    return m_coverage;
}

void AnimatedSurface::paintEvent(QPaintEvent* event) {
    appearIfNeeded();
    QPainter painter(this);
    const QRegion region = event->region() & rect();
    const std::vector<QRectF> bounds = layerBounds();
    const std::vector<QRegion>& hidden = coverage(devicePixelRatioF()).hidden;
    const QRectF area = rect();
    // Layer by layer, each clipped to where it shows: a layer whose picture does not reach a place, or
    // that a layer in front hides there, is not drawn there.
    for (size_t i = 0; i < m_layers.size(); ++i) {
        // Example: a layer whose bounds miss the repainted region, or whose every overlapping tile
        // is covered by a layer in front, gets an empty region and is skipped.
        const QRegion shows = (region & bounds[i].toAlignedRect()) - hidden[i];
        if (shows.isEmpty()) {
            continue;
        }
        painter.save();
        painter.setClipRegion(shows);
        m_layers[i]->draw(painter, area, m_layers[i]->shownTime());
        painter.restore();
    }
}

void AnimatedSurface::showEvent(QShowEvent* event) {
    // Frames start now, but the layers only appear at the first paint, when the size is known;
    // until then nextFrame returns an empty region.
    m_frames.start();
    QWidget::showEvent(event);
}

void AnimatedSurface::hideEvent(QHideEvent* event) {
    // Frames stop before the layers disappear, so no tick reaches stopped layers.
    m_frames.stop();
    disappear();
    QWidget::hideEvent(event);
}

} // namespace vocalyte
