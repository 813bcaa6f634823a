/*
 * Draws one line of text in a fixed font and colour over two accent-blue glows. sizeHint measures
 * the text and adds `margin` on every side for the glow. setText keeps the accessible name, the
 * layout size and the painting in step.
 */
#include "ui/screens/songpick/GlowText.h"

#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vocalyte {

GlowText::GlowText(QString text, QFont font, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_font(std::move(font))
    , m_color(std::move(color)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(m_text);
}

void GlowText::setText(const QString& text) {
    // Equal text returns early, so nothing is laid out or repainted again.
    if (text == m_text) {
        return;
    }
    m_text = text;
    setAccessibleName(m_text);
    updateGeometry();
    update();
}

QSize GlowText::sizeHint() const {
    const QFontMetricsF metrics(m_font);
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))) + 2 * margin,
            static_cast<int>(std::ceil(metrics.height())) + 2 * margin};
}

void GlowText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF line = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    constexpr int flags = Qt::AlignLeft | Qt::AlignVCenter;
    // Both glows are painted first, radius 4 then 8, so the crisp text drawn afterwards sits on
    // top of them.
    for (const qreal radius : {4.0, 8.0}) {
        glow::drawTextGlow(painter, line, flags, m_text, m_font, {Color::accentBlue(), radius, {}});
    }
    painter.setFont(m_font);
    painter.setPen(m_color);
    painter.drawText(line, flags, m_text);
}

} // namespace vocalyte
