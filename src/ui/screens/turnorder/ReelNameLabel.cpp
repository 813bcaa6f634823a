/*
 * Draws a white single-line name centred in the label, shrinking the font to fit the label width
 * down to a floor and eliding the text past that. Concealing switches the measured text and the
 * accessible name to a single space and skips drawing.
 */
#include "ui/screens/turnorder/ReelNameLabel.h"

#include "ui/kit/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {
constexpr qreal fontSize = 15.0;
constexpr qreal smallestScale = 0.6;
} // namespace

ReelNameLabel::ReelNameLabel(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ReelNameLabel::setText(const QString& text) {
    // Setting the same text does nothing, not even a repaint.
    if (text == m_text) {
        return;
    }
    m_text = text;
    setAccessibleName(shownText());
    update();
}

void ReelNameLabel::setConcealed(bool concealed) {
    if (concealed == m_concealed) {
        return;
    }
    m_concealed = concealed;
    setAccessibleName(shownText());
    update();
}

QString ReelNameLabel::shownText() const {
    return m_concealed ? QStringLiteral(" ") : m_text;
}

qreal ReelNameLabel::fittedSize() const {
    const qreal natural =
        QFontMetricsF(fonts::face(u"Poppins-Bold", fontSize)).horizontalAdvance(shownText());
    // A name that already fits keeps the full size; the zero check also covers empty text, which
    // would otherwise divide by zero.
    if (natural <= labelWidth || natural <= 0.0) {
        return fontSize;
    }
    // A 160-wide name gives 15 × 128 ÷ 160 = 12; a 400-wide one would give 4.8, which is raised to
    // the floor of 9.
    return std::max(fontSize * smallestScale, fontSize * labelWidth / natural);
}

QSize ReelNameLabel::sizeHint() const {
    // Height comes from the unshrunk font, so the label's hinted height never depends on its text.
    return {static_cast<int>(labelWidth),
            static_cast<int>(std::ceil(QFontMetricsF(fonts::face(u"Poppins-Bold", fontSize)).height()))};
}

void ReelNameLabel::drawContents(QPainter& painter) const {
    if (m_concealed) {
        return;
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Font sizes are whole pixels here; the fitted size is rounded down so the text still fits.
    const QFont font = fonts::face(u"Poppins-Bold", std::floor(fittedSize()));
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Elision works against the widget's actual width with the fitted font, so only names still
    // too wide at the floor size lose their ends.
    const QString shown = QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, width(), Qt::TextSingleLine);
    painter.drawText(QRectF(rect()), Qt::AlignCenter | Qt::TextSingleLine, shown);
}

void ReelNameLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawContents(painter);
}

} // namespace vocalyte
