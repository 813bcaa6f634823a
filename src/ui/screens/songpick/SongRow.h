#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace vocalyte {

class ArtworkImages;
class RenderCache;
class Song;

/// The row of one library song: the favourite star, the artwork, title and artist with the LOCAL,
/// NO LYRICS and FILE MISSING badges, the lyrics button and the duration. A value made for each drawing by
/// the list that shows it, so a list of any length holds no row objects. Reads the song live.
class SongRow {
public:
    using Action = std::function<void()>;

    /// A command of the row's context menu or of its accessible element.
    struct Command {
        QString title;
        Action action;
        bool destructive = false;
    };

    /// Where a point of the row lands.
    enum class Part { row, favoriteStar, lyricsButton };

    static constexpr qreal height = 64.0;

    Song* song = nullptr;
    Action onPick;
    Action onToggleFavorite;
    /// Present only for imported songs.
    std::optional<Action> onPickLyrics;
    /// Present only for imported songs that have lyrics.
    std::optional<Action> onRemoveLyrics;
    bool isHovered = false;
    /// The row is its list's current one while the list shows the keyboard focus.
    bool showsFocusRing = false;
    /// The imported song's audio file could not be found when the list was filled; asked of the file
    /// system then rather than on every paint.
    bool audioFileMissing = false;

    void paint(QPainter& painter, RenderCache& cache, const QRectF& rect, ArtworkImages& artwork) const;
    /// A hash of what `paint` shows, but for the artwork's downloaded picture: rows that look alike
    /// have the same one.
    std::size_t look() const;

    Part partAt(const QRectF& rect, const QPointF& point) const;
    /// Runs what a click at `point` does: a button's action, or picking the song.
    void click(const QRectF& rect, const QPointF& point) const;

    /// The help text of the lyrics button under `point`, if any.
    std::optional<QString> toolTipAt(const QRectF& rect, const QPointF& point) const;

    /// The badge of an imported song whose audio file can no longer be found.
    static constexpr QStringView missingFileBadge = u"FILE MISSING";

    /// The badges under the artist: "LOCAL", then "NO LYRICS", then "FILE MISSING", for imported songs
    /// only.
    QStringList badges() const;
    bool hasLyrics() const;
    /// 1 while the song is a favourite or the row is hovered, else 0.
    qreal starOpacity() const;
    /// 1 while hovered; otherwise 1 without lyrics and 0 with them. None without the button.
    std::optional<qreal> lyricsButtonOpacity() const;
    /// The lyrics button's symbol: "text.quote" with lyrics, "text.badge.plus" without.
    QString lyricsSymbol() const;
    QString lyricsToolTip() const;
    QString lyricsAccessibleLabel() const;

    /// The context menu's items: add or replace lyrics, remove lyrics; empty for other songs.
    std::vector<Command> contextMenu() const;
    /// The accessible element's named actions, in order: the favourite, then the lyrics ones.
    std::vector<Command> accessibilityActions() const;
    /// What the accessible element reads: the row's texts and the lyrics button's label combined.
    QString accessibilityLabel() const;

    /// The star's and the lyrics button's boxes within `rect`.
    QRectF starRect(const QRectF& rect) const;
    std::optional<QRectF> lyricsButtonRect(const QRectF& rect) const;

private:
    qreal durationWidth() const;
    void paintBackground(QPainter& painter, const QRectF& rect) const;
    void paintTexts(QPainter& painter, const QRectF& column) const;
    void paintBadges(QPainter& painter, QPointF origin, qreal lineHeight) const;
};

} // namespace vocalyte
