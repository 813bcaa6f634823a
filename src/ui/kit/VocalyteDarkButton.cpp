/*
 * Paints a translucent black rounded button with a white centred title, scaled by a hover
 * animation and ringed when it has focus. While the hover scale is still moving, each paint draws
 * the contents directly. Once it settles, painting goes through a PictureCache keyed on the
 * resting look.
 */
#include "ui/kit/VocalyteDarkButton.h"

#include "ui/kit/FocusRing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

constexpr qreal darkCornerRadius = 24.0;

QFont titleFont() {
    // A 22-point black weight, used both for measuring in sizeHint and for drawing.
    return fonts::face(u"Poppins-Black", 22.0);
}

} // namespace

VocalyteDarkButton::VocalyteDarkButton(QString title, std::function<void()> action,
                                       const AnimationClock& clock, QWidget* parent)
    : ClickableWidget(std::move(action), parent)
    , m_title(std::move(title))
    , m_hoverScale(this, 1.06, clock) {
    setAccessibleName(m_title);
}

QRectF VocalyteDarkButton::buttonRect() const {
    // Inset by margin on every side; for example, a 200 × 80 widget gives a 172 × 52 button at
    // (14, 14).
    return QRectF(rect()).adjusted(margin, margin, -margin, -margin);
}

QSize VocalyteDarkButton::sizeHint() const {
    const QFontMetricsF metrics(titleFont());
    // 40 points of padding on each side horizontally and 20 on each side vertically, plus the
    // margins; for example, a title 100 wide and 30 high asks for 208 × 98.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_title) + 80.0)) + 2 * margin,
            static_cast<int>(std::ceil(metrics.height() + 40.0)) + 2 * margin};
}

void VocalyteDarkButton::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF button = buttonRect();
    // The scale is applied before any shape is drawn, so the fill, outline, title and focus ring
    // all grow together.
    m_hoverScale.apply(painter, button);
    const QPainterPath shape = shapes::continuousRoundedRect(button, darkCornerRadius);
    painter.fillPath(shape, Color::withOpacity(Qt::black, 0.4));
    painter.strokePath(shape, QPen(Color::withOpacity(Qt::white, 0.25), 1.5));
    painter.setFont(titleFont());
    painter.setPen(Qt::white);
    painter.drawText(button, Qt::AlignCenter, m_title);
    if (focusring::shows(*this)) {
        focusring::draw(painter, button, darkCornerRadius);
    }
}

void VocalyteDarkButton::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The scale changes from frame to frame during the animation, so the contents are drawn afresh
    // instead of being taken from the cache.
    if (!m_hoverScale.isSettled()) {
        drawContents(painter);
        return;
    }
    // The key combines the hover state and whether the focus ring shows, so each resting look is
    // its own picture.
    const std::size_t look = qHashMulti(0, m_hoverScale.isHovering(), focusring::shows(*this));
    m_picture.draw(
        painter, size(), look, [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

} // namespace vocalyte
