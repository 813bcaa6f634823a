#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/SurfaceLayer.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

namespace vocalyte {

/// A widget that paints a stack of animated layers, back to front, with one frame timer that runs only
/// while the widget is shown. The layers appear (start their animations) at the first frame after the
/// widget is shown, when its size is known, and disappear when it is hidden.
class AnimatedSurface : public QWidget {
    Q_OBJECT
public:
    explicit AnimatedSurface(QWidget* parent = nullptr,
                             const AnimationClock& clock = AnimationClock::steady());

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

    /// Advances every layer to the clock's time and draws them into the widget's rectangle.
    void drawContents(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const AnimationClock& m_clock;
    std::vector<std::unique_ptr<SurfaceLayer>> m_layers;
    QTimer m_frames;
    bool m_appeared = false;
};

} // namespace vocalyte
