/*
 * Maps an emotion reading to a symbol and a label, measures the chip and paints it as a dark
 * capsule with a white symbol followed by the label. size and paint share the same constants and
 * labelFont, so a frame sized from size() holds exactly what paint draws.
 */
#include "ui/screens/performance/EmotionChip.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vocalyte::performance {

namespace {

constexpr qreal symbolSize = 10.0;
constexpr qreal labelSize = 9.0;
constexpr qreal emotionChipSpacing = 4.0;
constexpr qreal emotionChipHorizontalPadding = 8.0;
constexpr qreal verticalPadding = 4.0;

QFont labelFont() {
    return fonts::face(u"Poppins-Bold", labelSize);
}

} // namespace

EmotionChip EmotionChip::forReading(const EmotionReading& reading) {
    // Checked before the switch, so without a face the dominant emotion is ignored.
    if (!reading.faceDetected) {
        return {QStringLiteral("eye.slash"), QStringLiteral("No face")};
    }
    switch (reading.dominant) {
    case Emotion::happy:
        return {QStringLiteral("face.smiling.inverse"), QStringLiteral("Happy")};
    case Emotion::sad:
        return {QStringLiteral("cloud.rain.fill"), QStringLiteral("Sad")};
    case Emotion::energetic:
        return {QStringLiteral("bolt.fill"), QStringLiteral("Energetic")};
    case Emotion::neutral:
        // Falls through to the shared return below, which also serves any enum value that the
        // switch does not list.
        break;
    }
    return {QStringLiteral("face.dashed"), QStringLiteral("Neutral")};
}

// Width is the symbol side, plus 4 of spacing, plus the label's advance, plus 8 of padding on each
// side. Height is the taller of symbol and text, plus 4 above and below. For example, a side of 12
// and a label 30 wide give 12 + 4 + 30 + 16 = 62.
QSizeF EmotionChip::size() const {
    const QFontMetricsF metrics(labelFont());
    const qreal side = symbols::sideFor(symbolSize);
    return {side + emotionChipSpacing + metrics.horizontalAdvance(label) + 2 * emotionChipHorizontalPadding,
            std::max(side, metrics.height()) + 2 * verticalPadding};
}

void EmotionChip::paint(QPainter& painter, RenderCache& cache, const QRectF& frame) const {
    // Save and restore keep the render hints, font and pen from leaking into the caller's painter.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.fillPath(shapes::capsule(frame), Color::withOpacity(Qt::black, 0.6));
    const qreal side = symbols::sideFor(symbolSize);
    const qreal left = frame.left() + emotionChipHorizontalPadding;
    symbols::draw(painter, cache, symbol, QRectF(left, frame.center().y() - side / 2.0, side, side),
                  Qt::white);
    painter.setFont(labelFont());
    painter.setPen(Qt::white);
    // The label box starts after the symbol and spacing and runs to the frame's right edge; the
    // text is left-aligned and vertically centred in the frame.
    painter.drawText(QRectF(left + side + emotionChipSpacing, frame.top(),
                            frame.right() - left - side - emotionChipSpacing, frame.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    painter.restore();
}

} // namespace vocalyte::performance
