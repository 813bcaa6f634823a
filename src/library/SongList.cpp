/*
 * Keeps a title-sorted vector of song pointers in step with a SongStore. The constructor fetches
 * and stable-sorts once; after that the store's insert, remove and change signals add a song at
 * its sorted place, erase it, or move it, and each emits songsChanged. The list never deletes a
 * song.
 */
#include "library/SongList.h"

#include "library/Song.h"
#include "library/SongStore.h"

#include <QCollator>

#include <algorithm>

namespace vocalyte {

namespace {

bool byTitle(const Song* a, const Song* b) {
    return SongList::titleOrder(*a, *b);
}

} // namespace

bool SongList::titleOrder(const Song& a, const Song& b) {
    // Built once, on the first comparison, from the system locale at that moment; later locale
    // changes are not seen.
    static const QCollator collator = [] {
        // The C locale has no collation rules, only code point order; English's are the neutral ones.
        const QLocale system = QLocale::system();
        QCollator c(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // Digits compare by value, so "Track 2" sorts before "Track 10".
        c.setNumericMode(true);
        return c;
    }();
    return collator.compare(a.title(), b.title()) < 0;
}

SongList::SongList(SongStore& store, QObject* parent)
    : QObject(parent) {
    if (auto fetched = store.fetchAll()) {
        m_songs = std::move(*fetched);
        std::stable_sort(m_songs.begin(), m_songs.end(), byTitle);
    }
    connect(&store, &SongStore::songInserted, this, [this](Song* song) {
        add(song);
        Q_EMIT songsChanged();
    });
    connect(&store, &SongStore::songRemoved, this, [this](Song* song) {
        // A song the list never held, for instance one from a failed initial fetch, emits nothing.
        if (std::erase(m_songs, song) > 0) {
            Q_EMIT songsChanged();
        }
    });
    connect(&store, &SongStore::songChanged, this, [this](Song* song) {
        if (reposition(song)) {
            Q_EMIT songsChanged();
        }
    });
}

void SongList::add(Song* song) {
    // upper_bound places a new song after any with an equal title, so equal titles keep the order
    // in which they arrived.
    m_songs.insert(std::upper_bound(m_songs.begin(), m_songs.end(), song, byTitle), song);
}

bool SongList::reposition(Song* song) {
    const auto found = std::find(m_songs.begin(), m_songs.end(), song);
    if (found == m_songs.end()) {
        return false;
    }
    // A song that still sorts between its neighbours keeps its place, so equal titles do not shuffle.
    const bool afterPrevious = found == m_songs.begin() || !byTitle(song, *(found - 1));
    const bool beforeNext = found + 1 == m_songs.end() || !byTitle(*(found + 1), song);
    if (!afterPrevious || !beforeNext) {
        m_songs.erase(found);
        add(song);
    }
    return true;
}

} // namespace vocalyte
