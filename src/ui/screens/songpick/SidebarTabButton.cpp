/*
 * Draws one sidebar tab: a faint rounded highlight while selected, a symbol centred in a fixed
 * 20-point column, the title after it, and the focus ring while it shows. Painting goes through a
 * picture cache keyed on the selection and on whether the ring shows, so the contents are drawn
 * again only when that look changes. The horizontal layout is shared by sizeHint and drawContents:
 * a 12-point inset, the symbol column, a 12-point gap, the title, then 12 points on the right.
 */
#include "ui/screens/songpick/SidebarTabButton.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"
#include "ui/screens/songpick/SongPickAccessibility.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

constexpr qreal tabCornerRadius = 8.0;
constexpr qreal symbolColumn = 20.0;
constexpr qreal tabSymbolPoints = 14.0;

QFont tabFont() {
    return fonts::face(u"Orbitron-Bold", 12.0);
}

} // namespace

SidebarTabButton::SidebarTabButton(QString symbol, QString title, std::function<void()> action,
                                   RenderCache& cache, QWidget* parent)
    : ClickableWidget(std::move(action), parent)
    , m_cache(cache)
    , m_symbol(std::move(symbol))
    , m_title(std::move(title)) {
    // Before anything that makes Qt look up and keep this widget's accessible element.
    SongPickAccessibility::install();
    setAccessibleName(m_title);
    // The width stretches to the sidebar's column; the height stays at sizeHint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarTabButton::setSelected(bool selected) {
    // Repaints only on a real change; the selection is part of the picture's key, so the next
    // paint redraws.
    if (selected != m_selected) {
        m_selected = selected;
        update();
    }
}

QSize SidebarTabButton::sizeHint() const {
    const QFontMetricsF metrics(tabFont());
    const qreal content = std::max(metrics.height(), symbols::sideFor(tabSymbolPoints));
    // The 24 is both 12-point insets, so a 100-point title gives ceil(24 + 20 + 12 + 100) = 156,
    // plus the bleed on each side.
    return {static_cast<int>(std::ceil(24.0 + symbolColumn + 12.0 + metrics.horizontalAdvance(m_title))) +
                2 * bleed,
            static_cast<int>(std::ceil(content + 16.0)) + 2 * bleed};
}

QRectF SidebarTabButton::itemRect() const {
    // The item is the widget shrunk by `bleed` on every side; that outer band holds only the focus
    // ring.
    return QRectF(rect()).adjusted(bleed, bleed, -bleed, -bleed);
}

bool SidebarTabButton::hits(const QPointF& position) const {
    // Points in the focus ring's band do not count as on the tab.
    return itemRect().contains(position);
}

void SidebarTabButton::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // When neither the selection nor the ring's visibility changed, the picture drawn before is
    // reused for the exposed area.
    m_picture.draw(
        painter, size(), qHashMulti(0, m_selected, focusring::shows(*this)),
        [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

void SidebarTabButton::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF whole = itemRect();
    if (m_selected) {
        painter.fillPath(shapes::continuousRoundedRect(whole, tabCornerRadius),
                         Color::withOpacity(Qt::white, 0.08));
    }
    const QColor dimmed = Color::withOpacity(Qt::white, 0.6);
    const qreal side = symbols::sideFor(tabSymbolPoints);
    // Centres the symbol in its column and on the item's middle: were the side 16, its left edge
    // would sit at 12 + (20 − 16) / 2 = 14 points in.
    const QRectF symbolBox(whole.left() + 12.0 + (symbolColumn - side) / 2.0, whole.center().y() - side / 2.0,
                           side, side);
    symbols::draw(painter, m_cache, m_symbol, symbolBox, m_selected ? Color::accentBlue() : dimmed);
    painter.setFont(tabFont());
    painter.setPen(m_selected ? QColor(Qt::white) : dimmed);
    // The text box leaves 12 points on the right, the second half of the 24 counted in sizeHint.
    painter.drawText(whole.adjusted(12.0 + symbolColumn + 12.0, 0, -12.0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, m_title);
    if (focusring::shows(*this)) {
        focusring::draw(painter, whole, tabCornerRadius);
    }
}

} // namespace vocalyte
