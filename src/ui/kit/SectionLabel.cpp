/*
 * Paints a one-line heading in the bold heading face at a fixed size, in white faded to the given
 * opacity, with no background of its own. sizeHint measures the text with the same font that
 * paintEvent draws with, so the hinted box fits the drawn text.
 */
#include "ui/kit/SectionLabel.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vocalyte {

SectionLabel::SectionLabel(QString text, qreal size, qreal opacity, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_size(size)
    , m_opacity(opacity) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(m_text);
}

// Both sides are rounded up so the fractional metrics never cut off the last pixel: an advance of
// 83.2 gives a width of 84.
QSize SectionLabel::sizeHint() const {
    const QFontMetricsF metrics(fonts::face(u"Orbitron-Bold", m_size));
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))),
            static_cast<int>(std::ceil(metrics.height()))};
}

void SectionLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(fonts::face(u"Orbitron-Bold", m_size));
    painter.setPen(Color::withOpacity(Qt::white, m_opacity));
    // The text is left-aligned and vertically centred, so a widget laid out taller than its hint
    // keeps the text in the middle.
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

} // namespace vocalyte
