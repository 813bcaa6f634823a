/*
 * Draws capsule buttons from a Look: a symbol and a title in one row, centred in a filled,
 * outlined capsule. The capsule's size comes from the title's font metrics, the symbol's side, the
 * spacing and the paddings, and the widget is that capsule grown by bleed on each side so the
 * focus ring fits. hits tests a point against the capsule shape, not the widget's rectangle.
 * Painting goes through a picture cache whose key changes with whether the focus ring shows.
 */
#include "ui/screens/performance/CapsuleButton.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vocalyte::performance {

namespace {

QFont titleFont(const CapsuleButton::Look& look) {
    return fonts::face(u"Orbitron-Bold", look.titleSize);
}

} // namespace

CapsuleButton::Look CapsuleButton::changeSong() {
    return {QStringLiteral("chevron.left"),
            12.0,
            QStringLiteral("CHANGE SONG"),
            11.0,
            Qt::white,
            6.0,
            14.0,
            8.0,
            Color::withOpacity(Qt::white, 0.12),
            Color::withOpacity(Qt::white, 0.25)};
}

CapsuleButton::Look CapsuleButton::endEarly() {
    const QColor foreground = Color::withOpacity(Qt::white, 0.85);
    return {QStringLiteral("stop.fill"),
            11.0,
            QStringLiteral("END EARLY"),
            12.0,
            foreground,
            8.0,
            20.0,
            10.0,
            Color::withOpacity(Qt::black, 0.35),
            Color::withOpacity(Qt::white, 0.25)};
}

CapsuleButton::CapsuleButton(Look look, std::function<void()> action, RenderCache& cache, QWidget* parent)
    : ClickableWidget(std::move(action), parent)
    , m_cache(cache)
    , m_look(std::move(look)) {
    // Reached by Tab, not by clicking.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(m_look.title);
    setCursor(Qt::PointingHandCursor);
    // Starts at its hint so it has the right size before any layout or placeCapsule call.
    resize(sizeHint());
}

QSize CapsuleButton::sizeHint() const {
    // E.g. a 120×30 capsule gives a widget of (120 + 2·bleed) × (30 + 2·bleed).
    return capsuleSize() + QSize(2 * bleed, 2 * bleed);
}

QRectF CapsuleButton::capsuleRect() const {
    return QRectF(rect()).adjusted(bleed, bleed, -bleed, -bleed);
}

void CapsuleButton::placeCapsule(QPoint topLeft) {
    // topLeft is where the capsule itself goes; the widget starts bleed up and left of it.
    setGeometry(QRect(topLeft - QPoint(bleed, bleed), sizeHint()));
}

bool CapsuleButton::hits(const QPointF& position) const {
    // Only points inside the rounded shape count, so the blank corners and the bleed band miss.
    return shapes::capsule(capsuleRect()).contains(position);
}

QSize CapsuleButton::capsuleSize() const {
    const QFontMetricsF metrics(titleFont(m_look));
    const qreal symbol = symbols::sideFor(m_look.symbolSize);
    // Width is symbol, spacing, title and horizontal padding on both sides; height is the taller
    // of symbol and text line plus vertical padding; ceil keeps the text from being cut.
    const qreal width =
        symbol + m_look.spacing + metrics.horizontalAdvance(m_look.title) + 2 * m_look.horizontalPadding;
    const qreal height = std::max(symbol, metrics.height()) + 2 * m_look.verticalPadding;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void CapsuleButton::drawContents(QPainter& painter) {
    const bool ringed = focusring::shows(*this);
    m_picture.draw(
        painter, size(), ringed ? 1u : 0u,
        [this, ringed](QPainter& content) {
            paintLabel(content);
            if (ringed) {
                focusring::drawAroundCapsule(content, capsuleRect());
            }
        },
        rect());
}

void CapsuleButton::paintLabel(QPainter& painter) const {
    const QRectF bounds = capsuleRect();
    // Inset by half a pixel so the 1-pixel outline lies on whole pixels inside the capsule instead
    // of straddling its edge.
    const QPainterPath shape = shapes::capsule(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.fillPath(shape, m_look.fill);
    painter.setPen(QPen(m_look.outline, 1.0));
    painter.drawPath(shape);

    const QFont font = titleFont(m_look);
    const QFontMetricsF metrics(font);
    const qreal symbol = symbols::sideFor(m_look.symbolSize);
    const qreal rowWidth = symbol + m_look.spacing + metrics.horizontalAdvance(m_look.title);
    // The symbol-and-title row is centred as a whole: its left edge is the centre minus half its
    // width.
    const qreal left = bounds.center().x() - rowWidth / 2.0;
    symbols::draw(painter, m_cache, m_look.symbol,
                  QRectF(left, bounds.center().y() - symbol / 2.0, symbol, symbol), m_look.foreground);
    painter.setFont(font);
    painter.setPen(m_look.foreground);
    // One spare pixel past the title's advance so its last glyph is not clipped.
    painter.drawText(QRectF(left + symbol + m_look.spacing, bounds.top(),
                            metrics.horizontalAdvance(m_look.title) + 1, bounds.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_look.title);
}

void CapsuleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawContents(painter);
}

} // namespace vocalyte::performance
