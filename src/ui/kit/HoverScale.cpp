/*
 * Drives a widget's hover growth: the event filter turns Enter and Leave into spring targets 1 and
 * 0, factor() maps the spring's value onto the range 1 to `scale`, and the host's paint code calls
 * apply() to scale its painter by it.
 */
#include "ui/kit/HoverScale.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace vocalyte {

// Parented to the host, so it is deleted with it; the frame driver keeps repainting the host for
// as long as the spring is not settled.
HoverScale::HoverScale(QWidget* host, qreal scale, const AnimationClock& clock)
    : QObject(host)
    , m_host(host)
    , m_scale(scale)
    , m_clock(clock)
    , m_spring(0.3, 0.7, 0.0)
    , m_frames(host, [this] { return !m_spring.isSettled(m_clock.now()); }) {
    host->installEventFilter(this);
    host->setAttribute(Qt::WA_Hover);
}

qreal HoverScale::factor() const {
    // Example: scale 1.1 with the spring halfway (0.5) gives 1 + 0.1 × 0.5 = 1.05.
    return 1.0 + (m_scale - 1.0) * m_spring.value(m_clock.now());
}

bool HoverScale::isSettled() const {
    return m_spring.isSettled(m_clock.now());
}

void HoverScale::setHovering(bool hovering) {
    // A repeated Enter without a Leave leaves the running spring and its target untouched.
    if (hovering == m_hovering) {
        return;
    }
    m_hovering = hovering;
    m_spring.setTarget(hovering ? 1.0 : 0.0, m_clock.now());
    // Restarts the repaints, which stopped when the spring last settled.
    m_frames.wake();
}

void HoverScale::apply(QPainter& painter, const QRectF& rect) const {
    const qreal current = factor();
    const QPointF centre = rect.center();
    // Translate, scale, translate back keeps the centre fixed: centre (50, 20) at factor 1.1 moves
    // (60, 20) to (61, 20).
    painter.translate(centre);
    painter.scale(current, current);
    painter.translate(-centre);
}

bool HoverScale::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host) {
        if (event->type() == QEvent::Enter) {
            setHovering(true);
        } else if (event->type() == QEvent::Leave) {
            setHovering(false);
        }
    }
    // Returns the base result, so the host still receives its own enter and leave events.
    return QObject::eventFilter(watched, event);
}

} // namespace vocalyte
