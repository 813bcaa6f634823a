/*
 * Derives the picker's song lists from a library vector by filtering or copying it; every result
 * holds the same `Song` pointers in the input order, except the genre list, which follows
 * `allDisplayGenres`. The free functions recompute their result on each call. `LocalSearchIndex`
 * caches lower-cased title and artist pairs, built again on the first search after `invalidate` or
 * when the library's length changes, so each search is one pass of substring tests.
 */
#include "ui/screens/songpick/SongPickLists.h"

#include "library/Song.h"
#include "platform/text/Whitespace.h"

#include <QRandomGenerator>

#include <algorithm>

namespace vocalyte::SongPickLists {

namespace {

constexpr std::size_t topHitsCount = 8;

// Copies the pointers that `keep` accepts, in input order; an empty input gives an empty result.
template <typename Keep>
std::vector<Song*> filtered(const std::vector<Song*>& songs, Keep keep) {
    std::vector<Song*> kept;
    for (Song* song : songs) {
        if (keep(*song)) {
            kept.push_back(song);
        }
    }
    return kept;
}

// `contains` is case-sensitive here; callers lower-case both the texts and the query, and that
// lower-casing is what makes the search ignore case.
bool matches(const QString& title, const QString& artist, const QString& query) {
    return title.contains(query) || artist.contains(query);
}

} // namespace

std::vector<Song*> favoriteSongs(const std::vector<Song*>& songs) {
    return filtered(songs, [](const Song& song) { return song.isFavorite(); });
}

std::vector<Song*> importedSongs(const std::vector<Song*>& songs) {
    // Compares the stored raw text with the imported kind's text, not a parsed kind.
    const QString imported = sourceKindText(SourceKind::imported);
    return filtered(songs, [&](const Song& song) { return song.sourceKindRaw() == imported; });
}

std::vector<DisplayGenre> genresPresent(const std::vector<Song*>& songs) {
    // One flag per genre, indexed by its enum value, so repeats collapse and the output takes the
    // order of `allDisplayGenres`; each genre's value must be below `allDisplayGenres.size()` to
    // index this array.
    std::array<bool, allDisplayGenres.size()> present{};
    for (const Song* song : songs) {
        present[static_cast<std::size_t>(song->displayGenre())] = true;
    }
    std::vector<DisplayGenre> genres;
    for (DisplayGenre genre : allDisplayGenres) {
        if (present[static_cast<std::size_t>(genre)]) {
            genres.push_back(genre);
        }
    }
    return genres;
}

std::vector<Song*> songsOfGenre(const std::vector<Song*>& songs, DisplayGenre genre) {
    return filtered(songs, [genre](const Song& song) { return song.displayGenre() == genre; });
}

QString libraryQuery(const QString& search) {
    return text::trimmedSpacesAndTabs(search).toString().toLower();
}

std::vector<Song*> localSearchResults(const std::vector<Song*>& songs, const QString& search) {
    const QString query = libraryQuery(search);
    // A search of only spaces and tabs trims to empty and returns the whole library.
    if (query.isEmpty()) {
        return songs;
    }
    return filtered(songs, [&](const Song& song) {
        return matches(song.title().toLower(), song.artist().toLower(), query);
    });
}

QSet<QString> catalogueIdentifiers(const std::vector<Song*>& songs) {
    QSet<QString> identifiers;
    for (const Song* song : songs) {
        // Songs without a catalogue identifier are skipped; repeated identifiers collapse in the
        // set.
        if (const auto id = song->catalogueId()) {
            identifiers.insert(*id);
        }
    }
    return identifiers;
}

bool isInLibrary(const std::vector<Song*>& songs, const music::CatalogueTrack& track) {
    return std::any_of(songs.begin(), songs.end(), [&](const Song* song) {
        const auto id = song->catalogueId();
        return id && *id == track.id;
    });
}

QString songCountText(qsizetype count) {
    return QString::number(count) + (count == 1 ? QStringLiteral(" Song") : QStringLiteral(" Songs"));
}

std::vector<Song*> randomTopHits(const std::vector<Song*>& songs) {
    std::vector<Song*> shuffled = songs;
    // The copy is shuffled, then cut to at most eight; for example, 5 songs give all 5 in random
    // order, and 20 songs give 8.
    std::shuffle(shuffled.begin(), shuffled.end(), *QRandomGenerator::system());
    shuffled.resize(std::min(shuffled.size(), topHitsCount));
    return shuffled;
}

std::vector<Song*> LocalSearchIndex::results(const std::vector<Song*>& songs, const QString& search) {
    const QString query = libraryQuery(search);
    if (query.isEmpty()) {
        return songs;
    }
    // Entries match songs by index. The length check rebuilds after an unannounced change only
    // when that change altered the library's length.
    if (!m_valid || m_entries.size() != songs.size()) {
        rebuild(songs);
    }
    std::vector<Song*> found;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        if (matches(m_entries[i].title, m_entries[i].artist, query)) {
            found.push_back(songs[i]);
        }
    }
    return found;
}

void LocalSearchIndex::rebuild(const std::vector<Song*>& songs) {
    m_entries.clear();
    m_entries.reserve(songs.size());
    for (const Song* song : songs) {
        m_entries.push_back({song->title().toLower(), song->artist().toLower()});
    }
    // Set only after every entry exists, so a search reads the index only once it is complete.
    m_valid = true;
}

} // namespace vocalyte::SongPickLists
