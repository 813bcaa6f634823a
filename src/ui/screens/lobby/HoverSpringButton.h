#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/Animations.h"
#include "ui/kit/ClickableWidget.h"
#include "ui/kit/PictureCache.h"
#include "ui/kit/SettlingFrames.h"

namespace vocalyte {

/// A silent capsule button that springs (response 0.3 s, damping fraction 0.7) between its resting and
/// hovered looks while the pointer is over the capsule, growing by `hoverScale`. The widget keeps a
/// margin around the capsule for the glow, the growth and the focus ring. At rest it blits a cached
/// picture.
class HoverSpringButton : public ClickableWidget {
    Q_OBJECT
public:
    bool isHovered() const { return m_hovered; }
    /// Sets the hover state as the pointer entering or leaving the capsule does.
    void setHovered(bool hovered);
    /// How far the look has moved towards hovered: 0 at rest, 1 hovered (the spring may overshoot).
    qreal hoverAmount() const;
    /// The capsule within the widget, before any growth.
    QRectF capsuleRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

protected:
    HoverSpringButton(std::function<void()> action, qreal hoverScale, int margin, QWidget* parent,
                      const AnimationClock& clock);

    /// The size of the capsule, label and padding.
    virtual QSizeF capsuleSize() const = 0;
    /// Draws the capsule and label into `capsule`, at `hover` (0 to about 1).
    virtual void drawCapsule(QPainter& painter, const QRectF& capsule, qreal hover) const = 0;

    bool hits(const QPointF& position) const override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    qreal m_hoverScale;
    int m_margin;
    const AnimationClock& m_clock;
    SpringValue m_hover;
    bool m_hovered = false;
    SettlingFrames m_frames;
    PictureCache m_picture;
};

} // namespace vocalyte
