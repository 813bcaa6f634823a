/*
 * Draws the winners title. It measures the wrapped title to size the widget with a glow margin on
 * every side, then paints two blue glows and a white-to-blue vertical fill in the same wrapped
 * layout.
 */
#include "ui/screens/winners/WinnersTitle.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

// Measuring and painting share these flags, so the lines break the same way in both.
constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QFont titleFont() {
    return fonts::face(u"Poppins-Black", 60.0);
}

// The huge height leaves only the 460 width to force line breaks.
QSizeF wrappedSize() {
    return QFontMetricsF(titleFont())
        .boundingRect(QRectF(0, 0, WinnersTitle::widest, 100000), flags, WinnersTitle::title)
        .size();
}

} // namespace

const QString WinnersTitle::title = QStringLiteral("The Final Winner");

WinnersTitle::WinnersTitle(RenderCache& cache, QWidget* parent)
    : PaintedPiece(parent)
    , m_cache(cache) {
    const QSizeF text = wrappedSize();
    // Rounds the text up and adds the margin on both sides: 431.3 by 150 becomes 464 by 182.
    resize(static_cast<int>(std::ceil(text.width())) + 2 * glowMargin,
           static_cast<int>(std::ceil(text.height())) + 2 * glowMargin);
    setAccessibleName(title);
}

QRectF WinnersTitle::textRect() const {
    return {QPointF(glowMargin, glowMargin), wrappedSize()};
}

void WinnersTitle::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF text = textRect();
    // Laid out in the full 460 so that the lines break as measured.
    const QRectF layout(text.left(), text.top(), widest, text.height());
    const QFont font = titleFont();
    // The glows go first so the gradient fill paints over them.
    for (qreal radius : {4.0, 8.0}) {
        glow::drawTextGlow(painter, m_cache, layout, flags, title, font, {Color::accentBlue(), radius, {}});
    }
    QLinearGradient fill(text.topLeft(), text.bottomLeft());
    fill.setColorAt(0.0, Qt::white);
    fill.setColorAt(1.0, Color::accentBlue());
    painter.setFont(font);
    painter.setPen(QPen(QBrush(fill), 1.0));
    painter.drawText(layout, flags, title);
}

} // namespace vocalyte
