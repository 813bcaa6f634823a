/*
 * Paints the two-line caption beside the turn's overall score in large glowing blue figures, both
 * centred on the row's middle. The constructor measures the caption and the figures once to size
 * the widget, and drawContents measures them again to place each piece within rowRect. The figures
 * sit one spacing of 44 to the right of the caption's measured width.
 */
#include "ui/screens/result/ScoreHeader.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

constexpr qreal scoreHeaderSpacing = 44.0;

QFont captionFont() {
    return fonts::face(u"Orbitron-Bold", 54.0);
}

QFont scoreFont() {
    return fonts::face(u"Orbitron-Black", 150.0);
}

} // namespace

const QString ScoreHeader::caption = QStringLiteral("Your\nScore...");

ScoreHeader::ScoreHeader(qint64 overall, RenderCache& cache, QWidget* parent)
    : PaintedPiece(parent)
    , m_cache(cache)
    , m_overall(overall) {
    const QSizeF text = captionSize();
    const QSizeF score = scoreSize();
    // Width is caption plus 44 plus figures, height the taller of the two, each rounded up and
    // then widened by 20 on each side: a caption 200 wide and figures 180 wide give 424 + 40 =
    // 464.
    resize(static_cast<int>(std::ceil(text.width() + scoreHeaderSpacing + score.width())) + 2 * glowMargin,
           static_cast<int>(std::ceil(std::max(text.height(), score.height()))) + 2 * glowMargin);
    setAccessibleName(QStringLiteral("Your Score %1").arg(m_overall));
}

QSizeF ScoreHeader::captionSize() const {
    // The very large box lets boundingRect measure both lines that the caption's newline makes,
    // without the box constraining the measurement.
    return QFontMetricsF(captionFont())
        .boundingRect(QRectF(0, 0, 10000, 10000), Qt::AlignLeft, caption)
        .size();
}

QSizeF ScoreHeader::scoreSize() const {
    const QFontMetricsF metrics(scoreFont());
    return {metrics.horizontalAdvance(QString::number(m_overall)), metrics.height()};
}

QRectF ScoreHeader::rowRect() const {
    return QRectF(rect()).adjusted(glowMargin, glowMargin, -glowMargin, -glowMargin);
}

void ScoreHeader::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF row = rowRect();
    const QSizeF text = captionSize();
    const QSizeF score = scoreSize();
    painter.setFont(captionFont());
    painter.setPen(Qt::white);
    // One point of slack over the measured width keeps the last glyph from falling outside the
    // box.
    painter.drawText(
        QRectF(row.left(), row.center().y() - text.height() / 2.0, text.width() + 1.0, text.height()),
        Qt::AlignLeft | Qt::AlignVCenter, caption);
    const QRectF figures(row.left() + text.width() + scoreHeaderSpacing,
                         row.center().y() - score.height() / 2.0, score.width() + 1.0, score.height());
    // Two glow layers of the same blue, at radii 4 and 8, are drawn with the figures.
    glow::drawGlowingText(painter, m_cache, figures, Qt::AlignLeft | Qt::AlignVCenter,
                          QString::number(m_overall), scoreFont(), Color::accentBlue(),
                          {{Color::accentBlue(), 4.0, {}}, {Color::accentBlue(), 8.0, {}}});
}

} // namespace vocalyte
