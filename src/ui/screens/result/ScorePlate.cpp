/*
 * Paints one component score on a slanted plate: a blue shadow, a light gradient running from left
 * to right, and one padded row with the label left-aligned and the figure right-aligned. The
 * plate's width is fixed and its height comes from the taller of the two fonts, so all plates with
 * these fonts share one size. The widget adds glowMargin on every side, and plateRect gives the
 * plate's place within it.
 */
#include "ui/screens/result/ScorePlate.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/screens/result/SkewedBarShape.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

QFont labelFont() {
    return fonts::face(u"Poppins-Bold", 18.0);
}

QFont valueFont() {
    return fonts::face(u"Orbitron-Bold", 20.0);
}

} // namespace

qreal ScorePlate::plateHeight() {
    // The taller font's line plus 18 above and 18 below, the same 18 that the text row is inset by
    // vertically in drawContents.
    return std::max(QFontMetricsF(labelFont()).height(), QFontMetricsF(valueFont()).height()) + 2 * 18.0;
}

ScorePlate::ScorePlate(QString label, qint64 value, RenderCache& cache, QWidget* parent)
    : PaintedPiece(parent)
    , m_cache(cache)
    , m_label(std::move(label))
    , m_value(value) {
    // Rounding the height up keeps a fractional font height from clipping the plate's bottom edge.
    resize(static_cast<int>(plateWidth) + 2 * glowMargin,
           static_cast<int>(std::ceil(plateHeight())) + 2 * glowMargin);
    setAccessibleName(QStringLiteral("%1 %2").arg(m_label).arg(m_value));
}

QRectF ScorePlate::plateRect() const {
    return {glowMargin, glowMargin, plateWidth, plateHeight()};
}

void ScorePlate::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF plate = plateRect();
    const QPainterPath shape = SkewedBarShape{18.0}.path(plate);
    glow::drawShadow(painter, m_cache, shape, {Color::withOpacity(Color::accentBlue(), 0.55), 10.0, {}});
    QLinearGradient fill(plate.topLeft(), plate.topRight());
    fill.setColorAt(0.0, QColor::fromRgbF(0.91f, 0.93f, 1.0f));
    fill.setColorAt(1.0, QColor::fromRgbF(0.82f, 0.86f, 1.0f));
    painter.fillPath(shape, fill);

    // The 34 horizontal inset clears the plate's 18 of slant at each end, so neither text reaches
    // a sloped edge.
    const QRectF row = plate.adjusted(34.0, 18.0, -34.0, -18.0);
    painter.setPen(Color::inkBlue());
    painter.setFont(labelFont());
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, m_label);
    painter.setFont(valueFont());
    painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, QString::number(m_value));
}

} // namespace vocalyte
