#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/FrameTicker.h"

#include <QColor>
#include <QWidget>

namespace vocalyte {

/// The indeterminate activity indicator: twelve spokes fading round a circle, the brightest stepping
/// round once a second. It takes frames from its window's ticker only while it is shown, and presents a
/// new picture (repainting all of itself) only when the brightest spoke moves on; any repaint between
/// draws the spoke it presents.
class ActivityIndicator : public QWidget {
    Q_OBJECT
public:
    static constexpr int standardSide = 16;
    static constexpr int spokes = 12;

    ActivityIndicator(QColor color, int side, const AnimationClock& clock, QWidget* parent = nullptr);

    /// Draws the indicator with `lead` the brightest spoke into the square `frame`; usable by any painted
    /// view.
    static void paint(QPainter& painter, const QRectF& frame, const QColor& color, int lead);
    /// Which spoke is the brightest at clock time `now`.
    static int leadingSpoke(double now);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color;
    const AnimationClock& m_clock;
    FrameSubscription m_frames;
    int m_shownSpoke = 0;
};

} // namespace vocalyte
