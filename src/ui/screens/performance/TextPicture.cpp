/*
 * Wraps text to a width with QTextLayout, caps the line count by eliding the last allowed line,
 * then renders the centred lines once into a premultiplied ARGB image at the given device pixel
 * ratio. The picture is as wide as the widest line, capped at the width, and as tall as one line
 * plus one line spacing for each further line.
 */
#include "ui/screens/performance/TextPicture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vocalyte::performance {

QStringList TextPicture::wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines) {
    QTextLayout layout(text, font);
    QTextOption option;
    // Words longer than the width break mid-word instead of overflowing.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const QString piece = text.mid(line.textStart(), line.textLength());
        // With maxLines 2 the second line is the last; maxLines 0 or less never matches, so every
        // line is kept.
        if (lines.size() == maxLines - 1) {
            // The last allowed line takes the rest, shortened with an ellipsis when it does not fit.
            const QString rest = text.mid(line.textStart()).trimmed();
            const QString lineText = piece.trimmed();
            // When the rest equals this line, nothing was cut and no ellipsis is added; otherwise
            // the whole rest is elided into the width.
            lines.append(rest == lineText ? lineText
                                          : QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(piece.trimmed());
    }
    layout.endLayout();
    return lines;
}

TextPicture::TextPicture(const QString& text, const QFont& font, const QColor& color, qreal width,
                         int maxLines, qreal pixelRatio)
    : m_lines(wrappedLines(text, font, width, maxLines)) {
    const QFontMetricsF metrics(font);
    qreal widest = 0.0;
    for (const QString& line : m_lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // At least one line's height is counted; e.g. three lines of height 20 and spacing 24 give 20
    // + 2 × 24 = 68.
    const auto count = static_cast<qreal>(std::max<qsizetype>(m_lines.size(), 1));
    m_size = QSizeF(std::ceil(std::min(widest, width)),
                    std::ceil(metrics.height() + (count - 1) * metrics.lineSpacing()));
    // A zero width or height, as for empty text, leaves the image null, which isNull reports.
    if (m_size.isEmpty()) {
        return;
    }
    // Pixels are points times the ratio, rounded up; e.g. 101 × 68 at ratio 2 gives 202 × 136.
    m_image = QImage(QSize(static_cast<int>(std::ceil(m_size.width() * pixelRatio)),
                           static_cast<int>(std::ceil(m_size.height() * pixelRatio))),
                     QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(pixelRatio);
    // The image is filled transparent first, since a new QImage's pixels are uninitialised.
    m_image.fill(Qt::transparent);
    QPainter painter(&m_image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(color);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QRectF row(0, static_cast<qreal>(i) * metrics.lineSpacing(), m_size.width(), metrics.height());
        painter.drawText(row, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, m_lines[i]);
    }
}

} // namespace vocalyte::performance
