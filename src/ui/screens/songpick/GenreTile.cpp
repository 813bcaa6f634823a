/*
 * Paints one genre tile and reports its size from the same geometry. preferredSize stacks the
 * square artwork, a gap and one line of the name font, then adds `margin` on every side.
 * paintEvent shrinks the widget by that margin and lets the hover scale transform the painter. It
 * then draws the cached artwork centred at the top, the capitalised name centred below it, and the
 * focus ring on the tile's rounded corners.
 */
#include "ui/screens/songpick/GenreTile.h"

#include "ui/kit/FocusRing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/GenreTileArtwork.h"
#include "ui/screens/songpick/SongPickAccessibility.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

constexpr qreal genreTileSpacing = 12.0;
constexpr qreal genreArtworkRadius = 16.0;

QFont nameFont() {
    return fonts::face(u"Poppins-Bold", 14.0);
}

} // namespace

GenreTile::GenreTile(DisplayGenre genre, std::function<void()> onOpen, const AnimationClock& clock,
                     RenderCache& cache, QWidget* parent)
    : ClickableWidget(std::move(onOpen), parent)
    , m_cache(cache)
    , m_genre(genre)
    , m_hoverScale(this, 1.03, clock) {
    // Before anything that makes Qt look up and keep this widget's accessible element.
    SongPickAccessibility::install();
    setAccessibleName(genreDisplayName(genre));
}

QString GenreTile::title() const {
    return genreDisplayName(m_genre).toUpper();
}

QSize GenreTile::preferredSize() {
    // Example: with a name line height of 20, height = 170 + 12 + 20 = 202, so the widget is 190
    // by 222. ceil stops a fractional line height from clipping the text.
    const qreal height = side + genreTileSpacing + QFontMetricsF(nameFont()).height();
    return {static_cast<int>(side) + 2 * margin, static_cast<int>(std::ceil(height)) + 2 * margin};
}

void GenreTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF tile = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    m_hoverScale.apply(painter, tile);
    const QRectF artwork(tile.center().x() - side / 2.0, tile.top(), side, side);
    GenreTileArtwork::paint(painter, m_cache, artwork, genreArtworkRadius, m_genre);
    painter.setFont(nameFont());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(tile.left(), artwork.bottom() + genreTileSpacing, tile.width(),
                            tile.bottom() - artwork.bottom() - genreTileSpacing),
                     Qt::AlignHCenter | Qt::AlignVCenter, title());
    if (focusring::shows(*this)) {
        focusring::draw(painter, tile, genreArtworkRadius);
    }
}

} // namespace vocalyte
