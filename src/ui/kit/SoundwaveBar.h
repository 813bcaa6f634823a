#pragma once

#include "ui/kit/Animations.h"

#include <QPointF>

class QPainter;

namespace vocalyte {

/// One bar of the console's soundwave display: 3.5 points wide, its height pulsing between 6 and 28
/// points, ease-in-out, `duration` seconds each way.
class SoundwaveBar {
public:
    static constexpr qreal width = 3.5;

    explicit SoundwaveBar(double duration);

    void start(double now) { m_height.start(now); }
    double height(double now) const { return m_height.value(now); }
    /// Draws the bar standing on `bottomLeft`.
    void draw(QPainter& painter, const QPointF& bottomLeft, double now) const;

private:
    RepeatingAnimation m_height;
};

} // namespace vocalyte
