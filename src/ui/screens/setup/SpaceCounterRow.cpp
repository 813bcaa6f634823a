/*
 * Draws and drives one setup counter row: a title on the left and, on the right, a decrement
 * arrow, the value and an increment arrow. The value lives behind an IntegerBinding, so each read
 * goes to the bound getter and each step writes through the setter. refresh then reads the value
 * again and updates the arrows' enabled state, the focus, the accessible text, the arrow positions
 * and the size hint. Layout is worked out from box() leftwards from the right edge: increment
 * square, spacing, value, spacing, decrement square.
 */
#include "ui/screens/setup/SpaceCounterRow.h"

#include "ui/kit/Fonts.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

constexpr qreal verticalPadding = 12.0;
constexpr qreal stepperSpacing = 14.0;
constexpr qreal minimumValueWidth = 32.0;
constexpr qreal titleToStepper = 8.0;

QFont titleFont() {
    return fonts::face(u"Orbitron-Regular", 24);
}

QFont spaceCounterRowValueFont() {
    return fonts::face(u"Orbitron-Regular", 26);
}

} // namespace

SpaceCounterRow::SpaceCounterRow(QString title, IntegerBinding value, qint64 lower, qint64 upper,
                                 RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_value(std::move(value))
    , m_lower(lower)
    , m_upper(upper)
    , m_decrement(new StepButton(
          QStringLiteral("chevron.left"), [this] { decrement(); }, cache, this))
    , m_increment(new StepButton(
          QStringLiteral("chevron.right"), [this] { increment(); }, cache, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(m_title);
    m_decrement->setAccessibleName(QStringLiteral("Decrease ") + m_title);
    m_increment->setAccessibleName(QStringLiteral("Increase ") + m_title);
    // refresh runs last, once both arrows exist, to set their enabled state and positions for the
    // starting value.
    refresh();
}

void SpaceCounterRow::decrement() {
    // At the bound nothing is written, yet refresh still runs, so the row shows the bound value
    // and the arrow states again.
    if (value() > m_lower) {
        m_value.set(value() - 1);
    }
    refresh();
}

void SpaceCounterRow::increment() {
    if (value() < m_upper) {
        m_value.set(value() + 1);
    }
    refresh();
}

void SpaceCounterRow::refresh() {
    const qint64 current = value();
    const bool canLower = current > m_lower;
    const bool canRaise = current < m_upper;
    // An arrow that reaches the end of the range hands the keyboard focus to the other arrow; Qt would
    // pass it on to the next control, and the next Space would step the other counter.
    handFocus(*m_decrement, canLower, *m_increment, canRaise);
    handFocus(*m_increment, canRaise, *m_decrement, canLower);
    m_decrement->setEnabled(canLower);
    m_increment->setEnabled(canRaise);
    setAccessibleDescription(valueText());
    // The value's width can change with its number of digits, which moves the decrement arrow and
    // changes sizeHint; that is why placeSteps and updateGeometry follow.
    placeSteps();
    updateGeometry();
    update();
}

void SpaceCounterRow::handFocus(StepButton& from, bool stays, StepButton& to, bool opens) {
    if (from.hasFocus() && !stays && opens) {
        // The target is enabled first so that setFocus can take effect; refresh enables it again
        // right after.
        to.setEnabled(true);
        to.setFocus(Qt::OtherFocusReason);
    }
}

QString SpaceCounterRow::valueText() const {
    return QString::number(value());
}

qreal SpaceCounterRow::valueWidth() const {
    // At least 32 wide, so the stepper keeps a steady width for narrow values.
    return std::max(minimumValueWidth,
                    QFontMetricsF(spaceCounterRowValueFont()).horizontalAdvance(valueText()));
}

QRectF SpaceCounterRow::box() const {
    return QRectF(rect()).adjusted(bleed, bleed, -bleed, -bleed);
}

QRectF SpaceCounterRow::valueRect() const {
    const QRectF inner = box();
    const qreal width = valueWidth();
    // The value ends one spacing left of the increment square, which sits flush with the box's
    // right edge.
    const qreal right = inner.right() - StepButton::side - stepperSpacing;
    return {right - width, inner.top(), width, inner.height()};
}

QSize SpaceCounterRow::sizeHint() const {
    const QFontMetricsF title(titleFont());
    // Width is the title's advance + 8 + two 32-point squares + two 14-point spacings + the value
    // width, plus bleed on both sides. With a 32-wide value the stepper alone is 124. Height is
    // the tallest of the two fonts and a square, plus 12 above and 12 below.
    const qreal stepper = 2 * StepButton::side + 2 * stepperSpacing + valueWidth();
    const qreal content = std::max({title.height(), QFontMetricsF(spaceCounterRowValueFont()).height(),
                                    static_cast<qreal>(StepButton::side)});
    return {static_cast<int>(std::ceil(title.horizontalAdvance(m_title) + titleToStepper + stepper)) +
                2 * bleed,
            static_cast<int>(std::ceil(content + 2 * verticalPadding)) + 2 * bleed};
}

void SpaceCounterRow::resizeEvent(QResizeEvent* event) {
    placeSteps();
    QWidget::resizeEvent(event);
}

void SpaceCounterRow::placeSteps() {
    const QRectF inner = box();
    auto place = [&](StepButton* step, qreal squareLeft) {
        const QSize size = step->sizeHint();
        // A step widget is its square plus bleed on each side, so moving it left by bleed lands
        // the square at squareLeft. It is centred vertically on the box and rounded to whole
        // pixels.
        step->setGeometry(static_cast<int>(std::lround(squareLeft)) - StepButton::bleed,
                          static_cast<int>(std::lround(inner.center().y() - size.height() / 2.0)),
                          size.width(), size.height());
    };
    place(m_increment, inner.right() - StepButton::side);
    place(m_decrement, valueRect().left() - stepperSpacing - StepButton::side);
}

void SpaceCounterRow::drawContents(QPainter& painter) const {
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    painter.setFont(titleFont());
    painter.drawText(box(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_title);
    painter.setFont(spaceCounterRowValueFont());
    painter.drawText(valueRect(), Qt::AlignCenter | Qt::TextSingleLine, valueText());
}

void SpaceCounterRow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The title never changes, so the value alone tells one picture from another.
    m_picture.draw(
        painter, size(), qHash(valueText()), [this](QPainter& picture) { drawContents(picture); },
        event->rect());
}

void SpaceCounterRow::keyPressEvent(QKeyEvent* event) {
    // Left and Down step down, and Right and Up step up. Any other key goes to QWidget's handler,
    // which ignores it so it can travel on to the parent, and the method returns without accepting
    // it.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        decrement();
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        increment();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace vocalyte
