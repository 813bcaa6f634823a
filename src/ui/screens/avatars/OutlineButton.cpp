/*
 * Paints a fixed 140 × 48 outlined button centred in a widget that leaves room on every side for
 * the focus ring. Clicks count only inside the frame; the title doubles as the accessible name.
 */
#include "ui/screens/avatars/OutlineButton.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QPainter>

namespace vocalyte {

namespace {
constexpr QSizeF buttonSize{140.0, 48.0};
constexpr qreal outlineButtonCornerRadius = 12.0;
} // namespace

OutlineButton::OutlineButton(QString title, std::function<void()> action, QWidget* parent)
    : ClickableWidget(std::move(action), parent)
    , m_title(std::move(title)) {
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(m_title);
}

QRectF OutlineButton::frameRect() const {
    QRectF frame(QPointF(0, 0), buttonSize);
    // Centred in the widget, so the frame starts at the bleed of the hinted size.
    frame.moveCenter(QRectF(rect()).center());
    return frame;
}

QSize OutlineButton::sizeHint() const {
    // The frame plus the ring's reach on every side.
    return buttonSize.toSize() + QSize(2 * bleed, 2 * bleed);
}

bool OutlineButton::hits(const QPointF& position) const {
    return frameRect().contains(position);
}

void OutlineButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF frame = frameRect();
    // Inset by 0.75, half the pen width, so the 1.5 stroke stays inside the frame.
    painter.strokePath(
        shapes::continuousRoundedRect(frame.adjusted(0.75, 0.75, -0.75, -0.75), outlineButtonCornerRadius),
        QPen(Color::withOpacity(Qt::white, 0.25), 1.5));
    painter.setFont(fonts::face(u"Poppins-Bold", 16));
    painter.setPen(Qt::white);
    painter.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine, m_title);
    if (focusring::shows(*this)) {
        // Drawn last, on top of the outline and the title.
        focusring::draw(painter, frame, outlineButtonCornerRadius);
    }
}

} // namespace vocalyte
