#pragma once

#include "ui/kit/AnimationClock.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace vocalyte {

/// The small indeterminate activity indicator: twelve spokes fading round a circle, one turn a
/// second. Its frame timer runs only while it is shown.
class ActivityIndicator : public QWidget {
    Q_OBJECT
public:
    explicit ActivityIndicator(QColor color, QWidget* parent = nullptr,
                               const AnimationClock& clock = AnimationClock::steady());

    /// Draws the indicator at clock time `now` into the square `frame`; usable by any painted view.
    static void paint(QPainter& painter, const QRectF& frame, const QColor& color, double now);

    static constexpr int side = 16;

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color;
    const AnimationClock& m_clock;
    QTimer m_frames;
};

} // namespace vocalyte
