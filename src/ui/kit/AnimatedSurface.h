#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/FrameTicker.h"
#include "ui/kit/SurfaceLayer.h"

#include <QRegion>
#include <QWidget>

#include <memory>
#include <vector>

namespace vocalyte {

/// A widget that paints a stack of animated layers, back to front. While shown it takes a frame from
/// its window's ticker and repaints only where some layer's picture changed. The layers appear (start
/// their animations) at the first paint after the widget is shown, when its size is known, and disappear
/// when it is hidden. A repaint draws the layers one after another, each clipped to where it shows: its
/// own bounds within the repainted region, less where a layer in front paints everything opaque. So the
/// layers behind such a layer are neither repainted when they change nor drawn when something in front
/// does. The region is made of many small tiles, so large pictures are blitted through BandedDrawing.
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
    /// Where layers hide the ones behind them, at one size and pixel ratio.
    struct Coverage {
        /// For each repaint tile, the frontmost layer that paints all of it opaque.
        RepaintTiles::Cover tiles;
        /// For each layer, where a layer in front of it hides it: whole tiles.
        std::vector<QRegion> hidden;
        QSize size;
        qreal ratio = 0.0;
    };
    /// The coverage at the widget's size and `ratio` device pixels per point, worked out again only when
    /// either changes.
    const Coverage& coverage(qreal ratio);

    const AnimationClock& m_clock;
    std::vector<std::unique_ptr<SurfaceLayer>> m_layers;
    FrameSubscription m_frames;
    bool m_appeared = false;
    Coverage m_coverage;
};

} // namespace vocalyte
