/*
 * Lays out, paints and hit-tests one song of a list inside a rect the caller passes, using fields
 * the caller fills: the song, hover and focus-ring state, the missing-file flag and the callbacks.
 * From left to right it shows the favourite star, the artwork, the title over the artist with
 * badges, an optional lyrics button and the duration. starRect and lyricsButtonRect place the
 * buttons exactly as paint does, so partAt, click and toolTipAt act on what was drawn when given
 * the same rect. look folds the inputs of the picture into one hash.
 */
#include "ui/screens/songpick/SongRow.h"

#include "library/Song.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"
#include "ui/screens/songpick/ArtworkImages.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace vocalyte {

namespace {

// Horizontal layout from the left: a 16 inset, a 20-wide star box, a 16 gap, 44-point artwork,
// another 16 gap, then text. For a rect starting at x 0, the star spans 16–36, the artwork 52–96
// and the text starts at 112.
constexpr qreal sideInset = 16.0;
constexpr qreal verticalInset = 10.0;
constexpr qreal spacing = 16.0;
constexpr qreal buttonWidth = 20.0;
constexpr qreal artworkSide = 44.0;
constexpr qreal artworkRadius = 10.0;
constexpr qreal spacerMinimum = 8.0;
constexpr qreal symbolPoints = 14.0;
constexpr qreal cornerRadius = 14.0;

// Each font is built on the first call and then reused by every row.
const QFont& titleFont() {
    static const QFont font = fonts::face(u"Poppins-Bold", 14.0);
    return font;
}
const QFont& artistFont() {
    static const QFont font = fonts::textStyle(fonts::TextStyle::caption);
    return font;
}
const QFont& badgeFont() {
    static const QFont font = fonts::system(8.0, QFont::Bold);
    return font;
}
const QFont& durationFont() {
    static const QFont font = fonts::face(u"Poppins-Medium", 13.0);
    return font;
}

// Gives a box buttonWidth wide and one symbol tall, centred vertically in the row; both the star
// and the lyrics button use it.
QRectF buttonBox(qreal left, const QRectF& rect) {
    const qreal side = symbols::sideFor(symbolPoints);
    return {left, rect.center().y() - side / 2.0, buttonWidth, side};
}

void drawSymbol(QPainter& painter, RenderCache& cache, const QString& name, const QRectF& box,
                const QColor& color) {
    const qreal side = symbols::sideFor(symbolPoints);
    // The symbol is drawn as a square of its own side centred in the box, so in the 20-wide box it
    // is centred horizontally as well.
    QRectF square(0, 0, side, side);
    square.moveCenter(box.center());
    symbols::draw(painter, cache, name, square, color);
}

struct Badge {
    QString text;
    QColor ink;
    QColor fill;
};

// LOCAL gets grey ink, the missing-file badge gets warning colours, and any other text, such as NO
// LYRICS, is drawn in orange.
std::vector<Badge> badgeStyles(const QStringList& texts) {
    std::vector<Badge> styled;
    for (const QString& text : texts) {
        if (text == u"LOCAL") {
            styled.push_back({text, Color::withOpacity(Qt::white, 0.7), Color::withOpacity(Qt::white, 0.12)});
        } else if (text == SongRow::missingFileBadge) {
            styled.push_back({text, Color::warning(), Color::withOpacity(Color::red(), 0.22)});
        } else {
            styled.push_back(
                {text, Color::withOpacity(Color::orange(), 0.85), Color::withOpacity(Color::orange(), 0.14)});
        }
    }
    return styled;
}

QSizeF badgeSize(const QString& text) {
    const QFontMetricsF metrics(badgeFont());
    // Adds five points of padding on each side of the text and one point above and below it.
    return {metrics.horizontalAdvance(text) + 10.0, metrics.height() + 2.0};
}

} // namespace

bool SongRow::hasLyrics() const {
    return !song->lyrics().empty();
}

QStringList SongRow::badges() const {
    // Only imported songs carry badges, and LOCAL, NO LYRICS, missing file is also the order in
    // which they are drawn.
    if (song->sourceKind() != SourceKind::imported) {
        return {};
    }
    QStringList texts{QStringLiteral("LOCAL")};
    if (!hasLyrics()) {
        texts.append(QStringLiteral("NO LYRICS"));
    }
    if (audioFileMissing) {
        texts.append(missingFileBadge.toString());
    }
    return texts;
}

qreal SongRow::starOpacity() const {
    // The star is either fully shown or hidden: a favourite always shows it, and any other song
    // shows it only while hovered.
    return song->isFavorite() || isHovered ? 1.0 : 0.0;
}

std::optional<qreal> SongRow::lyricsButtonOpacity() const {
    // No value means the row has no lyrics button at all; otherwise the button shows while
    // hovered, and always when the song has no lyrics.
    if (!onPickLyrics) {
        return std::nullopt;
    }
    return isHovered || !hasLyrics() ? 1.0 : 0.0;
}

std::size_t SongRow::look() const {
    // Combines each value the picture depends on, including the song's address, into one hash; any
    // value paint starts to read belongs here too. A missing duration and an empty one hash alike.
    return qHashMulti(0, static_cast<const void*>(song), song->title(), song->artist(), song->isFavorite(),
                      song->durationText().value_or(QString()), badges(), hasLyrics(),
                      onPickLyrics.has_value(), isHovered, showsFocusRing);
}

QString SongRow::lyricsSymbol() const {
    return hasLyrics() ? QStringLiteral("text.quote") : QStringLiteral("text.badge.plus");
}

QString SongRow::lyricsToolTip() const {
    return hasLyrics() ? QStringLiteral("Replace lyrics (.lrc)") : QStringLiteral("Add lyrics (.lrc)");
}

QString SongRow::lyricsAccessibleLabel() const {
    return hasLyrics() ? QStringLiteral("Replace lyrics") : QStringLiteral("Add lyrics");
}

std::vector<SongRow::Command> SongRow::contextMenu() const {
    std::vector<Command> items;
    // With neither lyrics callback set, the menu is empty.
    if (onPickLyrics) {
        items.push_back(
            {hasLyrics() ? QStringLiteral("Replace Lyrics\u2026") : QStringLiteral("Add Lyrics\u2026"),
             *onPickLyrics});
    }
    if (onRemoveLyrics) {
        items.push_back({QStringLiteral("Remove Lyrics"), *onRemoveLyrics, true});
    }
    return items;
}

std::vector<SongRow::Command> SongRow::accessibilityActions() const {
    // The favourite toggle always comes first; the lyrics actions follow only when their callbacks
    // are set.
    std::vector<Command> actions{
        {song->isFavorite() ? QStringLiteral("Remove from Favorites") : QStringLiteral("Add to Favorites"),
         onToggleFavorite}};
    if (onPickLyrics) {
        actions.push_back(
            {hasLyrics() ? QStringLiteral("Replace Lyrics") : QStringLiteral("Add Lyrics"), *onPickLyrics});
    }
    if (onRemoveLyrics) {
        actions.push_back({QStringLiteral("Remove Lyrics"), *onRemoveLyrics, true});
    }
    return actions;
}

QString SongRow::accessibilityLabel() const {
    // Joins the parts with ", ", e.g. "Title, Artist, LOCAL, NO LYRICS, Add lyrics" for an
    // imported song without lyrics, and appends the duration when there is one.
    QStringList parts{song->title(), song->artist()};
    parts += badges();
    if (onPickLyrics) {
        parts.append(lyricsAccessibleLabel());
    }
    if (const auto duration = song->durationText()) {
        parts.append(*duration);
    }
    return parts.join(QStringLiteral(", "));
}

qreal SongRow::durationWidth() const {
    const auto duration = song->durationText();
    return duration ? QFontMetricsF(durationFont()).horizontalAdvance(*duration) : 0.0;
}

QRectF SongRow::starRect(const QRectF& rect) const {
    return buttonBox(rect.left() + sideInset, rect);
}

std::optional<QRectF> SongRow::lyricsButtonRect(const QRectF& rect) const {
    if (!onPickLyrics) {
        return std::nullopt;
    }
    // Must mirror paint's right-to-left layout: the 16 inset, then the duration and a 16 gap when
    // there is one. For a rect ending at 600 with a 30-wide duration, the button spans 518–538.
    qreal right = rect.right() - sideInset;
    if (song->durationText()) {
        right -= durationWidth() + spacing;
    }
    return buttonBox(right - buttonWidth, rect);
}

SongRow::Part SongRow::partAt(const QRectF& rect, const QPointF& point) const {
    // Hit boxes reach 4 points above and below the drawn symbol, and the star is tested first.
    if (starRect(rect).adjusted(0, -4, 0, 4).contains(point)) {
        return Part::favoriteStar;
    }
    if (const auto lyrics = lyricsButtonRect(rect); lyrics && lyrics->adjusted(0, -4, 0, 4).contains(point)) {
        return Part::lyricsButton;
    }
    return Part::row;
}

void SongRow::click(const QRectF& rect, const QPointF& point) const {
    switch (partAt(rect, point)) {
    case Part::favoriteStar:
        onToggleFavorite();
        break;
    // partAt returns lyricsButton only when onPickLyrics is set, so the dereference always has a
    // value.
    case Part::lyricsButton:
        (*onPickLyrics)();
        break;
    case Part::row:
        onPick();
        break;
    }
}

std::optional<QString> SongRow::toolTipAt(const QRectF& rect, const QPointF& point) const {
    if (partAt(rect, point) == Part::lyricsButton) {
        return lyricsToolTip();
    }
    return std::nullopt;
}

void SongRow::paintBackground(QPainter& painter, const QRectF& rect) const {
    if (!isHovered) {
        return;
    }
    // Inset by half a point so the one-point stroke stays inside the rect.
    const QPainterPath shape =
        shapes::continuousRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
    painter.fillPath(shape, Color::withOpacity(Qt::white, 0.07));
    painter.strokePath(shape, QPen(Color::withOpacity(Qt::white, 0.14), 1.0));
}

void SongRow::paintBadges(QPainter& painter, QPointF origin, qreal lineHeight) const {
    painter.setFont(badgeFont());
    for (const Badge& badge : badgeStyles(badges())) {
        const QSizeF size = badgeSize(badge.text);
        // Each capsule is centred vertically in the artist line, and the next one starts 6 points
        // after it.
        const QRectF capsule(origin.x(), origin.y() + (lineHeight - size.height()) / 2.0, size.width(),
                             size.height());
        painter.fillPath(shapes::capsule(capsule), badge.fill);
        painter.setPen(badge.ink);
        painter.drawText(capsule, Qt::AlignCenter, badge.text);
        origin.rx() += size.width() + 6.0;
    }
}

void SongRow::paintTexts(QPainter& painter, const QRectF& column) const {
    const QFontMetricsF titleMetrics(titleFont());
    const QFontMetricsF artistMetrics(artistFont());
    qreal badgesWidth = 0.0;
    qreal lineHeight = artistMetrics.height();
    // Reserves 6 points plus each badge's width, the same steps paintBadges takes, and grows the
    // line to the tallest badge.
    for (const QString& badge : badges()) {
        const QSizeF size = badgeSize(badge);
        badgesWidth += 6.0 + size.width();
        lineHeight = std::max(lineHeight, size.height());
    }
    // The title, a 2-point gap and the artist line form one block, centred vertically in the
    // column.
    const qreal total = titleMetrics.height() + 2.0 + lineHeight;
    const qreal top = column.center().y() - total / 2.0;

    painter.setFont(titleFont());
    painter.setPen(Qt::white);
    const QRectF titleLine(column.left(), top, column.width(), titleMetrics.height());
    painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(song->title(), Qt::ElideRight, column.width()));

    // The artist is elided to leave room for the badges; if the badges take the whole column, its
    // room clamps to zero.
    const qreal artistRoom = std::max(0.0, column.width() - badgesWidth);
    const QString artist = artistMetrics.elidedText(song->artist(), Qt::ElideRight, artistRoom);
    const qreal artistTop = titleLine.bottom() + 2.0;
    painter.setFont(artistFont());
    painter.setPen(Color::withOpacity(Qt::white, 0.5));
    painter.drawText(QRectF(column.left(), artistTop, artistRoom, lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, artist);
    // Badges start 6 points after the elided artist's actual width, not after its room, so they
    // sit close behind short names.
    paintBadges(painter, {column.left() + artistMetrics.horizontalAdvance(artist) + 6.0, artistTop},
                lineHeight);
}

void SongRow::paint(QPainter& painter, RenderCache& cache, const QRectF& rect, ArtworkImages& artwork) const {
    // save and restore keep the opacity, fonts and pens set here from leaking into the caller's
    // painter.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    paintBackground(painter, rect);

    if (const qreal opacity = starOpacity(); opacity > 0.0) {
        painter.setOpacity(opacity);
        drawSymbol(painter, cache, song->isFavorite() ? QStringLiteral("star.fill") : QStringLiteral("star"),
                   starRect(rect), song->isFavorite() ? Color::yellow() : Color::withOpacity(Qt::white, 0.6));
        painter.setOpacity(1.0);
    }

    const QRectF artworkFrame(rect.left() + sideInset + buttonWidth + spacing,
                              rect.center().y() - artworkSide / 2.0, artworkSide, artworkSide);
    artwork.paintSongArtwork(painter, artworkFrame, artworkRadius, *song);

    qreal textRight = rect.right() - sideInset;
    if (const auto duration = song->durationText()) {
        const qreal width = durationWidth();
        painter.setFont(durationFont());
        painter.setPen(Color::withOpacity(Qt::white, 0.5));
        painter.drawText(QRectF(textRight - width, rect.top(), width, rect.height()),
                         Qt::AlignRight | Qt::AlignVCenter, *duration);
        textRight -= width + spacing;
    }
    if (const auto box = lyricsButtonRect(rect)) {
        // A box exists only when onPickLyrics is set, and then the opacity always has a value.
        const qreal opacity = *lyricsButtonOpacity();
        if (opacity > 0.0) {
            painter.setOpacity(opacity);
            drawSymbol(painter, cache, lyricsSymbol(), *box,
                       hasLyrics() ? Color::withOpacity(Qt::white, 0.6) : Color::accentBlue());
            painter.setOpacity(1.0);
        }
        // Set even while the button is hidden, so the text column does not shift when hovering
        // reveals it.
        textRight = box->left() - spacing;
    }
    const qreal textLeft = artworkFrame.right() + spacing;
    // With a 600-wide rect at 0, a 30-wide duration and a lyrics button, textRight is 502, so the
    // column is 502 − 8 − 16 − 112 = 366 wide; it never goes negative.
    const QRectF column(textLeft, rect.top() + verticalInset,
                        std::max(0.0, textRight - spacerMinimum - spacing - textLeft),
                        rect.height() - 2.0 * verticalInset);
    paintTexts(painter, column);
    if (showsFocusRing) {
        // Inside the row, so that it stays within the row's own picture and off its neighbours.
        const qreal inset = focusring::reach;
        // The radius shrinks by the inset so the ring's curve follows the row's rounded corners.
        focusring::draw(painter, rect.adjusted(inset, inset, -inset, -inset), cornerRadius - inset);
    }
    painter.restore();
}

} // namespace vocalyte
