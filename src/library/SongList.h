#pragma once

#include <QObject>

#include <vector>

namespace vocalyte {

class Song;
class SongStore;

/// Every song of a store, sorted by title and kept current as the store inserts, deletes and
/// changes songs (saved or not). Main thread only.
class SongList : public QObject {
    Q_OBJECT
public:
    /// True when `a`'s title sorts before `b`'s: locale-aware, ignoring case, numbers by value.
    static bool titleOrder(const Song& a, const Song& b);

    /// Fetches the store's songs; a failed fetch starts the list empty.
    explicit SongList(SongStore& store, QObject* parent = nullptr);

    const std::vector<Song*>& songs() const { return m_songs; }

Q_SIGNALS:
    /// The list changed: a song joined or left it, or one of its songs changed.
    void songsChanged();

private:
    void add(Song* song);
    /// Moves a changed song to its sorted place; false when the list does not hold it.
    bool reposition(Song* song);

    std::vector<Song*> m_songs;
};

} // namespace vocalyte
