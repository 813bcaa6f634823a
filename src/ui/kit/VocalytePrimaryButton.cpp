/*
 * Implements a glowing button that runs its action when pressed. Mouse, key and hover events feed
 * a press flag, a hover spring and a key-grace guard. A release inside buttonRect, or an accepted
 * Space, Return or Enter, calls performAction, which plays the cue and then the action, and only
 * while enabled. drawContents paints the button directly when enabled, or through an offscreen
 * layer at 0.4 opacity when disabled. paintEvent draws live while the settling frames run and
 * otherwise blits a picture cached by look; sizeHint, buttonRect and the label layout all derive
 * from labelSize, so they agree.
 */
#include "ui/kit/VocalytePrimaryButton.h"

#include "ui/kit/ButtonAccessibility.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>

#include <cmath>

namespace vocalyte {

namespace {

// Padding around the label row inside the capsule; sizeHint adds the widget margin on top of
// these.
constexpr qreal cornerRadius = 24.0;
constexpr qreal horizontalPadding = 48.0;
constexpr qreal verticalPadding = 20.0;
constexpr qreal itemSpacing = 10.0;
constexpr qreal titleSize = 22.0;

// The symbol matches the heavy title beside it: nearly its size, and drawn bold.
qreal primarySymbolSide() {
    return symbols::sideFor(titleSize * 0.9);
}
// Stroke weight handed to symbols::drawBold for the optional symbol.
constexpr qreal symbolWeight = 0.6;

} // namespace

// The spring starts at 0, matching m_hovered false. The frame driver's predicate stays true only
// while that spring is unsettled, so live repaints run during hover transitions alone.
VocalytePrimaryButton::VocalytePrimaryButton(ClickCue clickCue, QString title,
                                             std::optional<QString> systemImage, QColor tint,
                                             std::function<void()> action, const AnimationClock& clock,
                                             RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_title(std::move(title))
    , m_systemImage(std::move(systemImage))
    , m_tint(tint)
    , m_action(std::move(action))
    , m_clickCue(std::move(clickCue))
    , m_clock(clock)
    , m_hover(0.35, 0.6, 0.0)
    , m_keyGrace(clock)
    , m_frames(this, [this] { return !m_hover.isSettled(m_clock.now()); }) {
    // Move events must arrive without a held button, because mouseMoveEvent is what drives the
    // hover state.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The widget is larger than the capsule, and its glow margin must show the screen behind it.
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(m_title);
    buttonaccessibility::install();
}

void VocalytePrimaryButton::setHovered(bool hovered) {
    // Repeated moves inside the button return here, so they neither retarget the spring nor wake
    // the frames.
    if (hovered == m_hovered) {
        return;
    }
    m_hovered = hovered;
    m_hover.setTarget(hovered ? 1.0 : 0.0, m_clock.now());
    // Without waking the frames, paintEvent would keep blitting the cached picture and the hover
    // would not animate.
    m_frames.wake();
}

void VocalytePrimaryButton::performAction() {
    if (!isEnabled()) {
        return;
    }
    if (m_clickCue) {
        m_clickCue();
    }
    if (m_action) {
        m_action();
    }
}

QSizeF VocalytePrimaryButton::labelSize() const {
    // Width is the title's advance plus, with a symbol of side s, s + 10 for the symbol and the
    // spacing; height is the larger of the text line height and s.
    const QFontMetricsF metrics(fonts::face(u"Poppins-Black", titleSize));
    qreal width = metrics.horizontalAdvance(m_title);
    qreal height = metrics.height();
    if (m_systemImage) {
        const qreal side = primarySymbolSide();
        width += side + itemSpacing;
        height = std::max(height, side);
    }
    return {width, height};
}

QRectF VocalytePrimaryButton::buttonRect() const {
    const QSizeF label = labelSize();
    // Example: a 200 x 30 label gives a 296 x 70 capsule, centred in whatever size the layout
    // gives the widget.
    const QSizeF button(label.width() + 2 * horizontalPadding, label.height() + 2 * verticalPadding);
    QRectF rect(QPointF(0, 0), button);
    rect.moveCenter(QRectF(this->rect()).center());
    return rect;
}

qreal VocalytePrimaryButton::currentScale() const {
    if (!isEnabled()) {
        return 1.0;
    }
    // Hover 0 to 1 maps to scale 1.0 to 1.06; a spring overshoot can briefly pass 1.06. A disabled
    // button never grows, although its spring still moves the glow.
    return 1.0 + 0.06 * m_hover.value(m_clock.now());
}

QSize VocalytePrimaryButton::sizeHint() const {
    const QSizeF label = labelSize();
    // Example: a 200 x 30 label gives 296 + 60 = 356 by 70 + 60 = 130.
    return {static_cast<int>(std::ceil(label.width() + 2 * horizontalPadding)) + 2 * margin,
            static_cast<int>(std::ceil(label.height() + 2 * verticalPadding)) + 2 * margin};
}

void VocalytePrimaryButton::drawContents(QPainter& painter) const {
    if (isEnabled()) {
        paintButton(painter);
        return;
    }
    // Dimmed as a whole, like one picture: the glow must not show through the translucent face.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // The layer is sized in device pixels so the dimmed copy stays sharp; without a paint device
    // the ratio falls back to 1.
    QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        paintButton(layerPainter);
    }
    painter.save();
    // Multiplying keeps any opacity the caller already set: a painter at 0.5 draws the disabled
    // button at 0.2.
    painter.setOpacity(painter.opacity() * 0.4);
    painter.drawImage(QPointF(0, 0), layer);
    painter.restore();
}

void VocalytePrimaryButton::paintButton(QPainter& painter) const {
    const double now = m_clock.now();
    const qreal hover = m_hover.value(now);
    const QRectF button = buttonRect();
    const QPainterPath shape = shapes::continuousRoundedRect(button, cornerRadius);

    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QPointF centre = button.center();
    // Scaling about the capsule's centre keeps the growth symmetric and inside the margin.
    painter.translate(centre);
    painter.scale(currentScale(), currentScale());
    painter.translate(-centre);

    // The glow follows the hover alone, the growth needs the button enabled too. The spring may
    // overshoot; the glow is drawn from the nearest cached picture of its two end states, blended.
    const qreal glowOpacity = std::clamp(0.7 + 0.3 * hover, 0.0, 1.0);
    // Example: at hover 0 only the 14-radius glow shows, at 0.7. At hover 0.5 both glows draw at
    // 0.85 x 0.5. At an overshoot of 1.1 only the 20-radius glow shows, at 1.
    const qreal glowWeight = std::clamp(hover, 0.0, 1.0);
    const qreal restOpacity = painter.opacity();
    painter.setOpacity(restOpacity * glowOpacity * (1.0 - glowWeight));
    glow::drawShadow(painter, m_cache, shape, {Color::buttonGlow(), 14.0, QPointF(0, 4.0 + 2.0 * hover)});
    painter.setOpacity(restOpacity * glowOpacity * glowWeight);
    glow::drawShadow(painter, m_cache, shape, {Color::buttonGlow(), 20.0, QPointF(0, 4.0 + 2.0 * hover)});
    // Both glows leave the painter's opacity altered, so it is restored before the face and label
    // are drawn.
    painter.setOpacity(restOpacity);

    painter.fillPath(shape, Color::buttonFill());

    // The label row, centred.
    const QSizeF label = labelSize();
    // The row starts half its width left of the centre; the symbol goes first and x then moves
    // past it.
    qreal x = button.center().x() - label.width() / 2.0;
    if (m_systemImage) {
        const qreal side = primarySymbolSide();
        const QRectF box(x, button.center().y() - side / 2.0, side, side);
        symbols::drawBold(painter, m_cache, *m_systemImage, box, Color::inkBlue(), symbolWeight);
        x += side + itemSpacing;
    }
    painter.setFont(fonts::face(u"Poppins-Black", titleSize));
    painter.setPen(Color::inkBlue());
    // The text box runs from x to the capsule's right edge, left-aligned, so the title sits right
    // after the symbol.
    painter.drawText(QRectF(x, button.top(), button.right() - x, button.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_title);

    // Three soft inner edges, clipped to the button: a white sheen from below and two highlights.
    painter.save();
    painter.setClipPath(shape);
    const struct {
        QColor color;
        QPointF shift;
    } edges[] = {
        {Color::withOpacity(Qt::white, 0.25), QPointF(0, 12)},
        {Color::buttonHighlight(), QPointF(-8, 0)},
        {Color::buttonHighlight(), QPointF(0, -8)},
    };
    for (const auto& edge : edges) {
        // All three edges use the same key, which changes only with the capsule size, the one
        // input the stroked content depends on; colour and shift vary per edge.
        const QString key = QStringLiteral("primary-edge:%1x%2").arg(button.width()).arg(button.height());
        glow::drawShadow(painter, m_cache, key, button.adjusted(-4, -4, 4, 4), {edge.color, 4.0, edge.shift},
                         [&](QPainter& content) {
                             // The 8-wide stroke is centred on the outline, so the clip keeps only
                             // its inner half, blurred into a soft edge.
                             QPen pen(Qt::black, 8.0);
                             content.strokePath(shapes::continuousRoundedRect(button, cornerRadius), pen);
                         });
    }
    painter.restore();
    // The hover scale is still set on the painter, so the focus ring grows with the button.
    if (focusring::shows(*this)) {
        focusring::draw(painter, button, cornerRadius);
    }
}

void VocalytePrimaryButton::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (m_frames.isActive()) {
        drawContents(painter);
        return;
    }
    // Bits 4, 2 and 1 stand for focus ring, enabled and hovered, so any change of look selects a
    // different cached picture; for example, focused and enabled but not hovered gives 6.
    const quint64 look =
        (focusring::shows(*this) ? 4u : 0u) | (isEnabled() ? 2u : 0u) | (m_hovered ? 1u : 0u);
    m_picture.draw(
        painter, size(), look, [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

void VocalytePrimaryButton::mousePressEvent(QMouseEvent* event) {
    // Presses in the glow margin go on to QWidget, so only the capsule itself can be pressed.
    if (event->button() == Qt::LeftButton && buttonRect().contains(event->position())) {
        m_pressed = true;
        m_doubleClick.pressed(*event);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void VocalytePrimaryButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click counts as a second press only when the guard ties it to a press on this
    // button; otherwise it is swallowed.
    if (m_doubleClick.continuesPress(*event)) {
        mousePressEvent(event);
        return;
    }
    event->accept();
}

void VocalytePrimaryButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        // m_pressed is cleared in any case, but dragging out of the capsule before release cancels
        // the action.
        if (buttonRect().contains(event->position())) {
            performAction();
        }
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void VocalytePrimaryButton::mouseMoveEvent(QMouseEvent* event) {
    // Hover follows the capsule, not the widget, so the pointer over the margin does not grow the
    // button.
    setHovered(buttonRect().contains(event->position()));
    QWidget::mouseMoveEvent(event);
}

void VocalytePrimaryButton::leaveEvent(QEvent* event) {
    setHovered(false);
    QWidget::leaveEvent(event);
}

void VocalytePrimaryButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A held key presses once: its repeats would press the next screen's focused button too. A key
        // struck just as the button came on show was meant for the screen before.
        if (m_keyGrace.accepts(*event)) {
            performAction();
        }
        // The key is accepted even when refused, so a repeat or early key never reaches the parent
        // screen's handler.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VocalytePrimaryButton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only show events the program causes restart the grace; spontaneous ones from the window
    // system do not.
    if (!event->spontaneous()) {
        m_keyGrace.shown();
    }
}

void VocalytePrimaryButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // The enabled bit is part of the picture key, so this repaint swaps in the dimmed or full
        // look.
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace vocalyte
