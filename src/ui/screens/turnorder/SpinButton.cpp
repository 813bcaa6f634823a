/*
 * Draws a rounded gradient label with a shadow, its title and a focus ring, scaled by a hover
 * animation, and only the label takes clicks. While the hover animation runs, each paint draws
 * afresh; once it settles, paints go through a picture cache keyed on the hover and focus-ring
 * state. Key presses pass a grace gate that restarts whenever the program shows the button.
 */
#include "ui/screens/turnorder/SpinButton.h"

#include "ui/kit/FocusRing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/HoverScale.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QShowEvent>

namespace vocalyte {

namespace {

constexpr qreal cornerRadius = 16.0;
constexpr qreal hoverGrowth = 1.05;

// The gradient's top stop; the bottom stop also tints the shadow at 60 % opacity.
QColor topColor() {
    return QColor::fromRgbF(0.4f, 0.31f, 0.85f);
}

QColor bottomColor() {
    return QColor::fromRgbF(0.3f, 0.22f, 0.7f);
}

} // namespace

SpinButton::SpinButton(QString title, qreal labelWidth, std::function<void()> action,
                       const AnimationClock& clock, RenderCache& cache, QWidget* parent)
    : ClickableWidget(std::move(action), parent)
    , m_cache(cache)
    , m_title(std::move(title))
    , m_labelWidth(labelWidth)
    , m_hover(new HoverScale(this, hoverGrowth, clock))
    , m_keyGrace(clock) {
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(m_title);
}

// Centred in the widget whatever its size, so at the size hint the bleed is shared equally on all
// four sides.
QRectF SpinButton::labelRect() const {
    QRectF label(0, 0, m_labelWidth, labelHeight);
    label.moveCenter(QRectF(rect()).center());
    return label;
}

// For a 300-wide label: 300 + 48 by 64 + 48, that is 348 by 112.
QSize SpinButton::sizeHint() const {
    return QSizeF(m_labelWidth + 2 * bleed, labelHeight + 2 * bleed).toSize();
}

// Clicks in the bleed around the label fall through.
bool SpinButton::hits(const QPointF& position) const {
    return labelRect().contains(position);
}

void SpinButton::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF label = labelRect();
    painter.save();
    m_hover->apply(painter, label);
    const QPainterPath shape = shapes::continuousRoundedRect(label, cornerRadius);
    glow::drawShadow(painter, m_cache, shape, {Color::withOpacity(bottomColor(), 0.6), 14.0, QPointF(0, 6)});
    QLinearGradient fill(label.topLeft(), label.bottomLeft());
    fill.setColorAt(0.0, topColor());
    fill.setColorAt(1.0, bottomColor());
    painter.fillPath(shape, fill);
    // Inset by 0.75, half the 1.5 pen width, so the whole stroke lies inside the label's edge.
    painter.strokePath(shapes::continuousRoundedRect(label.adjusted(0.75, 0.75, -0.75, -0.75), cornerRadius),
                       QPen(Color::withOpacity(Qt::white, 0.25), 1.5));
    painter.setFont(fonts::face(u"Orbitron-Bold", 20));
    painter.setPen(Qt::white);
    painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, m_title);
    if (focusring::shows(*this)) {
        focusring::draw(painter, label, cornerRadius);
    }
    painter.restore();
}

void SpinButton::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // While the hover scale moves, every frame looks different, so the picture cache is bypassed.
    if (!m_hover->isSettled()) {
        drawContents(painter);
        return;
    }
    const std::size_t look = qHashMulti(0, m_hover->isHovering(), focusring::shows(*this));
    m_picture.draw(
        painter, size(), look, [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

bool SpinButton::takesKeyPress(const QKeyEvent& event) const {
    return m_keyGrace.accepts(event);
}

void SpinButton::showEvent(QShowEvent* event) {
    ClickableWidget::showEvent(event);
    // Only a show made by the program restarts the grace; restoring a minimised window does not.
    if (!event->spontaneous()) {
        m_keyGrace.shown();
    }
}

} // namespace vocalyte
