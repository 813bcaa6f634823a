/*
 * Paints the lobby panel from the battle controller each time it is drawn. layOut fixes the
 * widget's size from the width it is given, the buttons row height and the number of singers. The
 * geometry helpers then derive every section from that size, stacked in the same order as layOut's
 * sum: header, divider, singing order, buttons row. drawContents paints the frame, then the header
 * and the rows, and leaves the buttons row empty for the view to fill. Five controller signals
 * rewrite the spoken description and repaint, so picture and screen-reader text come from the same
 * state.
 */
#include "ui/screens/lobby/LobbyPanel.h"

#include "game/BattleController.h"
#include "ui/kit/AvatarBubble.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"
#include "ui/screens/lobby/LobbyCounters.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

// Inset between the panel's edge and its contents on all four sides. layOut, buttonsRow,
// drawContents and singingOrderRect each apply it and must agree.
constexpr qreal lobbyPanelPadding = 28.0;
constexpr qreal sectionSpacing = 22.0;
// A 44-pixel avatar plus 10 above and below, which matches the vertical inset in drawRow: 64 in
// all.
constexpr qreal rowHeight = 44.0 + 2 * 10.0;
constexpr qreal rowSpacing = 8.0;
constexpr qreal lobbyPanelCornerRadius = 28.0;

QFont lobbyPanelTitleFont() {
    return fonts::face(u"Orbitron-Black", 26.0);
}

QFont statLabelFont() {
    return fonts::face(u"Poppins-Bold", 11.0);
}

QFont statValueFont() {
    return fonts::face(u"Orbitron-Bold", 14.0);
}

QFont captionFont() {
    QFont font = fonts::face(u"Poppins-Bold", 12.0);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    return font;
}

QFont statusFont() {
    return fonts::face(u"Poppins-Bold", 10.0);
}

// The cell is as tall as the taller of its two fonts, plus 7 above and 7 below.
qreal statCellHeight() {
    return std::max(QFontMetricsF(statLabelFont()).height(), QFontMetricsF(statValueFont()).height()) +
           2 * 7.0;
}

qreal textWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

// Sets the font and pen on every call because callers switch fonts and colours on the same painter
// between texts.
void drawText(QPainter& painter, const QRectF& box, int flags, const QFont& font, const QColor& color,
              const QString& text) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, flags, text);
}

} // namespace

LobbyPanel::LobbyPanel(BattleController& battle, RenderCache& cache, QWidget* parent)
    : PaintedPiece(parent)
    , m_cache(cache)
    , m_battle(battle) {
    // The same words as the drawn title, so a screen reader names the panel as it reads.
    setAccessibleName(QStringLiteral("BATTLE LOBBY"));
    setAccessibleDescription(spokenContents());
    // The picture is drawn afresh, from the controller, once the change is complete.
    const auto reread = [this] {
        setAccessibleDescription(spokenContents());
        refresh();
    };
    // Each of these changes rewrites the spoken description and then repaints.
    for (auto changed : {&BattleController::playersChanged, &BattleController::orderChanged,
                         &BattleController::turnIndexChanged, &BattleController::currentRoundChanged,
                         &BattleController::roundCountChanged}) {
        connect(&battle, changed, this, reread);
    }
}

// The first line reads, for example, "ROUND 2 / 3, TURN 1 / 4". Places come from slot.id + 1, so
// id 0 reads "1.". An average is added only once a singer has scores, and the status word follows
// last.
QString LobbyPanel::spokenContents() const {
    QStringList lines{
        QStringLiteral("ROUND %1, TURN %2").arg(lobby::roundCounter(m_battle), lobby::turnCounter(m_battle))};
    for (const TurnSlot& slot : m_battle.turnSlots()) {
        QString line = QStringLiteral("%1. %2").arg(slot.id + 1).arg(slot.player.displayName());
        if (!slot.player.scores.empty()) {
            line += QStringLiteral(", average %1").arg(slot.player.averageScore());
        }
        switch (slot.status) {
        case TurnStatus::done:
            line += QStringLiteral(", done");
            break;
        case TurnStatus::singing:
            line += QStringLiteral(", SINGING");
            break;
        case TurnStatus::upcoming:
            line += QStringLiteral(", UP NEXT");
            break;
        }
        lines << line;
    }
    return lines.join(u'\n');
}

// Title line, an 8-pixel gap, then the stat-cell row; drawHeader uses the same 8 when it places
// the cells.
qreal LobbyPanel::headerHeight() const {
    return QFontMetricsF(lobbyPanelTitleFont()).height() + 8.0 + statCellHeight();
}

// With 3 singers the list is 3 × 64 + 2 × 8 = 208, plus the caption and 10. With none there is no
// list, and only the caption and its gap remain.
qreal LobbyPanel::singingOrderHeight() const {
    const auto rows = static_cast<qreal>(m_battle.order().size());
    const qreal list = rows > 0 ? rows * rowHeight + (rows - 1) * rowSpacing : 0.0;
    return QFontMetricsF(captionFont()).height() + 10.0 + list;
}

// Width is capped at widest. The height is every section and gap stacked, including the 1-pixel
// divider and 4 before the buttons, plus the padding top and bottom.
void LobbyPanel::layOut(qreal width, qreal buttonsHeight) {
    m_width = std::min(width, widest);
    m_buttonsHeight = buttonsHeight;
    const qreal content = headerHeight() + sectionSpacing + 1.0 + sectionSpacing + singingOrderHeight() +
                          sectionSpacing + 4.0 + buttonsHeight;
    const qreal height = content + 2 * lobbyPanelPadding;
    // The glow margin is added on each side: a requested width of 600 becomes 560, and the widget
    // becomes 640 wide.
    resize(static_cast<int>(std::ceil(m_width)) + 2 * glowMargin,
           static_cast<int>(std::ceil(height)) + 2 * glowMargin);
    refresh();
}

// Derived from the widget's current size, so it holds the layOut result only after layOut has
// resized the widget.
QRectF LobbyPanel::panelRect() const {
    return QRectF(rect()).adjusted(glowMargin, glowMargin, -glowMargin, -glowMargin);
}

// Sits on the content's bottom edge, inside the padding, across the full content width.
QRectF LobbyPanel::buttonsRow() const {
    const QRectF panel = panelRect();
    return {panel.left() + lobbyPanelPadding, panel.bottom() - lobbyPanelPadding - m_buttonsHeight,
            panel.width() - 2 * lobbyPanelPadding, m_buttonsHeight};
}

// The shadow is painted first so the fill covers it inside the shape and only the glow outside
// shows.
void LobbyPanel::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF panel = panelRect();
    const QPainterPath shape = shapes::continuousRoundedRect(panel, lobbyPanelCornerRadius);
    glow::drawShadow(painter, m_cache, shape, {Color::withOpacity(Color::accentBlue(), 0.35), 24.0, {}});
    painter.fillPath(shape, Color::withOpacity(Color::spaceNavy(), 0.96));
    // Inset by half the 1.5-pixel pen so the whole outline lies inside the panel's edge.
    painter.strokePath(
        shapes::continuousRoundedRect(panel.adjusted(0.75, 0.75, -0.75, -0.75), lobbyPanelCornerRadius),
        QPen(Color::withOpacity(Color::accentBlue(), 0.5), 1.5));

    const QRectF content =
        panel.adjusted(lobbyPanelPadding, lobbyPanelPadding, -lobbyPanelPadding, -lobbyPanelPadding);
    drawHeader(painter, QRectF(content.left(), content.top(), content.width(), headerHeight()));
    // The divider is 1 pixel high and sits one section spacing below the header.
    const qreal divider = content.top() + headerHeight() + sectionSpacing;
    painter.fillRect(QRectF(content.left(), divider, content.width(), 1.0),
                     Color::withOpacity(Qt::white, 0.15));
    drawSingingOrder(painter);
}

QRectF LobbyPanel::singingOrderRect() const {
    const QRectF content =
        panelRect().adjusted(lobbyPanelPadding, lobbyPanelPadding, -lobbyPanelPadding, -lobbyPanelPadding);
    // Repeats layOut's stacking up to the divider's far side. If one changes without the other,
    // the rows drift away from the height the widget was given.
    const qreal top = content.top() + headerHeight() + sectionSpacing + 1.0 + sectionSpacing;
    return {content.left(), top, content.width(), singingOrderHeight()};
}

QRectF LobbyPanel::rowRect(int index) const {
    const QRectF section = singingOrderRect();
    // Skips the caption and its 10-pixel gap, then one row plus spacing per index: index 2 starts
    // 144 below that point.
    const qreal top =
        section.top() + QFontMetricsF(captionFont()).height() + 10.0 + index * (rowHeight + rowSpacing);
    return {section.left(), top, section.width(), rowHeight};
}

void LobbyPanel::drawHeader(QPainter& painter, const QRectF& area) const {
    const QFont title = lobbyPanelTitleFont();
    const qreal titleHeight = QFontMetricsF(title).height();
    // The title fills the header's top line, centred, in white with two accent-blue glow layers.
    glow::drawGlowingText(painter, m_cache, QRectF(area.left(), area.top(), area.width(), titleHeight),
                          Qt::AlignCenter, QStringLiteral("BATTLE LOBBY"), title, Qt::white,
                          {{Color::accentBlue(), 4.0, {}}, {Color::accentBlue(), 8.0, {}}});

    const QString round = lobby::roundCounter(m_battle);
    const QString turn = lobby::turnCounter(m_battle);
    const qreal roundWidth = statCellWidth(QStringLiteral("ROUND"), round);
    const qreal turnWidth = statCellWidth(QStringLiteral("TURN"), turn);
    const qreal top = area.top() + titleHeight + 8.0;
    // The two cells are centred as a pair with 10 between them. Widths of 100 and 80 make the pair
    // 190 wide, so it starts 95 left of centre.
    qreal x = area.center().x() - (roundWidth + 10.0 + turnWidth) / 2.0;
    drawStatCell(painter, QRectF(x, top, roundWidth, statCellHeight()), QStringLiteral("ROUND"), round);
    x += roundWidth + 10.0;
    drawStatCell(painter, QRectF(x, top, turnWidth, statCellHeight()), QStringLiteral("TURN"), turn);
}

qreal LobbyPanel::statCellWidth(const QString& label, const QString& value) const {
    // Label, a 6-pixel gap, value, and 14 of padding on each side; drawStatCell uses the same 14
    // and 6, and the width must stay in step with it.
    return textWidth(statLabelFont(), label) + 6.0 + textWidth(statValueFont(), value) + 2 * 14.0;
}

void LobbyPanel::drawStatCell(QPainter& painter, const QRectF& cell, const QString& label,
                              const QString& value) const {
    painter.fillPath(shapes::capsule(cell), Color::withOpacity(Qt::white, 0.07));
    const qreal labelWidth = textWidth(statLabelFont(), label);
    const QRectF inner = cell.adjusted(14.0, 0, -14.0, 0);
    // One extra pixel over the measured advance, so text set at its exact width still fits its
    // box.
    drawText(painter, QRectF(inner.left(), inner.top(), labelWidth + 1.0, inner.height()),
             Qt::AlignLeft | Qt::AlignVCenter, statLabelFont(), Color::withOpacity(Qt::white, 0.55), label);
    drawText(painter, QRectF(inner.left() + labelWidth + 6.0, inner.top(), inner.width(), inner.height()),
             Qt::AlignLeft | Qt::AlignVCenter, statValueFont(), Color::accentBlue(), value);
}

void LobbyPanel::drawSingingOrder(QPainter& painter) const {
    const QRectF area = singingOrderRect();
    const QFont caption = captionFont();
    drawText(painter, QRectF(area.left(), area.top(), area.width(), QFontMetricsF(caption).height()),
             Qt::AlignLeft | Qt::AlignVCenter, caption, Color::withOpacity(Qt::white, 0.5),
             QStringLiteral("SINGING ORDER"));
    // Rows are drawn in the order turnSlots returns them, and each takes its position from its
    // index.
    const std::vector<TurnSlot> slots = m_battle.turnSlots();
    for (size_t index = 0; index < slots.size(); ++index) {
        drawRow(painter, rowRect(static_cast<int>(index)), slots[index]);
    }
}

void LobbyPanel::drawRow(QPainter& painter, const QRectF& row, const TurnSlot& slot) const {
    // The slot now singing gets a blue fill and outline; every other slot gets a faint white fill.
    const bool singing = slot.status == TurnStatus::singing;
    const QPainterPath background = shapes::continuousRoundedRect(row, 16.0);
    painter.fillPath(background, singing ? Color::withOpacity(Color::accentBlue(), 0.14)
                                         : Color::withOpacity(Qt::white, 0.05));
    if (singing) {
        painter.strokePath(shapes::continuousRoundedRect(row.adjusted(0.75, 0.75, -0.75, -0.75), 16.0),
                           QPen(Color::withOpacity(Color::accentBlue(), 0.7), 1.5));
    }
    // 14 in from the sides and 10 from top and bottom, which leaves the 44-pixel avatar exactly
    // fitting.
    const QRectF inner = row.adjusted(14.0, 10.0, -14.0, -10.0);
    const qreal middle = inner.center().y();

    // Place number, avatar and name from the leading edge.
    const QRectF place(inner.left(), middle - 15.0, 30.0, 30.0);
    // A 30-pixel circle, centred on the row's middle, holds the place number slot.id + 1.
    QPainterPath circle;
    circle.addEllipse(place);
    painter.fillPath(circle, singing ? Color::withOpacity(Color::accentBlue(), 0.9)
                                     : Color::withOpacity(Color::panelBlue(), 0.8));
    drawText(painter, place, Qt::AlignCenter, statValueFont(), Qt::white, QString::number(slot.id + 1));
    // The avatar follows 14 pixels after the circle and is centred on the row's middle.
    const QRectF bubble(place.right() + 14.0, middle - 22.0, 44.0, 44.0);
    AvatarBubble::paint(painter, m_cache, bubble, slot.player.avatar, 0.0);

    // Average and status from the trailing edge.
    qreal right = inner.right();
    const QFont status = statusFont();
    // The trailing marks are laid out from right to left. Each draws flush against `right` and
    // then moves `right` left past itself, so the average lands just before the status mark.
    switch (slot.status) {
    case TurnStatus::done: {
        // The check mark is sized for body text.
        const qreal side = symbols::sideFor(fonts::textStyleSize(fonts::TextStyle::body));
        symbols::draw(painter, m_cache, u"checkmark.circle.fill",
                      QRectF(right - side, middle - side / 2.0, side, side),
                      Color::withOpacity(Color::green(), 0.9));
        right -= side;
        break;
    }
    case TurnStatus::singing: {
        // The chip is the word plus 8 on each side, and the font height plus 3 above and below.
        const qreal width = textWidth(status, QStringLiteral("SINGING")) + 2 * 8.0;
        const qreal height = QFontMetricsF(status).height() + 2 * 3.0;
        const QRectF chip(right - width, middle - height / 2.0, width, height);
        painter.strokePath(shapes::capsule(chip.adjusted(0.5, 0.5, -0.5, -0.5)),
                           QPen(Color::accentBlue(), 1.0));
        drawText(painter, chip, Qt::AlignCenter, status, Color::accentBlue(), QStringLiteral("SINGING"));
        right -= width;
        break;
    }
    case TurnStatus::upcoming: {
        const qreal width = textWidth(status, QStringLiteral("UP NEXT"));
        // The box starts one pixel left of the measured width so that right alignment leaves the
        // text whole.
        drawText(painter, QRectF(right - width - 1.0, inner.top(), width + 1.0, inner.height()),
                 Qt::AlignRight | Qt::AlignVCenter, status, Color::withOpacity(Qt::white, 0.4),
                 QStringLiteral("UP NEXT"));
        right -= width;
        break;
    }
    }
    // Going leftwards: a 10-pixel gap, the average, a 4-pixel gap, then the star. All of it is
    // skipped for a singer without scores.
    if (!slot.player.scores.empty()) {
        const QString average = QString::number(slot.player.averageScore());
        const qreal averageWidth = textWidth(statValueFont(), average);
        const qreal star = symbols::sideFor(10.0);
        right -= 10.0;
        drawText(painter, QRectF(right - averageWidth - 1.0, inner.top(), averageWidth + 1.0, inner.height()),
                 Qt::AlignRight | Qt::AlignVCenter, statValueFont(), Color::accentBlue(), average);
        right -= averageWidth + 4.0;
        symbols::draw(painter, m_cache, u"star.fill", QRectF(right - star, middle - star / 2.0, star, star),
                      Color::accentBlue());
        right -= star;
    }

    const QFont nameFont = fonts::face(u"Poppins-Bold", 16.0);
    const qreal nameLeft = bubble.right() + 14.0;
    // The name runs from 14 past the avatar to 8 before the trailing marks, and is clamped to zero
    // when those marks leave no room.
    const qreal nameWidth = std::max(0.0, right - 8.0 - nameLeft);
    const QString name =
        QFontMetricsF(nameFont).elidedText(slot.player.displayName(), Qt::ElideRight, nameWidth);
    drawText(painter, QRectF(nameLeft, inner.top(), nameWidth + 1.0, inner.height()),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, nameFont, Qt::white, name);
}

} // namespace vocalyte
