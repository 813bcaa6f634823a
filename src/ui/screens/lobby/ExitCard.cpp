/*
 * Paints the exit confirmation's card and sizes it. layOut derives the card's width and height
 * from its content and the buttons row it is given, then resizes the widget with shadowMargin on
 * each side; cardRect and buttonsRow are read back from that size. buttonsRow depends on the
 * height stored by layOut, so it is meaningful only after layOut has run. drawContents paints
 * shadow, fill, outline, the glowing sign, the heading and the message, top to bottom.
 */
#include "ui/screens/lobby/ExitCard.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

constexpr qreal padding = 36.0;
constexpr qreal exitCardSpacing = 22.0;
constexpr qreal cornerRadius = 26.0;

QFont headingFont() {
    return fonts::face(u"Orbitron-Bold", 22.0);
}

QFont messageFont() {
    return fonts::face(u"Poppins-Bold", 13.0);
}

qreal signSide() {
    return symbols::sideFor(34.0);
}

// Room for exactly two lines, matching the two lines of the message.
qreal messageHeight() {
    return QFontMetricsF(messageFont()).lineSpacing() * 2.0;
}

// Heading, an 8 gap, then the message; drawContents walks down by the same amounts.
qreal textBlockHeight() {
    return QFontMetricsF(headingFont()).height() + 8.0 + messageHeight();
}

} // namespace

const QString ExitCard::heading = QStringLiteral("Exit the battle?");
const QString ExitCard::message =
    QStringLiteral("You'll head back to the home screen and this game's\nprogress and scores will be lost.");

ExitCard::ExitCard(RenderCache& cache, QWidget* parent)
    : PaintedPiece(parent)
    , m_cache(cache) {}

void ExitCard::layOut(qreal room, qreal buttonsWidth, qreal buttonsHeight) {
    // Kept for buttonsRow, which places the row from the card's bottom.
    m_buttonsHeight = buttonsHeight;
    const QFontMetricsF messageMetrics(messageFont());
    // Content width is the widest of the sign, the heading, the buttons row and each message line.
    qreal content =
        std::max({signSide(), QFontMetricsF(headingFont()).horizontalAdvance(heading), buttonsWidth});
    for (const QString& line : message.split(u'\n')) {
        content = std::max(content, messageMetrics.horizontalAdvance(line));
    }
    // The room is capped at widest, but the content always wins. Example: content 300 needs 372;
    // room 600 gives 440, room 300 gives 372, wider than the room.
    const qreal width = std::max(std::min(widest, room), content + 2 * padding);
    // Padding, sign, spacing, heading and message, spacing, buttons row, padding.
    const qreal height =
        2 * padding + signSide() + exitCardSpacing + textBlockHeight() + exitCardSpacing + buttonsHeight;
    // Rounded up so a fractional card is never cropped, plus the shadow margin on both sides.
    resize(static_cast<int>(std::ceil(width)) + 2 * shadowMargin,
           static_cast<int>(std::ceil(height)) + 2 * shadowMargin);
    refresh();
}

QRectF ExitCard::cardRect() const {
    return QRectF(rect()).adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
}

QRectF ExitCard::buttonsRow() const {
    // The row sits at the bottom of the padded content area, spanning its full width.
    const QRectF card = cardRect();
    return {card.left() + padding, card.bottom() - padding - m_buttonsHeight, card.width() - 2 * padding,
            m_buttonsHeight};
}

void ExitCard::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF card = cardRect();
    const QPainterPath shape = shapes::continuousRoundedRect(card, cornerRadius);
    // Drawn before the fill so the shadow lies under the card.
    glow::drawShadow(painter, m_cache, shape, {Color::withOpacity(Qt::black, 0.5), 24.0, {}});
    painter.fillPath(shape, Color::withOpacity(Color::spaceNavy(), 0.98));
    // Inset by half the 1.5 pen width so the outline stays inside the card's shape.
    painter.strokePath(shapes::continuousRoundedRect(card.adjusted(0.75, 0.75, -0.75, -0.75), cornerRadius),
                       QPen(Color::withOpacity(Color::yellow(), 0.4), 1.5));

    const QRectF content = card.adjusted(padding, padding, -padding, -padding);
    const QRectF sign(content.center().x() - signSide() / 2.0, content.top(), signSide(), signSide());
    const QString warning = QStringLiteral("exclamationmark.triangle.fill");
    // Two yellow glows, radius 4 and 8; each pass paints the warning symbol as the shape the glow
    // is made from, before the symbol itself is drawn over them.
    for (qreal radius : {4.0, 8.0}) {
        glow::drawShadow(
            painter, m_cache, QStringLiteral("exit-sign"), sign, {Color::yellow(), radius, {}},
            [&](QPainter& outline) { symbols::draw(outline, m_cache, warning, sign, Qt::black); });
    }
    symbols::draw(painter, m_cache, warning, sign, Color::yellow());

    // Walks down from the sign by the same spacing, heading height and 8 gap that layOut sized
    // for.
    qreal y = sign.bottom() + exitCardSpacing;
    const qreal headingHeight = QFontMetricsF(headingFont()).height();
    painter.setFont(headingFont());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(content.left(), y, content.width(), headingHeight), Qt::AlignCenter, heading);
    y += headingHeight + 8.0;
    painter.setFont(messageFont());
    painter.setPen(Color::withOpacity(Qt::white, 0.6));
    // The embedded line break splits the message into its two centred lines.
    painter.drawText(QRectF(content.left(), y, content.width(), messageHeight()),
                     Qt::AlignHCenter | Qt::AlignTop, message);
}

} // namespace vocalyte
