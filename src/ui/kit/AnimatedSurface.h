#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/FrameTicker.h"
#include "ui/kit/SurfaceLayer.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace vocalyte {

/// A widget that paints a stack of animated layers, back to front. While shown it takes a frame from
/// its window's ticker and repaints only where some layer's picture changed. The layers appear (start
/// their animations) at the first paint after the widget is shown, when its size is known, and disappear
/// when it is hidden. Where a layer paints everything opaque, the layers behind it are neither repainted
/// when they change nor drawn when something in front does.
class AnimatedSurface : public QWidget {
    Q_OBJECT
public:
    explicit AnimatedSurface(const AnimationClock& clock, QWidget* parent = nullptr);

    /// Adds a layer in front of those already added; returns it.
    template <typename Layer>
    Layer* addLayer(std::unique_ptr<Layer> layer) {
        Layer* added = layer.get();
        m_layers.push_back(std::move(layer));
        return added;
    }
    const std::vector<std::unique_ptr<SurfaceLayer>>& layers() const { return m_layers; }
    const AnimationClock& clock() const { return m_clock; }

    /// Starts the layers now at the widget's size, as showing it does; for drawing off screen.
    void appear();
    /// Stops the layers, as hiding the widget does.
    void disappear();
    bool hasAppeared() const { return m_appeared; }
    /// Whether the surface takes frames from its window's ticker.
    bool isAnimating() const { return m_frames.isActive(); }

    /// Advances every layer to the clock's time and draws them whole into the widget's rectangle.
    void drawContents(QPainter& painter);
    /// One frame: advances the layers to the clock's time and returns where the picture changed, after
    /// asking for a repaint there.
    QRegion nextFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void appearIfNeeded();
    /// Where each layer may change pixels, as presented now, in the order of `m_layers`.
    std::vector<QRectF> layerBounds() const;
    /// Draws the layers from `first` on that may change pixels within `clip`; `bounds` as `layerBounds`
    /// gives.
    void drawLayers(QPainter& painter, const QRectF& clip, const std::vector<QRectF>& bounds,
                    size_t first = 0) const;
    /// Which layer each repaint tile shows from, at `ratio` device pixels per point.
    const RepaintTiles::Cover& cover(qreal ratio);
    /// The backmost layer that shows anywhere within `clip`, as `cover` gives.
    static size_t firstShownLayer(const RepaintTiles::Cover& cover, const QRect& clip, int columns);

    const AnimationClock& m_clock;
    std::vector<std::unique_ptr<SurfaceLayer>> m_layers;
    FrameSubscription m_frames;
    bool m_appeared = false;
    RepaintTiles::Cover m_cover;
    QSize m_coverSize;
    qreal m_coverRatio = 0.0;
};

} // namespace vocalyte
