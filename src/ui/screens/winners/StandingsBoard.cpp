/*
 * Paints the final standings as one scalable piece: a podium of up to three columns, each a
 * medal-edged card (name pill, avatar, score) above a coloured block bearing the place number, and
 * rows for places 4 onwards stacked up from the board's bottom. All geometry is worked out in
 * unscaled board coordinates from the ranked list; setScale() shrinks the board and sizes the
 * widget with a glow margin on every side, and drawContents() applies that margin and scale before
 * drawing. The same list yields a spoken text for accessibility.
 */
#include "ui/screens/winners/StandingsBoard.h"

#include "ui/kit/AvatarImage.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/screens/winners/Standings.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

constexpr qreal columnWidth = 150.0;
constexpr qreal columnSpacing = 12.0;
constexpr qreal rowSpacing = 16.0;
constexpr qreal rowsBottom = 48.0;
constexpr qreal rowsInset = 6.0;
constexpr qreal cardAvatar = 60.0;
constexpr qreal rowAvatar = 42.0;

QFont cardFont() {
    return fonts::face(u"Poppins-Bold", 15.0);
}

QFont placeFont() {
    return fonts::face(u"Orbitron-Black", 68.0);
}

QFont rowNameFont() {
    return fonts::face(u"Poppins-Bold", 18.0);
}

QFont rowTextFont() {
    return fonts::face(u"Poppins-Bold", 16.0);
}

// Matches drawPodiumColumn top to bottom: 16 padding, the name pill (a line plus 6 above and
// below), 10, the 60 avatar, 10, the score line, 16 padding.
qreal cardHeight() {
    const qreal line = QFontMetricsF(cardFont()).height();
    return 16.0 + (line + 2 * 6.0) + 10.0 + cardAvatar + 10.0 + line + 16.0;
}

// The tallest of the avatar and the two text lines, plus 16 above and below; drawRankRow insets
// its content by the same 16.
qreal rowHeight() {
    return std::max(
               {rowAvatar, QFontMetricsF(rowNameFont()).height(), QFontMetricsF(rowTextFont()).height()}) +
           2 * 16.0;
}

QString scoreText(const Player& player) {
    return QStringLiteral("Score ") + QString::number(player.averageScore());
}

// A rectangle whose top corners are rounded (continuous) and whose bottom corners are square.
QPainterPath roundedTop(const QRectF& rect, qreal radius) {
    QPainterPath square;
    square.addRect(rect);
    // Extending the rounded rectangle 2 × radius downward pushes its bottom corners out of the
    // rect, and cutting it back to the rect leaves square bottoms; with radius 22 the shape runs
    // 44 below before the cut.
    return shapes::continuousRoundedRect(rect.adjusted(0, 0, 0, 2 * radius), radius).intersected(square);
}

} // namespace

StandingsBoard::StandingsBoard(std::vector<Player> ranked, RenderCache& cache, QWidget* parent)
    : PaintedPiece(parent)
    , m_cache(cache)
    , m_ranked(std::move(ranked)) {
    setScale(1.0);
    setAccessibleName(QStringLiteral("Standings"));
    setAccessibleDescription(spokenStandings());
}

QString StandingsBoard::spokenStandings() const {
    QStringList places;
    // One line per singer, such as "1. Name, Score 87.5", joined by newlines.
    for (size_t index = 0; index < m_ranked.size(); ++index) {
        places << QStringLiteral("%1. %2, %3")
                      .arg(index + 1)
                      .arg(m_ranked[index].displayName(), scoreText(m_ranked[index]));
    }
    return places.join(u'\n');
}

int StandingsBoard::podiumCount() const {
    // Zero to three columns; with no singers the podium is empty and the board has no height.
    return std::min(3, static_cast<int>(m_ranked.size()));
}

QSizeF StandingsBoard::naturalSize() const {
    qreal height = 0.0;
    // Cards all share one height, so the tallest column is the winner's: card + 12 + 570.
    for (int place = 1; place <= podiumCount(); ++place) {
        height = std::max(height, cardHeight() + columnSpacing + podiumBlockHeight(place));
    }
    const auto rows = static_cast<qreal>(std::max(0, static_cast<int>(m_ranked.size()) - 3));
    // With rows the stack must fit too: for two rows, 48 + 2 row heights + 16.
    if (rows > 0) {
        height = std::max(height, rowsBottom + rows * rowHeight() + (rows - 1) * rowSpacing);
    }
    return {boardWidth, height};
}

void StandingsBoard::setScale(qreal scale) {
    // Capped at 1: the board shrinks to fit but never grows past its natural size.
    m_scale = std::min(1.0, scale);
    const QSizeF board = naturalSize() * m_scale;
    // Rounded up so the scaled board is never cut, then glowMargin added on each side.
    resize(static_cast<int>(std::ceil(board.width())) + 2 * glowMargin,
           static_cast<int>(std::ceil(board.height())) + 2 * glowMargin);
    refresh();
}

QRectF StandingsBoard::boardRect() const {
    return {QPointF(glowMargin, glowMargin), naturalSize() * m_scale};
}

qreal StandingsBoard::columnLeft(int place) const {
    // Second place stands left of the winner, third right of it; only the places held are shown.
    const int columns = podiumCount();
    // With two columns: 2 × 150 + 12 = 312, centred in boardWidth.
    const qreal total = columns * columnWidth + (columns - 1) * columnSpacing;
    const qreal left = (boardWidth - total) / 2.0;
    // Slot 0 holds second place, slot 1 the winner, slot 2 third; a lone winner takes slot 0, the
    // only slot of its centred group.
    const int position = place == 2 ? 0 : place == 1 ? (columns >= 2 ? 1 : 0) : 2;
    return left + position * (columnWidth + columnSpacing);
}

QRectF StandingsBoard::blockRect(int place) const {
    if (place < 1 || place > podiumCount()) {
        return {};
    }
    const qreal height = podiumBlockHeight(place);
    // Blocks stand on the board's bottom edge, so their differing heights form the podium steps.
    return {columnLeft(place), naturalSize().height() - height, columnWidth, height};
}

QRectF StandingsBoard::cardRect(int place) const {
    const QRectF block = blockRect(place);
    if (block.isEmpty()) {
        return {};
    }
    return {block.left(), block.top() - columnSpacing - cardHeight(), columnWidth, cardHeight()};
}

QRectF StandingsBoard::rowRect(int place) const {
    const int rows = static_cast<int>(m_ranked.size()) - 3;
    const int index = place - 4;
    // Only places 4 up to the list's size have rows.
    if (index < 0 || index >= rows) {
        return {};
    }
    // The last row ends 48 above the bottom and each earlier place sits one row height plus 16
    // higher: with five singers place 5 ends at height − 48 and place 4 at height − 48 − (row
    // height + 16).
    const qreal bottom =
        naturalSize().height() - rowsBottom - (rows - 1 - index) * (rowHeight() + rowSpacing);
    return {rowsInset, bottom - rowHeight(), boardWidth - 2 * rowsInset, rowHeight()};
}

QColor StandingsBoard::rowMaterial() {
    return Color::withOpacity(Color::spaceNavy(), 0.7);
}

void StandingsBoard::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // Margin first, then scale, so the margin stays unscaled and every rect above stays in board
    // coordinates.
    painter.translate(glowMargin, glowMargin);
    painter.scale(m_scale, m_scale);
    for (int place = 1; place <= podiumCount(); ++place) {
        drawPodiumColumn(painter, place, m_ranked[static_cast<size_t>(place - 1)]);
    }
    // Rows are drawn after the podium, so they lie over the blocks.
    for (int place = 4; place <= static_cast<int>(m_ranked.size()); ++place) {
        drawRankRow(painter, place, m_ranked[static_cast<size_t>(place - 1)]);
    }
}

void StandingsBoard::drawPodiumColumn(QPainter& painter, int place, const Player& player) const {
    const QColor medal = medalColor(place);
    const QColor text = podiumTextColor(place);
    const QFont font = cardFont();
    const QFontMetricsF metrics(font);

    const QRectF card = cardRect(place);
    const QPainterPath cardShape = shapes::continuousRoundedRect(card, 22.0);
    glow::drawShadow(painter, m_cache, cardShape, {Color::withOpacity(medal, 0.6), 14.0, {}});
    painter.fillPath(cardShape, Color::spaceNavy());
    painter.strokePath(shapes::continuousRoundedRect(card.adjusted(1, 1, -1, -1), 22.0), QPen(medal, 2.0));

    // The name is cut with an ellipsis to the column less 18 each side, and the pill is as wide as
    // what remains plus that padding.
    const QString name = metrics.elidedText(player.displayName(), Qt::ElideRight, columnWidth - 2 * 18.0);
    const qreal pillWidth = metrics.horizontalAdvance(name) + 2 * 18.0;
    const QRectF pill(card.center().x() - pillWidth / 2.0, card.top() + 16.0, pillWidth,
                      metrics.height() + 2 * 6.0);
    painter.fillPath(shapes::capsule(pill), Color::withOpacity(Qt::black, 0.5));
    painter.strokePath(shapes::capsule(pill.adjusted(0.5, 0.5, -0.5, -0.5)),
                       QPen(Color::withOpacity(medal, 0.6), 1.0));
    painter.setFont(font);
    painter.setPen(text);
    painter.drawText(pill, Qt::AlignCenter | Qt::TextSingleLine, name);

    const QRectF avatar(card.center().x() - cardAvatar / 2.0, pill.bottom() + 10.0, cardAvatar, cardAvatar);
    AvatarImage::paint(painter, m_cache, avatar, player.avatar, 0.4);
    painter.setFont(font);
    painter.setPen(text);
    painter.drawText(QRectF(card.left(), avatar.bottom() + 10.0, card.width(), metrics.height()),
                     Qt::AlignCenter, scoreText(player));

    const QRectF block = blockRect(place);
    painter.fillPath(roundedTop(block, 22.0), medal);
    const QFont number = placeFont();
    const QRectF numberBox(block.left(), block.top() + 22.0, block.width(), QFontMetricsF(number).height());
    // The place number is drawn twice: a soft dark glow 2 below, then the white number over it.
    glow::drawTextGlow(painter, m_cache, numberBox.translated(0, 2), Qt::AlignHCenter | Qt::AlignTop,
                       QString::number(place), number, {Color::withOpacity(Qt::black, 0.2), 4.0, {}});
    painter.setFont(number);
    painter.setPen(Qt::white);
    painter.drawText(numberBox, Qt::AlignHCenter | Qt::AlignTop, QString::number(place));
}

void StandingsBoard::drawRankRow(QPainter& painter, int place, const Player& player) const {
    const QRectF row = rowRect(place);
    const QPainterPath shape = shapes::continuousRoundedRect(row, 18.0);
    // A dark translucent fill in place of a blurred material, so the white text reads over the gold and
    // lavender blocks, then the faint white of the row.
    painter.fillPath(shape, rowMaterial());
    painter.fillPath(shape, Color::withOpacity(Qt::white, 0.08));
    painter.strokePath(shapes::continuousRoundedRect(row.adjusted(0.5, 0.5, -0.5, -0.5), 18.0),
                       QPen(Color::withOpacity(Qt::white, 0.25), 1.0));

    const QRectF inner = row.adjusted(24.0, 16.0, -24.0, -16.0);
    const QFont text = rowTextFont();
    painter.setFont(text);
    painter.setPen(Color::withOpacity(Qt::white, 0.85));
    // The place is padded to two digits: 4 reads "04", 12 reads "12".
    painter.drawText(QRectF(inner.left(), inner.top(), 34.0, inner.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1").arg(place, 2, 10, QLatin1Char('0')));
    const QRectF avatar(inner.left() + 34.0 + 18.0, inner.center().y() - rowAvatar / 2.0, rowAvatar,
                        rowAvatar);
    AvatarImage::paint(painter, m_cache, avatar, player.avatar, 0.4);

    const QString score = scoreText(player);
    const qreal scoreWidth = QFontMetricsF(text).horizontalAdvance(score);
    painter.setFont(text);
    painter.setPen(Qt::white);
    // The score goes first, at the right, because its measured width decides the room left for the
    // name; the extra point is slack over that measured advance.
    painter.drawText(QRectF(inner.right() - scoreWidth - 1.0, inner.top(), scoreWidth + 1.0, inner.height()),
                     Qt::AlignRight | Qt::AlignVCenter, score);

    const QFont nameFont = rowNameFont();
    const qreal nameLeft = avatar.right() + 18.0;
    // The name gets the gap between the avatar (plus 18) and the score (less 12), never below
    // zero, and is elided to fit it.
    const qreal nameWidth = std::max(0.0, inner.right() - scoreWidth - 12.0 - nameLeft);
    painter.setFont(nameFont);
    painter.drawText(QRectF(nameLeft, inner.top(), nameWidth + 1.0, inner.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(nameFont).elidedText(player.displayName(), Qt::ElideRight, nameWidth));
}

} // namespace vocalyte
