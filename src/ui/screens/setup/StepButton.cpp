#include "ui/screens/setup/StepButton.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"

#include <QEvent>
#include <QPainter>

namespace vocalyte {

namespace {
constexpr qreal cornerRadius = 6.0;
constexpr qreal disabledOpacity = 0.3;
} // namespace

StepButton::StepButton(QString symbol, std::function<void()> action, QWidget* parent)
    : ClickableWidget(std::move(action), parent)
    , m_symbol(std::move(symbol)) {
    // Like the platform's plain buttons: a click does not take the keyboard focus, Tab does.
    setFocusPolicy(Qt::TabFocus);
}

QRectF StepButton::squareRect() const {
    QRectF square(0, 0, side, side);
    square.moveCenter(QRectF(rect()).center());
    return square;
}

QSize StepButton::sizeHint() const {
    const int extent = static_cast<int>(side) + 2 * bleed;
    return {extent, extent};
}

bool StepButton::hits(const QPointF& position) const {
    return squareRect().contains(position);
}

void StepButton::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF square = squareRect();
    painter.save();
    painter.setOpacity(isEnabled() ? 1.0 : disabledOpacity);
    painter.strokePath(shapes::continuousRoundedRect(square.adjusted(0.75, 0.75, -0.75, -0.75), cornerRadius),
                       QPen(Color::withOpacity(Qt::white, 0.3), 1.5));
    const qreal symbolSide = symbols::sideFor(fonts::textStyleSize(fonts::TextStyle::body));
    QRectF box(0, 0, symbolSide, symbolSide);
    box.moveCenter(square.center());
    symbols::draw(painter, m_symbol, box, Qt::white);
    painter.restore();
    if (hasFocus()) {
        focusring::draw(painter, square, cornerRadius);
    }
}

void StepButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawContents(painter);
}

void StepButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
    ClickableWidget::changeEvent(event);
}

} // namespace vocalyte
