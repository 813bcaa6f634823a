/*
 * Sizes and paints the next-up countdown card in one of two modes, chosen by whether a next player
 * is present. setSecondsRemaining is the single point that changes the count: it recomputes the
 * card size, resizes the widget to the card plus a 30-pixel glow margin on every side, updates the
 * accessible name and repaints. cardSize and boxSize must use the same insets and gaps that
 * drawNextSinger and drawFinalResults draw with, or the text overflows or leaves gaps.
 */
#include "ui/screens/result/NextUpCard.h"

#include "ui/kit/AvatarImage.h"
#include "ui/kit/FocusRing.h"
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

constexpr qreal nextUpCornerRadius = 22.0;
constexpr qreal avatarSize = 56.0;
// Names wider than this are cut with an ellipsis.
constexpr qreal longestName = 240.0;

QFont nameFont() {
    return fonts::face(u"Poppins-Bold", 12.0);
}

QFont countdownFont(bool final) {
    return fonts::face(u"Poppins-Bold", final ? 20.0 : 22.0);
}

qreal trophySide() {
    return symbols::sideFor(20.0);
}

QSizeF namePillSize(const QString& name) {
    const QFontMetricsF metrics(nameFont());
    // Adds 12 pixels of padding on each side horizontally and 4 vertically.
    return {metrics.horizontalAdvance(name) + 2 * 12.0, metrics.height() + 2 * 4.0};
}

} // namespace

NextUpCard::NextUpCard(std::optional<Player> next, int secondsRemaining, RenderCache& cache, QWidget* parent)
    : PaintedPiece(parent)
    , m_cache(cache)
    , m_next(std::move(next))
    , m_secondsRemaining(secondsRemaining) {
    // Runs once so the widget has its size and accessible name from the start.
    setSecondsRemaining(secondsRemaining);
}

void NextUpCard::setSecondsRemaining(int seconds) {
    m_secondsRemaining = seconds;
    const QSizeF card = cardSize();
    // For example, a 300.4 × 120.2 card becomes a 361 × 181 widget: the size is rounded up, then
    // 60 is added.
    resize(static_cast<int>(std::ceil(card.width())) + 2 * glowMargin,
           static_cast<int>(std::ceil(card.height())) + 2 * glowMargin);
    setAccessibleName(text());
    refresh();
}

void NextUpCard::setFocusRingShown(bool shown) {
    if (shown != m_focusRingShown) {
        m_focusRingShown = shown;
        refresh();
    }
}

QString NextUpCard::text() const {
    // Pads to at least two digits: 5 shows as "05", while 120 stays "120".
    const QString count = QStringLiteral("%1").arg(m_secondsRemaining, 2, 10, QLatin1Char('0'));
    return m_next ? QStringLiteral("Next Up in %1\u2026").arg(count)
                  : QStringLiteral("Final results in %1\u2026").arg(count);
}

QString NextUpCard::shownName() const {
    // Empty on the final card, where no name is drawn.
    return QFontMetricsF(nameFont())
        .elidedText(m_next ? m_next->displayName() : QString(), Qt::ElideRight, longestName);
}

QSizeF NextUpCard::boxSize() const {
    const QSizeF pill = namePillSize(shownName());
    // Width is the wider of the 56-pixel avatar and the pill, plus 24; height is 56 + 8 + the
    // pill's height + 24.
    return {std::max(avatarSize, pill.width()) + 2 * 12.0, avatarSize + 8.0 + pill.height() + 2 * 12.0};
}

QSizeF NextUpCard::cardSize() const {
    const QFontMetricsF metrics(countdownFont(!m_next));
    const qreal textWidth = metrics.horizontalAdvance(text());
    if (m_next) {
        const QSizeF box = boxSize();
        // 16 pixels of padding around, an 18-pixel gap after the box and 8 pixels after the text,
        // matching drawNextSinger.
        return {box.width() + 18.0 + textWidth + 8.0 + 2 * 16.0,
                std::max(box.height(), metrics.height()) + 2 * 16.0};
    }
    // The final card uses 20 pixels of padding and a 12-pixel gap after the trophy, matching
    // drawFinalResults.
    return {trophySide() + 12.0 + textWidth + 2 * 20.0, std::max(trophySide(), metrics.height()) + 2 * 20.0};
}

QRectF NextUpCard::cardRect() const {
    return QRectF(rect()).adjusted(glowMargin, glowMargin, -glowMargin, -glowMargin);
}

void NextUpCard::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF card = cardRect();
    if (m_next) {
        drawNextSinger(painter, card);
    } else {
        drawFinalResults(painter, card);
    }
    if (m_focusRingShown) {
        focusring::draw(painter, card, nextUpCornerRadius);
    }
}

void NextUpCard::drawNextSinger(QPainter& painter, const QRectF& card) const {
    const QPainterPath shape = shapes::continuousRoundedRect(card, nextUpCornerRadius);
    glow::drawShadow(painter, m_cache, shape, {Color::withOpacity(Color::accentBlue(), 0.5), 14.0, {}});
    painter.fillPath(shape, Color::withOpacity(Qt::black, 0.4));
    painter.strokePath(shapes::continuousRoundedRect(card.adjusted(1, 1, -1, -1), nextUpCornerRadius),
                       QPen(Color::withOpacity(Color::accentBlue(), 0.7), 2.0));

    // The same 16-pixel inset cardSize allowed for.
    const QRectF content = card.adjusted(16, 16, -16, -16);
    const QSizeF boxSize = this->boxSize();
    // The box is centred vertically, because the countdown text can be taller than it.
    const QRectF box(content.left(), content.center().y() - boxSize.height() / 2.0, boxSize.width(),
                     boxSize.height());
    painter.fillPath(shapes::continuousRoundedRect(box, 18.0), Color::accentCyan());
    const QRectF inner = box.adjusted(12, 12, -12, -12);
    AvatarImage::paint(painter, m_cache,
                       QRectF(inner.center().x() - avatarSize / 2.0, inner.top(), avatarSize, avatarSize),
                       m_next->avatar, 0.5);
    const QString name = shownName();
    const QSizeF pillSize = namePillSize(name);
    // The pill sits 8 pixels below the avatar, as boxSize counted.
    const QRectF pill(inner.center().x() - pillSize.width() / 2.0, inner.top() + avatarSize + 8.0,
                      pillSize.width(), pillSize.height());
    painter.strokePath(shapes::capsule(pill.adjusted(0.6, 0.6, -0.6, -0.6)), QPen(Color::inkBlue(), 1.2));
    painter.setFont(nameFont());
    painter.setPen(Color::inkBlue());
    painter.drawText(pill, Qt::AlignCenter | Qt::TextSingleLine, name);

    const QRectF words(box.right() + 18.0, content.top(), content.right() - 8.0 - box.right() - 18.0,
                       content.height());
    // Two glow passes, at radius 4 and 8, give a soft halo around the white text.
    glow::drawGlowingText(painter, m_cache, words, Qt::AlignLeft | Qt::AlignVCenter, text(),
                          countdownFont(false), Qt::white,
                          {{Color::accentBlue(), 4.0, {}}, {Color::accentBlue(), 8.0, {}}});
}

void NextUpCard::drawFinalResults(QPainter& painter, const QRectF& card) const {
    const QPainterPath shape = shapes::continuousRoundedRect(card, nextUpCornerRadius);
    painter.fillPath(shape, Color::withOpacity(Qt::black, 0.4));
    painter.strokePath(shapes::continuousRoundedRect(card.adjusted(1, 1, -1, -1), nextUpCornerRadius),
                       QPen(Color::withOpacity(Color::yellow(), 0.6), 2.0));

    const QRectF content = card.adjusted(20, 20, -20, -20);
    const QRectF trophy(content.left(), content.center().y() - trophySide() / 2.0, trophySide(),
                        trophySide());
    const QRectF words(trophy.right() + 12.0, content.top(), content.right() - trophy.right() - 12.0 + 1.0,
                       content.height());
    const QFont font = countdownFont(true);
    const QString shown = text();
    // Both glows are of the whole row, trophy and words.
    auto paintRow = [&](QPainter& target, const QColor& color) {
        symbols::draw(target, m_cache, u"trophy.fill", trophy, color);
        target.setFont(font);
        target.setPen(color);
        target.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, shown);
    };
    // The key includes the shown text, so each new count gets its own cached glow.
    const QString key = QStringLiteral("final-results:") + shown;
    for (qreal radius : {4.0, 8.0}) {
        // The row is drawn in black only as the glow's outline; the glow itself takes the yellow
        // of the shadow.
        glow::drawShadow(painter, m_cache, key, content, {Color::yellow(), radius, {}},
                         [&](QPainter& target) { paintRow(target, Qt::black); });
    }
    // The sharp trophy and text are painted over both glows.
    symbols::draw(painter, m_cache, u"trophy.fill", trophy, Color::yellow());
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace vocalyte
