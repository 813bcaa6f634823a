/*
 * Draws and drives one singer's card. The card paints itself through the picture cache, keyed by
 * look(). Its QLineEdit child is shown only while the card is active, where placeNameField lays it
 * over the name rectangle, and each user edit is passed to setName. Inactive cards draw the name
 * text themselves. Layout runs from bodyRect: discRect centres the disc and name row vertically in
 * the body, and nameRowRect and nameRect follow from it. The event filter repaints the card when
 * its field gains or loses focus, since the card draws the ring for both.
 */
#include "ui/screens/avatars/PlayerSlotCard.h"

#include "ui/kit/AvatarImage.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

constexpr qreal playerSlotCardCornerRadius = 16.0;
constexpr qreal topGap = 12.0;
constexpr qreal itemSpacing = 8.0;
constexpr qreal discSide = 58.0;
constexpr qreal nameRowBottomSpace = 6.0;
constexpr qreal nameRowSpacing = 4.0;
constexpr qreal nameMaxWidth = 80.0;
constexpr qreal pencilSize = 10.0;
constexpr qreal badgeSide = 18.0;
// Negative, so the badge pokes up and left past the body's corner into the bleed.
constexpr qreal badgeShift = -4.0;

QFont nameFont() {
    return fonts::face(u"Poppins-Bold", 13);
}

qreal nameRowHeight() {
    // Rounded up to a whole point so the row and the field get an integral height.
    return std::ceil(QFontMetricsF(nameFont()).height());
}

qreal pencilSide() {
    return symbols::sideFor(pencilSize);
}

QPalette fieldPalette(QPalette palette) {
    // A transparent base lets the card's body show behind the field; no frame is drawn for it.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::PlaceholderText, Color::withOpacity(Qt::white, 0.4));
    palette.setColor(QPalette::Highlight, Color::accentBlue());
    palette.setColor(QPalette::HighlightedText, Color::inkBlue());
    return palette;
}

} // namespace

PlayerSlotCard::PlayerSlotCard(qint64 index, Player player, std::function<void()> onSelect,
                               std::function<void(const QString&)> setName, RenderCache& cache,
                               QWidget* parent)
    : ClickableWidget(std::move(onSelect), parent)
    , m_cache(cache)
    , m_index(index)
    , m_player(std::move(player))
    , m_nameField(new QLineEdit(this)) {
    setFocusPolicy(Qt::TabFocus);
    // Slots are 0-based; slot 0 is announced as "Player 1".
    setAccessibleName(QStringLiteral("Player %1").arg(m_index + 1));
    m_nameField->setFrame(false);
    m_nameField->setAlignment(Qt::AlignCenter);
    m_nameField->setFont(nameFont());
    m_nameField->setPalette(fieldPalette(m_nameField->palette()));
    m_nameField->setAttribute(Qt::WA_TranslucentBackground);
    m_nameField->setPlaceholderText(QStringLiteral("NAME"));
    m_nameField->setAccessibleName(QStringLiteral("Player %1 name").arg(m_index + 1));
    m_nameField->setText(m_player.name);
    // Hidden until setActive(true) shows it.
    m_nameField->hide();
    // The filter catches the field's focus changes, which decide whether the card wears the ring.
    m_nameField->installEventFilter(this);
    // textEdited fires only for user edits, not for setText, so setPlayer refreshing the field
    // does not echo back into setName. A null setName is skipped.
    connect(m_nameField, &QLineEdit::textEdited, this, [setName = std::move(setName)](const QString& text) {
        if (setName) {
            setName(text);
        }
    });
}

void PlayerSlotCard::setPlayer(const Player& player) {
    m_player = player;
    // setText moves the cursor to the end, so it runs only when the stored name differs from what
    // the field already holds.
    if (m_nameField->text() != m_player.name) {
        m_nameField->setText(m_player.name);
    }
    update();
}

void PlayerSlotCard::setActive(bool active) {
    // Unchanged input returns early, so the field is not moved or shown again.
    if (active == m_active) {
        return;
    }
    m_active = active;
    // Placed before showing because nameWidth depends on m_active: the field takes the full 80
    // points while active.
    placeNameField();
    m_nameField->setVisible(active);
    update();
}

QString PlayerSlotCard::nameLabel() const {
    // An empty name shows the "NAME" placeholder; any other name is shown in capitals.
    return m_player.name.isEmpty() ? QStringLiteral("NAME") : m_player.name.toUpper();
}

QRectF PlayerSlotCard::bodyRect() const {
    // The body starts at the bleed, so at the hinted 124 × 132 size it spans 10 to 114 across and
    // 10 to 122 down.
    return {QPointF(bleed, bleed), bodySize};
}

QRectF PlayerSlotCard::discRect() const {
    const QRectF body = bodyRect();
    // The content stack is the top gap, spacing, disc, spacing, name row and bottom space, centred
    // in the body. Example: a 20-point name row makes the content exactly 112, so the offset is 0
    // and the disc top lands at 10 + 12 + 8 = 30.
    const qreal content =
        topGap + itemSpacing + discSide + itemSpacing + nameRowHeight() + nameRowBottomSpace;
    const qreal top = body.top() + (body.height() - content) / 2.0 + topGap + itemSpacing;
    return {body.center().x() - discSide / 2.0, top, discSide, discSide};
}

QRectF PlayerSlotCard::nameRowRect() const {
    const QRectF disc = discRect();
    // The name and pencil are centred together, 8 points below the disc.
    const qreal width = nameWidth() + nameRowSpacing + pencilSide();
    return {bodyRect().center().x() - width / 2.0, disc.bottom() + itemSpacing, width, nameRowHeight()};
}

qreal PlayerSlotCard::nameWidth() const {
    // The active card keeps a fixed width so the field does not resize while typing; an inactive
    // one shrinks to its label, capped at 80 so the pencil stays beside the text.
    if (m_active) {
        return nameMaxWidth;
    }
    return std::min(nameMaxWidth, QFontMetricsF(nameFont()).horizontalAdvance(nameLabel()));
}

QRectF PlayerSlotCard::nameRect() const {
    const QRectF row = nameRowRect();
    return {row.left(), row.top(), nameWidth(), row.height()};
}

QRectF PlayerSlotCard::badgeRect() const {
    const QRectF body = bodyRect();
    // With the body at (10, 10), the badge spans 6 to 24 on each axis.
    return {body.left() + badgeShift, body.top() + badgeShift, badgeSide, badgeSide};
}

QSize PlayerSlotCard::sizeHint() const {
    return bodySize.toSize() + QSize(2 * bleed, 2 * bleed);
}

bool PlayerSlotCard::hits(const QPointF& position) const {
    // The badge pokes out of the body, so it is clickable too.
    return bodyRect().contains(position) || badgeRect().contains(position);
}

void PlayerSlotCard::resizeEvent(QResizeEvent* event) {
    // The field is placed before the base class sees the resize.
    placeNameField();
    ClickableWidget::resizeEvent(event);
}

void PlayerSlotCard::placeNameField() {
    m_nameField->setGeometry(nameRect().toRect());
}

void PlayerSlotCard::paintBody(QPainter& painter) const {
    const QPainterPath shape = shapes::continuousRoundedRect(bodyRect(), playerSlotCardCornerRadius);
    painter.fillPath(shape, Color::withOpacity(Qt::white, m_active ? 0.08 : 0.03));
    QPainterPathStroker stroker;
    stroker.setWidth(1.5);
    // The outline is a filled band 1.5 wide; on the active card the glow uses the same shape.
    const QPainterPath outline = stroker.createStroke(shape);
    if (m_active) {
        glow::drawShadow(painter, m_cache, outline, {Color::accentBlue(), 6.0, {}});
    }
    painter.fillPath(outline, m_active ? Color::accentBlue() : Color::withOpacity(Qt::white, 0.12));
}

void PlayerSlotCard::paintDisc(QPainter& painter) const {
    const QRectF disc = discRect();
    QPainterPath circle;
    circle.addEllipse(disc);
    painter.fillPath(circle, Color::withOpacity(Qt::black, 0.35));
    if (m_active) {
        painter.strokePath(circle, QPen(Color::accentBlue(), 1.5));
    } else {
        // The dashes are made into a shape before painting: a dashed pen would place them anew within
        // each repainted strip, so a partial repaint would shift them.
        QPainterPathStroker dashes;
        dashes.setWidth(1.5);
        // The pattern is in units of the width, so 4 / 1.5 gives 4-point dashes and 4-point gaps.
        dashes.setDashPattern({4.0 / 1.5, 4.0 / 1.5});
        painter.fillPath(dashes.createStroke(circle), Color::withOpacity(Qt::white, 0.2));
    }
    // With an avatar the picture fills most of the 58-point disc; without one a smaller picture is
    // drawn.
    const qreal side = m_player.avatar ? 50.0 : 32.0;
    QRectF picture(0, 0, side, side);
    picture.moveCenter(disc.center());
    AvatarImage::paint(painter, m_cache, picture, m_player.avatar, m_player.avatar ? 0.4 : 0.25);
}

void PlayerSlotCard::paintNameRow(QPainter& painter) const {
    const QRectF name = nameRect();
    // The active card leaves the text to its field and draws only the pencil.
    if (!m_active) {
        const bool empty = m_player.name.isEmpty();
        painter.setFont(nameFont());
        painter.setPen(empty ? Color::withOpacity(Qt::white, 0.4) : QColor(Qt::white));
        // Elided at the same 80-point cap nameWidth uses, so the text fits its rectangle.
        const QString shown = QFontMetricsF(nameFont())
                                  .elidedText(nameLabel(), Qt::ElideRight, nameMaxWidth, Qt::TextSingleLine);
        painter.drawText(name, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
    QRectF pencil(0, 0, pencilSide(), pencilSide());
    // The pencil sits after the name with a 4-point gap, centred on the row.
    pencil.moveCenter(QPointF(name.right() + nameRowSpacing + pencilSide() / 2.0, name.center().y()));
    symbols::draw(painter, m_cache, u"pencil", pencil, Color::withOpacity(Qt::white, 0.5));
}

void PlayerSlotCard::paintBadge(QPainter& painter) const {
    const QRectF badge = badgeRect();
    QPainterPath circle;
    circle.addEllipse(badge);
    painter.fillPath(circle, QColor::fromRgbF(0.05f, 0.5f, 0.85f));
    QPainterPath edge;
    edge.addEllipse(badge.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.strokePath(edge, QPen(Color::withOpacity(Qt::white, 0.4), 1.0));
    painter.setFont(fonts::face(u"Poppins-Bold", 9));
    painter.setPen(Qt::white);
    // The number is 1-based: slot 0 shows 1.
    painter.drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, QString::number(m_index + 1));
}

void PlayerSlotCard::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    paintBody(painter);
    paintDisc(painter);
    paintNameRow(painter);
    // The slot's badge overlaps the ring's corner and stays on top of it.
    // The card wears the ring for its name field too: the field has no room for one of its own.
    if (focusring::shows(*this) || focusring::shows(*m_nameField)) {
        // Drawn before the badge, so the badge covers the ring's corner.
        focusring::draw(painter, bodyRect(), playerSlotCardCornerRadius);
    }
    paintBadge(painter);
}

bool PlayerSlotCard::eventFilter(QObject* watched, QEvent* event) {
    // Only focus changes of the field need a repaint here; every event still goes on to the base
    // class.
    if (watched == m_nameField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    return ClickableWidget::eventFilter(watched, event);
}

std::size_t PlayerSlotCard::look() const {
    // The index is left out because it never changes for a card. The focus term covers both the
    // card and its field, matching the condition drawContents uses for the ring.
    return qHashMulti(0, m_player.name, m_player.avatar ? m_player.avatar->emoji : QString(), m_active,
                      focusring::shows(*this) || focusring::shows(*m_nameField));
}

void PlayerSlotCard::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_picture.draw(
        painter, size(), look(), [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

} // namespace vocalyte
