#pragma once

#include "ui/kit/SurfaceLayer.h"

#include <optional>

namespace vocalyte {

class RenderCache;

/// A comet that crosses the area every 14 s: a repeating timer, started when the view appears,
/// launches a 3.5 s straight flight from just beyond the top-right corner to 100 points past the left
/// edge at mid-height; the comet is visible only during a flight. The path uses the size the area had
/// when the layer appeared. Timer ticks, launches and resets are clock events, processed in order as
/// the clock advances.
class CometLayer : public SurfaceLayer {
public:
    static constexpr double timerInterval = 14.0;
    static constexpr double flightDuration = 3.5;
    static constexpr QSizeF frameSize{140.0, 70.0};

    explicit CometLayer(RenderCache& cache);

    void appear(double now, const QSizeF& area) override;
    void disappear() override;
    void advance(double now) override;
    void draw(QPainter& painter, const QRectF& area, double now) const override;
    QRectF paintedBounds(const QRectF& area, double now) const override;
    void moveOn(double now, const QRectF& area, qreal ratio, RepaintTiles& dirty) override;
    void showAt(double now) override;
    /// A flying comet crosses the window in 3.5 s and presents every frame; a waiting one only needs
    /// its launch noticed.
    Pace pace() const override { return m_isAnimating || m_shownAnimating ? Pace::everyFrame : Pace::slow; }

    bool isAnimating() const { return m_isAnimating; }
    bool hasTimer() const { return m_nextTick.has_value(); }
    /// The comet's centre at `now` (after `advance(now)`).
    QPointF position(double now) const;

private:
    void launch(double at);
    void reset();
    /// The comet's frame at `now` in `area`, or none between flights.
    std::optional<QRectF> frameAt(const QRectF& area, double now) const;

    RenderCache& m_cache;
    QSizeF m_path;
    QPointF m_position;
    bool m_isAnimating = false;
    double m_flightStart = 0.0;
    std::optional<double> m_nextTick;
    std::optional<double> m_resetAt;
    /// The flight's start and position when last shown, since a new flight forgets the old one.
    bool m_shownAnimating = false;
    QPointF m_shownPosition;
};

} // namespace vocalyte
