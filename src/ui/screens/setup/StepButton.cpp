/*
 * Paints one arrow of a counter stepper and sets how it takes focus and clicks. The widget is the
 * 32-point square plus bleed on each side for the focus ring, but only points inside the square
 * count as hits. Its look depends only on whether it is enabled and whether the focus ring shows.
 * Those two values key its picture cache, so other repaints reuse the stored picture.
 */
#include "ui/screens/setup/StepButton.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"

#include <QEvent>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {
constexpr qreal stepButtonCornerRadius = 6.0;
constexpr qreal disabledOpacity = 0.3;
constexpr qreal boldShift = 0.5;
} // namespace

StepButton::StepButton(QString symbol, std::function<void()> action, RenderCache& cache, QWidget* parent)
    : ClickableWidget(std::move(action), parent)
    , m_cache(cache)
    , m_symbol(std::move(symbol)) {
    // Like the platform's plain buttons: a click does not take the keyboard focus, Tab does.
    setFocusPolicy(Qt::TabFocus);
}

QImage StepButton::boldSymbol(const QPainter& painter, qreal side) const {
    // The chevron is asked for in bold but the icon's line is thin: it is drawn a little widened, as one
    // picture so that dimming it dims it evenly.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // The widened strokes reach half a point past the symbol on every side, so the image is one
    // point larger than side and the symbol is drawn offset by boldShift. At side 20 and ratio 2
    // that is 21 points, or 42 pixels square.
    const qreal extent = side + 2 * boldShift;
    QImage image(QSize(1, 1) * static_cast<int>(std::ceil(extent * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter symbol(&image);
    symbol.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF box(boldShift, boldShift, side, side);
    // Five copies, one centred and four shifted half a point left, right, up and down, thicken the
    // stroke by about a point.
    for (const QPointF shift : {QPointF(0, 0), QPointF(-boldShift, 0), QPointF(boldShift, 0),
                                QPointF(0, -boldShift), QPointF(0, boldShift)}) {
        symbols::draw(symbol, m_cache, m_symbol, box.translated(shift), Qt::white);
    }
    return image;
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
    // The opacity is set inside save/restore, so it dims the outline and the chevron but not the
    // focus ring drawn after restore.
    painter.setOpacity(isEnabled() ? 1.0 : disabledOpacity);
    painter.strokePath(
        shapes::continuousRoundedRect(square.adjusted(0.75, 0.75, -0.75, -0.75), stepButtonCornerRadius),
        QPen(Color::withOpacity(Qt::white, 0.3), 1.5));
    const qreal symbolSide = symbols::sideFor(fonts::textStyleSize(fonts::TextStyle::body));
    QRectF box(0, 0, symbolSide, symbolSide);
    box.moveCenter(square.center());
    // The image carries boldShift of margin, so stepping back by it puts the unshifted chevron
    // exactly on box.
    painter.drawImage(box.topLeft() - QPointF(boldShift, boldShift), boldSymbol(painter, symbolSide));
    painter.restore();
    if (focusring::shows(*this)) {
        focusring::draw(painter, square, stepButtonCornerRadius);
    }
}

void StepButton::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const std::size_t look = qHashMulti(0, isEnabled(), focusring::shows(*this));
    m_picture.draw(
        painter, size(), look, [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

void StepButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // Being enabled is part of the look, so a change asks for a repaint under the new picture
        // key.
        update();
    }
    ClickableWidget::changeEvent(event);
}

} // namespace vocalyte
