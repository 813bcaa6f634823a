#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/FrameTicker.h"

#include <QPixmap>
#include <QWidget>

namespace vocalyte {

/// Lays a picture of what `covered` showed a moment ago over it and fades the picture out, ease-in-out,
/// over `duration` seconds, so a change of content blends in; then removes itself. Takes no input. The
/// picture changes its opacity only on frames: any repaint in between draws the opacity last presented.
class CrossFade : public QWidget {
    Q_OBJECT
public:
    /// Call before changing `covered`'s content.
    static CrossFade* start(QWidget& covered, double duration, const AnimationClock& clock);

    /// The old picture's opacity now: from 1 down to 0.
    qreal opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CrossFade(QWidget& covered, QPixmap before, double duration, const AnimationClock& clock);
    void tick();

    QPixmap m_before;
    double m_duration;
    const AnimationClock& m_clock;
    double m_start;
    qreal m_shownOpacity = 1.0;
    FrameSubscription m_frames;
};

} // namespace vocalyte
