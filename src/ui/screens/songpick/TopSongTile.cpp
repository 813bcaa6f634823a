/*
 * Paints a song tile: the artwork square with a faint white outline, then the title and a dimmer
 * artist line beneath it, each elided to the artwork's width, all inside a fixed margin and scaled
 * by the hover animation. Changes to the song's title or artist, and every image loaded by the
 * shared artwork source, invalidate the cached picture and schedule a repaint. While the hover
 * scale is still moving, each frame is drawn straight to the widget; once it settles, the cached
 * picture is reused under a key built from the hover and focus-ring states.
 */
#include "ui/screens/songpick/TopSongTile.h"

#include "library/Song.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/screens/songpick/ArtworkImages.h"
#include "ui/screens/songpick/SongPickAccessibility.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

constexpr qreal topSongTileSpacing = 8.0;
constexpr qreal radius = 10.0;

QFont topSongTileTitleFont() {
    return fonts::face(u"Poppins-Bold", 14.0);
}

QFont topSongTileArtistFont() {
    return fonts::textStyle(fonts::TextStyle::caption);
}

} // namespace

TopSongTile::TopSongTile(Song& song, std::function<void()> onPick, ArtworkImages& artwork,
                         const AnimationClock& clock, QWidget* parent)
    : ClickableWidget(std::move(onPick), parent)
    , m_song(&song)
    , m_artwork(artwork)
    , m_hoverScale(this, 1.03, clock) {
    // Before anything that makes Qt look up and keep this widget's accessible element.
    SongPickAccessibility::install();
    // Reads as "Title, Artist".
    setAccessibleName(song.title() + QStringLiteral(", ") + song.artist());
    // This fires for any song's image, not only this tile's, so every tile redraws when one image
    // arrives.
    connect(&m_artwork, &ArtworkImages::imageLoaded, this, &TopSongTile::refresh);
    connect(&song, &Song::titleChanged, this, &TopSongTile::refresh);
    connect(&song, &Song::artistChanged, this, &TopSongTile::refresh);
}

void TopSongTile::refresh() {
    m_picture.invalidate();
    update();
}

// Height is 150 plus 8, the title line, 8 and the caption line, rounded up; e.g. lines of 20 and
// 16 give 202, then 222 with the two margins; width is 150 + 20 = 170.
QSize TopSongTile::preferredSize() {
    const qreal height = side + topSongTileSpacing + QFontMetricsF(topSongTileTitleFont()).height() +
                         topSongTileSpacing + QFontMetricsF(topSongTileArtistFont()).height();
    return {static_cast<int>(side) + 2 * margin, static_cast<int>(std::ceil(height)) + 2 * margin};
}

void TopSongTile::paintEvent(QPaintEvent* event) {
    // `m_song` is a QPointer, so a song that has been deleted leaves the tile blank instead of
    // dangling.
    if (!m_song) {
        return;
    }
    QPainter painter(this);
    // Mid-animation every frame has a different scale, so it is drawn directly rather than cached.
    if (!m_hoverScale.isSettled()) {
        drawContents(painter);
        return;
    }
    // The key separates the four rest looks: hovered or not, ring or not.
    m_picture.draw(
        painter, size(), qHashMulti(0, m_hoverScale.isHovering(), focusring::shows(*this)),
        [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

void TopSongTile::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF tile = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    // The scale is applied before any drawing, so the artwork, texts and ring all grow together by
    // up to 3 % inside the margin.
    m_hoverScale.apply(painter, tile);

    const QRectF artworkFrame(tile.left(), tile.top(), side, side);
    m_artwork.paintSongArtwork(painter, artworkFrame, radius, *m_song);
    // The outline is inset by half a pixel so the 1-point stroke lies wholly inside the artwork's
    // frame.
    painter.strokePath(shapes::continuousRoundedRect(artworkFrame.adjusted(0.5, 0.5, -0.5, -0.5), radius),
                       QPen(Color::withOpacity(Qt::white, 0.12), 1.0));

    const QFontMetricsF titleMetrics(topSongTileTitleFont());
    const QRectF titleLine(tile.left(), artworkFrame.bottom() + topSongTileSpacing, side,
                           titleMetrics.height());
    painter.setFont(topSongTileTitleFont());
    painter.setPen(Qt::white);
    painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(m_song->title(), Qt::ElideRight, side));

    const QFontMetricsF artistMetrics(topSongTileArtistFont());
    // The artist line starts below the title line plus the same spacing, matching the height
    // summed in `preferredSize`.
    const QRectF artistLine(tile.left(), titleLine.bottom() + topSongTileSpacing, side,
                            artistMetrics.height());
    painter.setFont(topSongTileArtistFont());
    painter.setPen(Color::withOpacity(Qt::white, 0.55));
    painter.drawText(artistLine, Qt::AlignLeft | Qt::AlignVCenter,
                     artistMetrics.elidedText(m_song->artist(), Qt::ElideRight, side));
    if (focusring::shows(*this)) {
        focusring::draw(painter, tile, radius);
    }
}

} // namespace vocalyte
