/*
 * Draws a one-colour symbol, optionally followed by a title, as a button or as a bare picture. The
 * widget is sized to the symbol's side plus the title's advance, with `bleed()` added on every
 * side. Whether an action was given decides whether the widget takes focus, takes clicks and keeps
 * room for the ring. Painting goes through the picture cache, which is given the widget size and a
 * hash of whether the focus ring shows, so a ring appearing or vanishing gives a different key.
 */
#include "ui/screens/songpick/SymbolButton.h"

#include "ui/kit/FocusRing.h"
#include "ui/kit/Symbols.h"
#include "ui/screens/songpick/SongPickAccessibility.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace vocalyte {

// `action` is copied into the base rather than moved, so it is still intact when `m_interactive`
// tests it; an empty function makes a picture-only widget.
SymbolButton::SymbolButton(Look look, std::function<void()> action, RenderCache& cache, QWidget* parent)
    : ClickableWidget(action, parent)
    , m_cache(cache)
    , m_look(std::move(look))
    , m_interactive(static_cast<bool>(action)) {
    // Before anything that makes Qt look up and keep this widget's accessible element.
    SongPickAccessibility::install();
    setAccessibleName(m_look.title);
    // A picture-only widget never takes keyboard focus, and clicks fall through to whatever lies
    // beneath it.
    if (!m_interactive) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

namespace {
constexpr qreal symbolRingRadius = 6.0;
} // namespace

// A button keeps the focus ring's reach, truncated to whole pixels, on each side; a picture keeps
// none.
int SymbolButton::bleed() const {
    return m_interactive ? static_cast<int>(focusring::reach) : 0;
}

QSize SymbolButton::sizeHint() const {
    const qreal side = symbols::sideFor(m_look.symbolPoints);
    // Width is inset plus symbol side; with a title it also gains the spacing and the title's
    // advance, and height becomes the taller of the symbol and the font line; each is then rounded
    // up before the bleed is added twice.
    qreal width = m_look.leadingInset + side;
    qreal height = side;
    if (!m_look.title.isEmpty()) {
        const QFontMetricsF metrics(m_look.font);
        width += m_look.spacing + metrics.horizontalAdvance(m_look.title);
        height = std::max(height, metrics.height());
    }
    return {static_cast<int>(std::ceil(width)) + 2 * bleed(),
            static_cast<int>(std::ceil(height)) + 2 * bleed()};
}

void SymbolButton::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_picture.draw(
        painter, size(), qHash(focusring::shows(*this)), [this](QPainter& picture) { drawContents(picture); },
        event->rect());
}

void SymbolButton::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The leading inset shrinks only the left side; bleed shrinks all four, so the ring drawn
    // around `content` stays inside the widget.
    const QRectF content =
        QRectF(rect()).adjusted(bleed() + m_look.leadingInset, bleed(), -bleed(), -bleed());
    const qreal side = symbols::sideFor(m_look.symbolPoints);
    // The symbol square is centred vertically within the content, whatever the title's height.
    const QRectF symbol(content.left(), content.center().y() - side / 2.0, side, side);
    symbols::draw(painter, m_cache, m_look.symbol, symbol, m_look.color);
    if (!m_look.title.isEmpty()) {
        painter.setFont(m_look.font);
        painter.setPen(m_look.color);
        painter.drawText(
            QRectF(symbol.right() + m_look.spacing, content.top(), content.width(), content.height()),
            Qt::AlignLeft | Qt::AlignVCenter, m_look.title);
    }
    // The ring is drawn around the whole content, symbol and title together, with a 6-point corner
    // radius.
    if (focusring::shows(*this)) {
        focusring::draw(painter, content, symbolRingRadius);
    }
}

} // namespace vocalyte
