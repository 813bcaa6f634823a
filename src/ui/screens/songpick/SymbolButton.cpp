#include "ui/screens/songpick/SymbolButton.h"

#include "ui/kit/Symbols.h"
#include "ui/screens/songpick/SongPickAccessibility.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vocalyte {

SymbolButton::SymbolButton(Look look, std::function<void()> action, RenderCache& cache, QWidget* parent)
    : ClickableWidget(action, parent)
    , m_cache(cache)
    , m_look(std::move(look))
    , m_interactive(static_cast<bool>(action)) {
    // Before anything that makes Qt look up and keep this widget's accessible element.
    SongPickAccessibility::install();
    setAccessibleName(m_look.title);
    if (!m_interactive) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QSize SymbolButton::sizeHint() const {
    const qreal side = symbols::sideFor(m_look.symbolPoints);
    qreal width = m_look.leadingInset + side;
    qreal height = side;
    if (!m_look.title.isEmpty()) {
        const QFontMetricsF metrics(m_look.font);
        width += m_look.spacing + metrics.horizontalAdvance(m_look.title);
        height = std::max(height, metrics.height());
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void SymbolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const qreal side = symbols::sideFor(m_look.symbolPoints);
    const QRectF symbol(m_look.leadingInset, (height() - side) / 2.0, side, side);
    symbols::draw(painter, m_cache, m_look.symbol, symbol, m_look.color);
    if (!m_look.title.isEmpty()) {
        painter.setFont(m_look.font);
        painter.setPen(m_look.color);
        painter.drawText(QRectF(symbol.right() + m_look.spacing, 0, width(), height()),
                         Qt::AlignLeft | Qt::AlignVCenter, m_look.title);
    }
}

} // namespace vocalyte
