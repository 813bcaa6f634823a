#pragma once

#include "library/SongKinds.h"
#include "platform/music/CatalogueTrack.h"

#include <QSet>
#include <QString>

#include <vector>

namespace vocalyte {

class Song;

/// The lists the song picker derives from the library. Each keeps the library's order.
namespace SongPickLists {

/// The songs marked as favourites.
std::vector<Song*> favoriteSongs(const std::vector<Song*>& songs);
/// The songs whose stored source kind is exactly "imported".
std::vector<Song*> importedSongs(const std::vector<Song*>& songs);
/// The display genres, in their declared order, that at least one song has; a stored genre text
/// that names no genre counts as "other".
std::vector<DisplayGenre> genresPresent(const std::vector<Song*>& songs);
/// The songs of one display genre, by the same rule.
std::vector<Song*> songsOfGenre(const std::vector<Song*>& songs, DisplayGenre genre);

/// The search text as the library filter reads it: without spaces and tabs at its ends (line
/// breaks stay), lower-cased.
QString libraryQuery(const QString& search);
/// Every song when the query is empty; otherwise the songs whose lower-cased title, or else
/// artist, contains the query.
std::vector<Song*> localSearchResults(const std::vector<Song*>& songs, const QString& search);

/// The catalogue identifiers of the library's catalogue songs.
QSet<QString> catalogueIdentifiers(const std::vector<Song*>& songs);
/// True when a library song carries the track's catalogue identifier.
bool isInLibrary(const std::vector<Song*>& songs, const music::CatalogueTrack& track);

/// "1 Song", "12 Songs".
QString songCountText(qsizetype count);

/// The first eight songs of a uniformly random shuffle of the library (all of them when fewer),
/// drawn from the system's random source.
std::vector<Song*> randomTopHits(const std::vector<Song*>& songs);

/// The library filter over lower-cased titles and artists computed once per library change, so
/// that each keystroke costs one pass of substring tests. Main thread only.
class LocalSearchIndex {
public:
    /// The library changed: the lower-cased texts are made again on the next search.
    void invalidate() { m_valid = false; }
    /// Same result as `localSearchResults`.
    std::vector<Song*> results(const std::vector<Song*>& songs, const QString& search);

private:
    struct Entry {
        QString title;
        QString artist;
    };
    void rebuild(const std::vector<Song*>& songs);

    std::vector<Entry> m_entries;
    bool m_valid = false;
};

} // namespace SongPickLists

} // namespace vocalyte
