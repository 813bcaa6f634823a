/*
 * Paints the header's two cards, which share paintCardShape for their outlined, glowing panel.
 * SingerCard centres a name pill above the avatar. SongCard places a desaturated artwork square
 * left of the title and the artist. Each card caches its painting in a PictureCache through
 * drawContents. SongCard invalidates that cache when the remote artwork finishes and asks for the
 * artwork only on its first show. Both cards let mouse events pass through.
 */
#include "ui/screens/performance/HeaderCards.h"

#include "library/Song.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Images.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SongArtworkView.h"
#include "ui/screens/performance/AvatarView.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace vocalyte::performance {

namespace {

constexpr int glowMargin = 16;
constexpr qreal cardRadius = 18.0;
constexpr qreal outlineWidth = 2.0;
constexpr qreal nameSize = 13.0;
constexpr qreal nameMinimumScale = 0.7;
constexpr qreal pillHorizontalPadding = 12.0;
constexpr qreal pillVerticalPadding = 3.0;
constexpr qreal singerColumnSpacing = 7.0;
constexpr qreal singerSidePadding = 10.0;
constexpr qreal avatarSide = 46.0;
constexpr qreal songSidePadding = 16.0;
constexpr qreal songRowSpacing = 14.0;
constexpr qreal songColumnSpacing = 4.0;
constexpr qreal artworkRadius = 10.0;

QColor singerCardFill() {
    return QColor::fromRgbF(0.53f, 0.83f, 0.93f);
}

// The card's shape with its cyan outline and glow, filled with `fill`.
void paintCardShape(QPainter& painter, RenderCache& cache, const QRectF& card, const QColor& fill) {
    const QPainterPath shape = shapes::continuousRoundedRect(card, cardRadius);
    glow::drawShadow(painter, cache, shape, {Color::withOpacity(Color::accentCyan(), 0.5), 10.0, {}});
    painter.fillPath(shape, fill);
    painter.setPen(QPen(Color::accentCyan(), outlineWidth));
    painter.drawPath(shape);
}

// 100 − 2 × 10 − 2 × 12 = 56 points available for the name inside the pill.
qreal nameWidthLimit() {
    return SingerCard::size.width() - 2 * singerSidePadding - 2 * pillHorizontalPadding;
}

} // namespace

SingerCard::SingerCard(const QString& playerName, std::optional<Avatar> avatar, RenderCache& cache,
                       QWidget* parent)
    : StagePiece(glowMargin, parent)
    , m_cache(cache)
    , m_name(playerName.isEmpty() ? QStringLiteral("Singer") : playerName)
    , m_avatar(std::move(avatar)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A name that fits 56 at 13 pt keeps 13. A longer name scales down in proportion, but never below
// 13 × 0.7 = 9.1. For example, a name 80 wide gives 13 × 56 / 80 = 9.1. A name 112 wide would give
// 6.5, so it stays at 9.1 and paintCard elides it instead.
qreal SingerCard::nameFontSize() const {
    const qreal width = QFontMetricsF(fonts::face(u"Poppins-Bold", nameSize)).horizontalAdvance(m_name);
    if (width <= nameWidthLimit()) {
        return nameSize;
    }
    return std::max(nameSize * nameMinimumScale, nameSize * nameWidthLimit() / width);
}

void SingerCard::drawContents(QPainter& painter) {
    m_picture.draw(
        painter, QWidget::size(), 0, [this](QPainter& content) { paintCard(content); }, rect());
}

void SingerCard::paintCard(QPainter& painter) const {
    const QRectF card = contentRect();
    paintCardShape(painter, m_cache, card, singerCardFill());

    const QFont font = fonts::face(u"Poppins-Bold", nameFontSize());
    const QFontMetricsF metrics(font);
    // Eliding covers names that still overflow at the minimum size.
    const QString name = metrics.elidedText(m_name, Qt::ElideRight, nameWidthLimit());
    const QSizeF pill(metrics.horizontalAdvance(name) + 2 * pillHorizontalPadding,
                      metrics.height() + 2 * pillVerticalPadding);
    // The pill, the spacing and the avatar form one column, which is centred vertically in the
    // card.
    const qreal columnHeight = pill.height() + singerColumnSpacing + avatarSide;
    const qreal top = card.center().y() - columnHeight / 2.0;
    // The pill's top comes from the column, and its left is then set so the pill is centred
    // horizontally.
    QRectF pillRect(QPointF(0, top), pill);
    pillRect.moveLeft(card.center().x() - pill.width() / 2.0);
    const QPainterPath capsule = shapes::capsule(pillRect);
    painter.fillPath(capsule, Color::withOpacity(Qt::white, 0.55));
    painter.setPen(QPen(Color::inkBlue(), 1.5));
    painter.drawPath(capsule);
    painter.setFont(font);
    painter.drawText(pillRect, Qt::AlignCenter | Qt::TextSingleLine, name);

    const QRectF avatar(card.center().x() - avatarSide / 2.0, pillRect.bottom() + singerColumnSpacing,
                        avatarSide, avatarSide);
    paintAvatarView(painter, m_cache, avatar, m_avatar);
}

SongCard::SongCard(const Song& song, net::HttpSession& http, RenderCache& cache, QWidget* parent)
    : StagePiece(glowMargin, parent)
    , m_cache(cache)
    , m_title(song.title())
    , m_artist(song.artist())
    , m_artworkAddress(song.artworkURLString())
    , m_artwork(http) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A finished load changes what paintArtwork draws, so the cached card picture is dropped and a
    // repaint is requested.
    connect(&m_artwork, &RemoteImage::finished, this, [this] {
        m_picture.invalidate();
        update();
    });
}

QImage SongCard::desaturated(const QImage& image) {
    QImage grey = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Premultiplied channels stay within alpha, so their weighted mean does too.
            const int level = qGray(line[x]);
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

void SongCard::showEvent(QShowEvent* event) {
    // The flag keeps repeated shows from loading again; a song without an address never requests
    // anything and keeps the placeholder.
    if (!m_artworkRequested && m_artworkAddress) {
        m_artworkRequested = true;
        m_artwork.load(QUrl(*m_artworkAddress));
    }
    StagePiece::showEvent(event);
}

QRectF SongCard::artworkRect() const {
    const QRectF card = contentRect();
    return {card.left() + songSidePadding, card.center().y() - artworkSide / 2.0, artworkSide, artworkSide};
}

void SongCard::drawContents(QPainter& painter) {
    m_picture.draw(
        painter, QWidget::size(), 0, [this](QPainter& content) { paintCard(content); }, rect());
}

void SongCard::paintArtwork(QPainter& painter) const {
    // Renders at the device's pixel ratio so the square stays sharp, falling back to 1 when the
    // painter has no device.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // For example, 56 points at a ratio of 2 give 112 pixels, and at 1.5 they give 84.
    const int pixels = static_cast<int>(std::ceil(artworkSide * ratio));
    QImage square(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A transparent start keeps the corners outside the rounded clip transparent after the grey
    // conversion.
    square.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is read, so the drawing is complete
        // when desaturated runs.
        QPainter squarePainter(&square);
        squarePainter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        squarePainter.scale(ratio, ratio);
        const QRectF frame(0, 0, artworkSide, artworkSide);
        if (showsArtwork()) {
            squarePainter.setClipPath(shapes::continuousRoundedRect(frame, artworkRadius));
            squarePainter.drawImage(images::filledRect(m_artwork.image().size(), frame), m_artwork.image());
        } else {
            SongArtworkView::paintPlaceholder(squarePainter, m_cache, frame, artworkRadius, m_title);
        }
    }
    QImage grey = desaturated(square);
    // Tagging the ratio makes drawImage place the square at 56 logical points rather than at its
    // pixel size.
    grey.setDevicePixelRatio(ratio);
    painter.drawImage(artworkRect().topLeft(), grey);
}

void SongCard::paintCard(QPainter& painter) const {
    const QRectF card = contentRect();
    paintCardShape(painter, m_cache, card, Color::panelIndigo());
    paintArtwork(painter);

    // The text column starts 16 + 56 + 14 = 86 past the card's left edge and stops 16 short of its
    // right edge.
    const qreal left = card.left() + songSidePadding + artworkSide + songRowSpacing;
    const qreal width = card.right() - songSidePadding - left;
    const QFont titleFont = fonts::face(u"Poppins-Bold", 22);
    const QFont artistFont = fonts::face(u"Poppins-Medium", 14);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF artistMetrics(artistFont);
    // Title, spacing and artist form one block, which is centred vertically in the card.
    const qreal columnHeight = titleMetrics.height() + songColumnSpacing + artistMetrics.height();
    const QRectF title(left, card.center().y() - columnHeight / 2.0, width, titleMetrics.height());
    const QRectF artist(left, title.bottom() + songColumnSpacing, width, artistMetrics.height());
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     titleMetrics.elidedText(m_title, Qt::ElideRight, width));
    painter.setFont(artistFont);
    painter.setPen(Color::accentCyan());
    painter.drawText(artist, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     artistMetrics.elidedText(m_artist, Qt::ElideRight, width));
}

} // namespace vocalyte::performance
