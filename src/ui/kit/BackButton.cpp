#include "ui/kit/BackButton.h"

#include "ui/kit/FocusRing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Symbols.h"

#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

// The symbol at the title-2 size, 12 points of room around it and 8 more outside.
qreal symbolSide() {
    return symbols::sideFor(fonts::textStyleSize(fonts::TextStyle::title2));
}
constexpr qreal padding = 12.0;
constexpr qreal room = padding + 8.0;
constexpr qreal focusRadius = 10.0;
constexpr qreal boldWeight = 1.0;

} // namespace

BackButton::BackButton(std::function<void()> action, RenderCache& cache, QWidget* parent)
    : ClickableWidget(std::move(action), parent)
    , m_cache(cache) {
    setAccessibleName(QStringLiteral("Back"));
}

QSize BackButton::sizeHint() const {
    const int side = static_cast<int>(std::ceil(symbolSide() + 2 * room));
    return {side, side};
}

void BackButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QRectF box(0, 0, symbolSide(), symbolSide());
    box.moveCenter(QRectF(rect()).center());
    // The chevron is semibold; the icon's line is much thinner, so it is drawn widened.
    symbols::drawBold(painter, m_cache, u"chevron.backward", box, Qt::white, boldWeight);
    if (focusring::shows(*this)) {
        focusring::draw(painter, box.adjusted(-padding, -padding, padding, padding), focusRadius);
    }
}

} // namespace vocalyte
