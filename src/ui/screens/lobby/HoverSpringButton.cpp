/*
 * Base for the lobby's capsule buttons. Pointer moves are tested against the capsule shape to set
 * the hover state, which drives a spring towards 1 or 0, and the frame subscription keeps
 * repainting while the spring is unsettled. While frames run, paintEvent draws live; at rest it
 * goes through a picture cache keyed by focus and hover. Subclasses supply capsuleSize and
 * drawCapsule.
 */
#include "ui/screens/lobby/HoverSpringButton.h"

#include "ui/kit/FocusRing.h"
#include "ui/kit/Shapes.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace vocalyte {

HoverSpringButton::HoverSpringButton(std::function<void()> action, qreal hoverScale, int margin,
                                     QWidget* parent, const AnimationClock& clock)
    : ClickableWidget(std::move(action), parent)
    , m_hoverScale(hoverScale)
    , m_margin(margin)
    , m_clock(clock)
    , m_hover(0.3, 0.7, 0.0)
    , m_frames(this, [this] { return !m_hover.isSettled(m_clock.now()); }) {
    // Needed so moves with no button held arrive and hover can follow the pointer.
    setMouseTracking(true);
}

void HoverSpringButton::setHovered(bool hovered) {
    // A repeated state is ignored, so the spring is not retargeted and no frames are woken.
    if (hovered == m_hovered) {
        return;
    }
    m_hovered = hovered;
    m_hover.setTarget(hovered ? 1.0 : 0.0, m_clock.now());
    m_frames.wake();
}

qreal HoverSpringButton::hoverAmount() const {
    return m_hover.value(m_clock.now());
}

QRectF HoverSpringButton::capsuleRect() const {
    QRectF capsule(QPointF(0, 0), capsuleSize());
    capsule.moveCenter(QRectF(rect()).center());
    return capsule;
}

QSize HoverSpringButton::sizeHint() const {
    const QSizeF capsule = capsuleSize();
    return {static_cast<int>(std::ceil(capsule.width())) + 2 * m_margin,
            static_cast<int>(std::ceil(capsule.height())) + 2 * m_margin};
}

void HoverSpringButton::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const qreal hover = hoverAmount();
    const QRectF capsule = capsuleRect();
    // Growth follows hover: hoverScale 1.05 at hover 0.5 gives 1.025.
    const qreal scale = 1.0 + (m_hoverScale - 1.0) * hover;
    // The scale is about the capsule's centre, so it grows evenly into the margin.
    painter.translate(capsule.center());
    painter.scale(scale, scale);
    painter.translate(-capsule.center());
    drawCapsule(painter, capsule, hover);
    if (focusring::shows(*this)) {
        focusring::drawAroundCapsule(painter, capsule);
    }
}

bool HoverSpringButton::hits(const QPointF& position) const {
    return shapes::capsule(capsuleRect()).contains(position);
}

void HoverSpringButton::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (m_frames.isActive()) {
        drawContents(painter);
        return;
    }
    // Focus ring in bit 1, hover in bit 0; at rest these two states fully decide the look.
    const quint64 look = (focusring::shows(*this) ? 2u : 0u) | (m_hovered ? 1u : 0u);
    m_picture.draw(
        painter, size(), look, [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

void HoverSpringButton::mouseMoveEvent(QMouseEvent* event) {
    // Hover is tested on the capsule shape, so the margin around it never counts as hovering.
    setHovered(hits(event->position()));
    ClickableWidget::mouseMoveEvent(event);
}

void HoverSpringButton::leaveEvent(QEvent* event) {
    setHovered(false);
    ClickableWidget::leaveEvent(event);
}

} // namespace vocalyte
