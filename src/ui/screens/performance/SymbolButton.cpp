/*
 * Paints a fixed square with one symbol centred in it, drawn through the shared render cache in
 * the button's colour, plus a focus ring when focusring::shows allows; ClickableWidget runs the
 * action on click.
 */
#include "ui/screens/performance/SymbolButton.h"

#include "ui/kit/FocusRing.h"
#include "ui/kit/Symbols.h"

#include <QPainter>

namespace vocalyte::performance {

namespace {
constexpr qreal controlRingRadius = 8.0;
} // namespace

SymbolButton::SymbolButton(QString symbol, qreal symbolSize, std::function<void()> action, RenderCache& cache,
                           QWidget* parent)
    : ClickableWidget(std::move(action), parent)
    , m_cache(cache)
    , m_symbol(std::move(symbol))
    , m_symbolSize(symbolSize) {
    // Only Tab focuses it, so a mouse click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(side, side);
}

void SymbolButton::setSymbol(const QString& symbol) {
    // Both setters repaint only on an actual change.
    if (symbol != m_symbol) {
        m_symbol = symbol;
        update();
    }
}

void SymbolButton::setColor(const QColor& color) {
    if (color != m_color) {
        m_color = color;
        update();
    }
}

void SymbolButton::drawContents(QPainter& painter) const {
    // sideFor turns the symbol's point size into the box side; the box is centred in the square
    // whatever that size is.
    const qreal symbolSide = symbols::sideFor(m_symbolSize);
    QRectF box(0, 0, symbolSide, symbolSide);
    box.moveCenter(QRectF(rect()).center());
    symbols::draw(painter, m_cache, m_symbol, box, m_color);
    if (focusring::shows(*this)) {
        // Inset by focusring::reach, keeping the ring just inside the square.
        const qreal inset = focusring::reach;
        focusring::draw(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), controlRingRadius);
    }
}

void SymbolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawContents(painter);
}

} // namespace vocalyte::performance
