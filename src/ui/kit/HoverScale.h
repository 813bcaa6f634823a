#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/Animations.h"
#include "ui/kit/SettlingFrames.h"

#include <QObject>
#include <QRectF>

class QPainter;
class QWidget;

namespace vocalyte {

/// Grows a widget's drawing a little while the pointer is over it. The host widget applies `apply` in
/// its paint code; the effect watches the host's enter and leave events and animates the factor with a
/// spring (response 0.3 s, damping fraction 0.7), repainting the host until the spring settles.
class HoverScale : public QObject {
    Q_OBJECT
public:
    HoverScale(QWidget* host, qreal scale, const AnimationClock& clock);

    qreal scale() const { return m_scale; }
    bool isHovering() const { return m_hovering; }
    /// The factor at this moment: 1 at rest, `scale` once the hover has settled.
    qreal factor() const;
    /// Whether the factor has come to rest, at 1 or at `scale`.
    bool isSettled() const;
    /// Sets the hover state as the pointer entering (true) or leaving (false) does.
    void setHovering(bool hovering);
    /// Scales `painter` about the centre of `rect` by the current factor.
    void apply(QPainter& painter, const QRectF& rect) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_host;
    qreal m_scale;
    const AnimationClock& m_clock;
    SpringValue m_spring;
    bool m_hovering = false;
    SettlingFrames m_frames;
};

} // namespace vocalyte
