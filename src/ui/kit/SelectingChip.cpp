/*
 * Paints a capsule outline in accent blue with the chip text inside it. Two blurred glows of the
 * same outline and text sit behind it, inside a fixed margin that leaves them room. drawContents
 * does all the painting, and paintEvent replays it through the widget's picture cache. The glows
 * go through the shared render cache under a key built from the label, so chips with the same text
 * share their glow work.
 */
#include "ui/kit/SelectingChip.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

QFont chipFont() {
    return fonts::face(u"Poppins-Bold", 12.0);
}

} // namespace

SelectingChip::SelectingChip(QString subject, RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_subject(std::move(subject)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(text());
}

QString SelectingChip::textFor(const QString& subject) {
    return QStringLiteral("\u2022 ") + subject + QStringLiteral(" SELECTING");
}

QRectF SelectingChip::chipRect() const {
    return QRectF(rect()).adjusted(margin, margin, -margin, -margin);
}

// The capsule is the text advance plus 28 wide and the font height plus 10 high, with the margin
// of 14 added on every side. A text 100 wide gives a capsule 128 wide and a widget 156 wide,
// rounded up.
QSize SelectingChip::sizeHint() const {
    const QFontMetricsF metrics(chipFont());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 28.0)) + 2 * margin,
            static_cast<int>(std::ceil(metrics.height() + 10.0)) + 2 * margin};
}

void SelectingChip::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF chip = chipRect();
    // The outline is inset by half its 1.5 pen width, so the stroke stays inside the chip's
    // rectangle instead of straddling its edge.
    const QPainterPath outline = shapes::capsule(chip.adjusted(0.75, 0.75, -0.75, -0.75));
    const QFont font = chipFont();
    const QString label = text();
    auto paintChip = [&](QPainter& target, const QColor& color) {
        target.strokePath(outline, QPen(color, 1.5));
        target.setFont(font);
        target.setPen(color);
        target.drawText(chip, Qt::AlignCenter, label);
    };
    // Two glows of the whole chip, radius 4 and 8, then the chip itself.
    const QString key = QStringLiteral("selecting-chip:") + label;
    // Both glows are drawn before the crisp chip. The shadow call receives the chip's shape
    // painted in black, and the colour it is given is the accent blue.
    for (qreal radius : {4.0, 8.0}) {
        glow::drawShadow(painter, m_cache, key, chip, {Color::accentBlue(), radius, {}},
                         [&](QPainter& content) { paintChip(content, Qt::black); });
    }
    // The sharp outline and text are painted last, on top of both glows.
    paintChip(painter, Color::accentBlue());
}

void SelectingChip::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The subject never changes: one picture serves for good.
    m_picture.draw(
        painter, size(), 0, [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

} // namespace vocalyte
