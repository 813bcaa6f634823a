#include "library/SongStore.h"

#include "library/Song.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace vocalyte {

std::unique_ptr<SongStore> SongStore::open(const QString& path, QString* error) {
    auto database = store::SongDatabase::open(path, error);
    return database ? std::make_unique<SongStore>(std::move(database)) : nullptr;
}

SongStore::SongStore(std::unique_ptr<store::SongDatabase> database, QObject* parent)
    : QObject(parent)
    , m_database(std::move(database)) {
    m_autosave.setSingleShot(true);
    m_autosave.setInterval(autosaveDelay);
    // Saving is best effort here: a failed save keeps the changes pending for the next one.
    connect(&m_autosave, &QTimer::timeout, this, [this] { save(); });
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { save(); });
    }
}

SongStore::~SongStore() {
    if (hasChanges()) {
        writePendingChanges(nullptr);
    }
}

Song* SongStore::insert(std::unique_ptr<Song> owned) {
    Song* song = owned.release();
    song->setParent(this);
    song->m_store = this;
    song->m_storeState = Song::StoreState::inserted;
    m_songs.insert(song->persistentId(), song);
    m_inserted.push_back(song);
    Q_EMIT songInserted(song);
    scheduleAutosave();
    return song;
}

void SongStore::remove(Song* song) {
    if (song == nullptr || song->m_store != this) {
        return;
    }
    if (song->m_storeState == Song::StoreState::inserted) {
        std::erase(m_inserted, song);
    } else {
        std::erase(m_changed, song);
        m_removed.push_back(song);
    }
    song->m_storeState = Song::StoreState::removed;
    song->m_store = nullptr;
    m_songs.remove(song->persistentId());
    Q_EMIT songRemoved(song);
    scheduleAutosave();
}

std::optional<std::vector<Song*>> SongStore::fetchAll(QString* error) {
    auto rows = m_database->readAll(error);
    if (!rows) {
        return std::nullopt;
    }
    QSet<QUuid> removedIds;
    for (const Song* song : m_removed) {
        removedIds.insert(song->persistentId());
    }
    std::vector<Song*> songs;
    songs.reserve(rows->size() + m_inserted.size());
    for (store::SongRow& row : *rows) {
        if (removedIds.contains(row.persistentId)) {
            continue;
        }
        if (Song* known = m_songs.value(row.persistentId)) {
            songs.push_back(known);
            continue;
        }
        auto* song = new Song(std::move(row), *this);
        m_songs.insert(song->persistentId(), song);
        songs.push_back(song);
    }
    songs.insert(songs.end(), m_inserted.begin(), m_inserted.end());
    return songs;
}

bool SongStore::hasChanges() const {
    return !m_inserted.empty() || !m_changed.empty() || !m_removed.empty();
}

bool SongStore::save(QString* error) {
    if (!hasChanges()) {
        return true;
    }
    if (!writePendingChanges(error)) {
        return false;
    }
    for (Song* song : m_inserted) {
        song->m_storeState = Song::StoreState::stored;
    }
    for (Song* song : m_changed) {
        song->m_storeState = Song::StoreState::stored;
    }
    m_inserted.clear();
    m_changed.clear();
    m_removed.clear();
    m_autosave.stop();
    Q_EMIT didSave();
    return true;
}

void SongStore::noteChanged(Song* song) {
    if (song->m_storeState == Song::StoreState::stored) {
        song->m_storeState = Song::StoreState::changed;
        m_changed.push_back(song);
    }
    Q_EMIT songChanged(song);
    scheduleAutosave();
}

void SongStore::scheduleAutosave() {
    if (!m_autosave.isActive()) {
        m_autosave.start();
    }
}

bool SongStore::writePendingChanges(QString* error) {
    store::SongDatabase::Changes changes;
    changes.inserted.reserve(m_inserted.size());
    for (const Song* song : m_inserted) {
        changes.inserted.push_back(song->row());
    }
    for (const Song* song : m_changed) {
        changes.updated.push_back(song->row());
    }
    for (const Song* song : m_removed) {
        changes.deleted.push_back(song->persistentId());
    }
    return m_database->write(changes, error);
}

} // namespace vocalyte
