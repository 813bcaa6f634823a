/*
 * Draws an avatar in a dark disc with an accent ring whose width and glow follow a spring between
 * 0 and 1. setSelected retargets the SpringValue at the shared clock's current time and starts the
 * frame subscription, whose callback repaints until the spring settles. paintEvent reads the
 * spring at the current time and passes it to the static paint, which other painted views can also
 * call. Hiding the widget stops the subscription.
 */
#include "ui/kit/AvatarBubble.h"

#include "ui/kit/AvatarImage.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QPainter>

#include <cmath>

namespace vocalyte {

// m_clock and m_selection are declared before m_frames, so both already exist when the callback
// that reads them is built.
AvatarBubble::AvatarBubble(std::optional<Avatar> avatar, qreal size, bool isSelected,
                           const AnimationClock& clock, RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_avatar(std::move(avatar))
    , m_size(size)
    , m_selected(isSelected)
    , m_clock(clock)
    , m_selection(0.15, 0.85, isSelected ? 1.0 : 0.0)
    , m_frames(this, [this] {
        update();
        if (m_selection.isSettled(m_clock.now())) {
            m_frames.stop();
        }
    }) {
    setAttribute(Qt::WA_TranslucentBackground);
    // sizeHint adds the margin on both sides: a size of 60.5 gives ceil 61 plus 36, so the widget
    // is fixed at 97 × 97.
    setFixedSize(sizeHint());
}

void AvatarBubble::setSelected(bool selected) {
    // An unchanged value returns early, so repeated calls neither restart the frames nor disturb a
    // spring that is still moving.
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    m_selection.setTarget(selected ? 1.0 : 0.0, m_clock.now());
    m_frames.start();
    update();
}

qreal AvatarBubble::selection() const {
    return m_selection.value(m_clock.now());
}

QRectF AvatarBubble::frame() const {
    QRectF square(0, 0, m_size, m_size);
    square.moveCenter(QRectF(rect()).center());
    return square;
}

QSize AvatarBubble::sizeHint() const {
    const int side = static_cast<int>(std::ceil(m_size)) + 2 * margin;
    return {side, side};
}

void AvatarBubble::paint(QPainter& painter, RenderCache& cache, const QRectF& frame,
                         const std::optional<Avatar>& avatar, qreal selection) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath disc;
    disc.addEllipse(frame);
    painter.fillPath(disc, Color::withOpacity(Qt::black, 0.45));
    painter.strokePath(disc, QPen(Color::withOpacity(Qt::white, 0.15), 1.0));

    QRectF inner(0, 0, frame.width() * 0.72, frame.height() * 0.72);
    inner.moveCenter(frame.center());
    AvatarImage::paint(painter, cache, inner, avatar, 0.4);

    // At damping 0.85 the spring overshoots, so the value can fall below 0; it is clamped so the
    // ring never gets a negative width. Below 0.001 no ring is drawn.
    const qreal amount = std::max(0.0, selection);
    if (amount > 0.001) {
        QPainterPath ringCircle;
        ringCircle.addEllipse(frame.adjusted(-4, -4, 4, 4));
        const QPainterPath ring = shapes::innerStroke(ringCircle, 3.0 * amount);
        // The glow is drawn from the fully selected picture, faded by the same amount as it grows.
        const qreal opacity = painter.opacity();
        // At 0.5 the ring is 1.5 wide and the glow is at half opacity. During an overshoot above 1
        // the ring grows past 3, but the glow's opacity stays capped at full.
        painter.setOpacity(opacity * std::min(1.0, amount));
        glow::drawShadow(painter, cache, shapes::innerStroke(ringCircle, 3.0),
                         {Color::accentBlue(), 8.0, {}});
        painter.setOpacity(opacity);
        painter.fillPath(ring, Color::accentBlue());
    }
    painter.restore();
}

void AvatarBubble::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, m_cache, frame(), m_avatar, selection());
}

void AvatarBubble::hideEvent(QHideEvent* event) {
    m_frames.stop();
    QWidget::hideEvent(event);
}

} // namespace vocalyte
