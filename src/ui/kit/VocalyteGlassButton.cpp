/*
 * Paints a translucent black capsule holding an optional symbol and a title, centred together as
 * one row. The same measurements drive both sizeHint and the drawing. Only the capsule counts for
 * hits. Painting always goes through a PictureCache keyed on whether the focus ring shows.
 */
#include "ui/kit/VocalyteGlassButton.h"

#include "ui/kit/FocusRing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

// Gap in points between the symbol and the title.
constexpr qreal spacing = 8.0;

QFont glassTitleFont() {
    return fonts::textStyle(fonts::TextStyle::headline, QFont::ExtraBold);
}

qreal glassSymbolSide() {
    // The symbol is sized from the headline text size, so it matches the title's type.
    return symbols::sideFor(fonts::textStyleSize(fonts::TextStyle::headline));
}

} // namespace

// Keeps a reference to the render cache for drawing symbols, so that cache must outlive the
// button.
VocalyteGlassButton::VocalyteGlassButton(QString title, std::optional<QString> systemImage,
                                         std::function<void()> action, RenderCache& cache, QWidget* parent)
    : ClickableWidget(std::move(action), parent)
    , m_cache(cache)
    , m_title(std::move(title))
    , m_systemImage(std::move(systemImage)) {
    setAccessibleName(m_title);
}

QRectF VocalyteGlassButton::capsuleRect() const {
    // The widget extends bleed points beyond the capsule on every side, and the focus ring is
    // drawn into that space.
    return QRectF(rect()).adjusted(bleed, bleed, -bleed, -bleed);
}

QSize VocalyteGlassButton::sizeHint() const {
    const QFontMetricsF metrics(glassTitleFont());
    qreal width = metrics.horizontalAdvance(m_title);
    qreal height = metrics.height();
    if (m_systemImage) {
        const qreal side = glassSymbolSide();
        // The symbol adds its side and the gap to the width, and can only make the row taller;
        // padding is 24 points on each side horizontally and 12 on each side vertically.
        width += side + spacing;
        height = std::max(height, side);
    }
    return {static_cast<int>(std::ceil(width + 48.0)) + 2 * bleed,
            static_cast<int>(std::ceil(height + 24.0)) + 2 * bleed};
}

bool VocalyteGlassButton::hits(const QPointF& position) const {
    // Points in the bleed, or outside the rounded ends, fall outside the capsule.
    return shapes::capsule(capsuleRect()).contains(position);
}

void VocalyteGlassButton::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF capsule = capsuleRect();
    // Inset by half the 1.5-point pen, so the stroke stays inside the capsule.
    const QRectF bounds = capsule.adjusted(0.75, 0.75, -0.75, -0.75);
    const QPainterPath shape = shapes::capsule(bounds);
    painter.fillPath(shape, Color::withOpacity(Qt::black, 0.35));
    painter.strokePath(shape, QPen(Color::withOpacity(Qt::white, 0.3), 1.5));

    const QFont font = glassTitleFont();
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(m_title);
    const qreal side = glassSymbolSide();
    const qreal rowWidth = textWidth + (m_systemImage ? side + spacing : 0.0);
    // For example, a title 100 wide with an 18.7-point symbol gives a row 126.7 wide, starting
    // 63.35 points left of the centre.
    qreal x = bounds.center().x() - rowWidth / 2.0;
    if (m_systemImage) {
        // Centred vertically on the capsule; an unknown symbol name draws nothing but still leaves
        // its space in the row.
        symbols::draw(painter, m_cache, *m_systemImage,
                      QRectF(x, bounds.center().y() - side / 2.0, side, side), Qt::white);
        x += side + spacing;
    }
    painter.setFont(font);
    painter.setPen(Qt::white);
    // One spare point over the measured width, so the text rectangle never comes out narrower than
    // the title.
    painter.drawText(QRectF(x, bounds.top(), textWidth + 1.0, bounds.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_title);
    if (focusring::shows(*this)) {
        focusring::drawAroundCapsule(painter, capsule);
    }
}

void VocalyteGlassButton::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // There is no hover animation here, so the focus ring is the only thing that changes the look:
    // key 1 while it shows and 0 otherwise.
    m_picture.draw(
        painter, size(), focusring::shows(*this) ? 1u : 0u,
        [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

} // namespace vocalyte
