/*
 * Paints the round intro's singer card by hand and reports a height that depends on its width,
 * because a long name wraps onto more lines. setSinger stores the player and the turn flag, then
 * asks for a new layout and a repaint. heightForWidth and drawContents both measure the name
 * through nameSize, with the same font and wrap option, so the height the layout grants matches
 * what is drawn. paintEvent passes drawContents to a PictureCache, keyed by a hash of the name,
 * the avatar emoji and the turn flag.
 */
#include "ui/screens/roundintro/SingerCard.h"

#include "ui/kit/AvatarBubble.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

constexpr qreal padding = 32.0;
constexpr qreal cornerRadius = 24.0;
constexpr qreal bubbleSide = 140.0;
constexpr qreal bubbleToText = 24.0;
constexpr qreal nameToLabel = 8.0;

QFont nameFont() {
    return fonts::face(u"Orbitron-Bold", 40);
}

QFont singerCardLabelFont() {
    QFont font = fonts::face(u"Orbitron-Bold", 14);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

QTextOption nameOption() {
    QTextOption option(Qt::AlignHCenter);
    // Breaks at word boundaries, and inside a word only when that word alone is wider than the
    // line, so one long name cannot overflow the card.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

SingerCard::SingerCard(RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache) {
    // The rounded panel is painted semi-transparent, so the corners and panel show the backdrop
    // behind the widget.
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells the layout to ask heightForWidth, since the card's height changes with its width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SingerCard::setSinger(const Player& player, bool singsFirst) {
    m_player = player;
    m_name = player.displayName();
    m_singsFirst = singsFirst;
    setAccessibleName(m_name);
    setAccessibleDescription(turnLabel());
    // A new name can wrap onto a different number of lines, so the layout must ask for the height
    // again.
    updateGeometry();
    update();
}

QString SingerCard::turnLabel() const {
    return m_singsFirst ? QStringLiteral("YOU SING FIRST") : QStringLiteral("YOU'RE UP NEXT");
}

QSizeF SingerCard::nameSize(qreal width) const {
    QTextLayout layout(m_name, nameFont());
    layout.setTextOption(nameOption());
    layout.beginLayout();
    qreal lineWidth = 0.0;
    qreal height = 0.0;
    // Each createLine takes the next stretch of the name that fits the width, until the text is
    // used up; the block is as wide as its widest line and as tall as all its lines added.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lineWidth = std::max(lineWidth, line.naturalTextWidth());
        height += line.height();
    }
    layout.endLayout();
    // Rounded up so that drawing into this box never clips the text.
    return {std::ceil(lineWidth), std::ceil(height)};
}

int SingerCard::heightForWidth(int width) const {
    // The name's width is the card's width, capped at 380, less 32 of padding on each side: at 380
    // the name gets 316.
    const qreal inner = std::min<qreal>(width, maxWidth) - 2 * padding;
    const qreal content = bubbleSide + bubbleToText + nameSize(inner).height() + nameToLabel +
                          QFontMetricsF(singerCardLabelFont()).height();
    // Padding, bubble 140, gap 24, name, gap 8, label and padding again; with a one-line name 48
    // high and a label 18 high, that is 64 + 140 + 24 + 48 + 8 + 18 = 302.
    return static_cast<int>(std::ceil(content + 2 * padding));
}

QSize SingerCard::sizeHint() const {
    return {maxWidth, heightForWidth(maxWidth)};
}

QRectF SingerCard::bubbleRect() const {
    return {width() / 2.0 - bubbleSide / 2.0, padding, bubbleSide, bubbleSide};
}

void SingerCard::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF card = rect();
    // The panel is 35% black, and the outline is inset by half of its 1.5 pen so the whole stroke
    // stays inside the panel.
    painter.fillPath(shapes::continuousRoundedRect(card, cornerRadius), Color::withOpacity(Qt::black, 0.35));
    painter.strokePath(shapes::continuousRoundedRect(card.adjusted(0.75, 0.75, -0.75, -0.75), cornerRadius),
                       QPen(Color::withOpacity(Qt::white, 0.2), 1.5));

    const QRectF bubble = bubbleRect();
    AvatarBubble::paint(painter, m_cache, bubble, m_player.avatar, 0.0);

    // Measured at the card's padded width, which is the width heightForWidth used whenever the
    // card is no wider than 380.
    const QSizeF name = nameSize(card.width() - 2 * padding);
    const QRectF nameBox(card.center().x() - name.width() / 2.0, bubble.bottom() + bubbleToText, name.width(),
                         name.height());
    painter.setPen(Qt::white);
    painter.setFont(nameFont());
    painter.drawText(nameBox, m_name, nameOption());

    const QRectF label(card.left() + padding, nameBox.bottom() + nameToLabel, card.width() - 2 * padding,
                       QFontMetricsF(singerCardLabelFont()).height());
    painter.setPen(Color::withOpacity(Qt::white, 0.6));
    painter.setFont(singerCardLabelFont());
    painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, turnLabel());
}

void SingerCard::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Hash of the name, the avatar emoji and the turn flag, so a change to any of these gives a
    // new key; the widget's size is passed to the cache separately.
    const std::size_t look =
        qHashMulti(0, m_name, m_player.avatar ? m_player.avatar->emoji : QString(), m_singsFirst);
    m_picture.draw(
        painter, size(), look, [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

} // namespace vocalyte
