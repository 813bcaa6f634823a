/*
 * Paints the result screen's singer card: a cyan rounded card with a cyan shadow, the singer's
 * name in capitals in an outlined pill, and the avatar below it. The pill and the avatar are
 * stacked with a fixed gap and centred as one block in the padded card. The widget is the card
 * plus glowMargin on every side, and cardRect gives the card's place within it, so a caller can
 * position the card itself rather than the widget.
 */
#include "ui/screens/result/ResultSingerCard.h"

#include "ui/kit/AvatarImage.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace vocalyte {

namespace {
constexpr qreal resultSingerCardPadding = 28.0;
constexpr qreal resultSingerCardAvatarSize = 150.0;
constexpr qreal spacing = 20.0;
} // namespace

ResultSingerCard::ResultSingerCard(Player singer, RenderCache& cache, QWidget* parent)
    : PaintedPiece(parent)
    , m_cache(cache)
    , m_singer(std::move(singer)) {
    // A 260 × 320 card with 40 on each side gives a 340 × 400 widget.
    resize(static_cast<int>(cardSize.width()) + 2 * glowMargin,
           static_cast<int>(cardSize.height()) + 2 * glowMargin);
    setAccessibleName(m_singer.displayName());
}

QRectF ResultSingerCard::cardRect() const {
    return {QPointF(glowMargin, glowMargin), cardSize};
}

void ResultSingerCard::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF card = cardRect();
    const QPainterPath shape = shapes::continuousRoundedRect(card, 28.0);
    glow::drawShadow(painter, m_cache, shape, {Color::withOpacity(Color::accentCyan(), 0.5), 24.0, {}});
    painter.fillPath(shape, Color::accentCyan());

    const QFont font = fonts::face(u"Poppins-Bold", 15.0);
    const QFontMetricsF metrics(font);
    const QRectF content = card.adjusted(resultSingerCardPadding, resultSingerCardPadding,
                                         -resultSingerCardPadding, -resultSingerCardPadding);
    // The content is 260 − 2 × 28 = 204 wide, and eliding at 204 − 36 = 168 leaves room for the
    // pill's 18 of padding on each side, so the pill never grows wider than the content.
    const QString name =
        metrics.elidedText(m_singer.displayName().toUpper(), Qt::ElideRight, content.width() - 36.0);
    const QSizeF pill(metrics.horizontalAdvance(name) + 2 * 18.0, metrics.height() + 2 * 7.0);
    // Top of the pill, gap and avatar block, centred on the content's middle: with a pill 40 high
    // the block is 40 + 20 + 150 = 210, and the content's middle at 200 puts the top at 95.
    const qreal top = content.center().y() - (pill.height() + spacing + resultSingerCardAvatarSize) / 2.0;
    const QRectF pillRect(content.center().x() - pill.width() / 2.0, top, pill.width(), pill.height());
    // Inset by half the 1.5 pen so the whole stroke falls inside the pill.
    painter.strokePath(shapes::capsule(pillRect.adjusted(0.75, 0.75, -0.75, -0.75)),
                       QPen(Color::inkBlue(), 1.5));
    painter.setFont(font);
    painter.setPen(Color::inkBlue());
    painter.drawText(pillRect, Qt::AlignCenter | Qt::TextSingleLine, name);

    const QRectF avatar(content.center().x() - resultSingerCardAvatarSize / 2.0, pillRect.bottom() + spacing,
                        resultSingerCardAvatarSize, resultSingerCardAvatarSize);
    AvatarImage::paint(painter, m_cache, avatar, m_singer.avatar, 0.4);
}

} // namespace vocalyte
