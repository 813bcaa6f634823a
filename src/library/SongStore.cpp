/*
 * Holds the songs of one database in memory and keeps unsaved work in three lists of inserted,
 * changed and removed songs, mirrored in each song's store state. Edits start a single-shot
 * autosave. A save writes all three lists at once, dropping one refused change per round until the
 * write succeeds or fails for another reason, and then marks everything stored. changeWhileLocked
 * runs a change and its write under the database's lock; the destructor and application quit make
 * a final save that waits for the lock.
 */
#include "library/SongStore.h"

#include "library/Song.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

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
    // The autosave never waits for another program's lock; a busy file restarts the timer with the
    // retry delay.
    connect(&m_autosave, &QTimer::timeout, this, &SongStore::saveUnlessLocked);
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { save(); });
    }
}

SongStore::~SongStore() {
    // Last chance for pending changes: this write waits for the lock and its failure is ignored.
    if (hasChanges()) {
        store::SongDatabase::WriteFailure failure;
        writePendingChanges(failure, WhenLocked::wait);
    }
}

Song* SongStore::insert(std::unique_ptr<Song> owned) {
    Song* song = owned.release();
    // The store becomes the Qt parent, so the song is deleted with the store.
    song->setParent(this);
    song->m_store = this;
    song->m_storeState = Song::StoreState::inserted;
    m_songs.insert(song->id(), song);
    m_inserted.push_back(song);
    Q_EMIT songInserted(song);
    scheduleAutosave();
    return song;
}

void SongStore::remove(Song* song) {
    if (song == nullptr || song->m_store != this) {
        return;
    }
    // A song never saved only leaves the insert list, so no delete reaches the file; a stored one
    // also leaves the change list and is queued for deletion.
    if (song->m_storeState == Song::StoreState::inserted) {
        std::erase(m_inserted, song);
    } else {
        std::erase(m_changed, song);
        m_removed.push_back(song);
    }
    song->m_storeState = Song::StoreState::removed;
    song->m_store = nullptr;
    m_songs.remove(song->id());
    Q_EMIT songRemoved(song);
    scheduleAutosave();
}

std::optional<std::vector<Song*>> SongStore::fetchAll(QString* error) {
    auto rows = m_database->readAll(error);
    if (!rows) {
        return std::nullopt;
    }
    // Rows removed in memory but not yet in the file are hidden, known ids give back the same Song
    // object, and unsaved inserts come last, so a fetch shows the unsaved state.
    QSet<QUuid> removedIds;
    for (const Song* song : m_removed) {
        removedIds.insert(song->id());
    }
    std::vector<Song*> songs;
    songs.reserve(rows->size() + m_inserted.size());
    for (store::SongRow& row : *rows) {
        if (removedIds.contains(row.id)) {
            continue;
        }
        if (Song* known = m_songs.value(row.id)) {
            songs.push_back(known);
            continue;
        }
        auto* song = new Song(std::move(row), *this);
        m_songs.insert(song->id(), song);
        songs.push_back(song);
    }
    songs.insert(songs.end(), m_inserted.begin(), m_inserted.end());
    return songs;
}

bool SongStore::hasChanges() const {
    return !m_inserted.empty() || !m_changed.empty() || !m_removed.empty();
}

bool SongStore::save(QString* error) {
    store::SongDatabase::WriteFailure failure;
    if (save(WhenLocked::wait, failure)) {
        return true;
    }
    if (error != nullptr) {
        *error = failure.text;
    }
    return false;
}

void SongStore::saveUnlessLocked() {
    // Best effort: a failed save keeps the changes pending for the next one.
    store::SongDatabase::WriteFailure failure;
    // Only a busy file schedules a retry; after any other failure the changes wait for the next
    // edit's autosave.
    if (!save(WhenLocked::giveUp, failure) && failure.busy) {
        m_autosave.start(lockedRetryDelay);
    }
}

bool SongStore::save(WhenLocked whenLocked, store::SongDatabase::WriteFailure& failure) {
    if (!hasChanges()) {
        return true;
    }
    QStringList refusals;
    // markSaved runs only after a write that went through; its false result means some changes
    // were dropped, not that nothing was written.
    return writeDroppingRefusals(refusals, failure, whenLocked) && markSaved(refusals, &failure.text);
}

bool SongStore::changeWhileLocked(const std::function<void(const std::vector<Song*>&)>& change,
                                  QString* error) {
    QStringList refusals;
    store::SongDatabase::WriteFailure failure;
    // The songs are fetched again inside the lock, so the change sees what another program may
    // have just written.
    const auto outcome = m_database->whileLocked([&] {
        change(fetchAll().value_or(std::vector<Song*>{}));
        return writeDroppingRefusals(refusals, failure);
    });
    switch (outcome) {
    case store::SongDatabase::LockOutcome::committed:
        return markSaved(refusals, error);
    case store::SongDatabase::LockOutcome::rolledBack:
        if (error != nullptr) {
            *error = failure.text;
        }
        return false;
    case store::SongDatabase::LockOutcome::notLocked:
        break;
    }
    // Without the lock, at least the songs in memory are right, and a later save may store them.
    change(fetchAll().value_or(std::vector<Song*>{}));
    return save(error);
}

bool SongStore::writeDroppingRefusals(QStringList& refusals, store::SongDatabase::WriteFailure& failure,
                                      WhenLocked whenLocked) {
    // Each round drops one refused change, so the rounds end.
    while (!writePendingChanges(failure, whenLocked)) {
        const std::optional<QString> title =
            failure.refusedRow ? dropRefusedChange(*failure.refusedRow) : std::nullopt;
        // A failure that names no row, or a row that no pending list holds, ends the loop with
        // every change still pending.
        if (!title) {
            return false;
        }
        refusals.append(
            QStringLiteral("The song “%1” could not be saved, and its unsaved changes were dropped. %2")
                .arg(*title, failure.text));
    }
    return true;
}

bool SongStore::markSaved(const QStringList& refusals, QString* error) {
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
    if (refusals.isEmpty()) {
        return true;
    }
    const QString report = refusals.join(u'\n');
    // Nobody waits on an automatic save, and what was dropped is lost: say so where it can be seen.
    qCritical("%s", qPrintable(report));
    if (error != nullptr) {
        *error = report;
    }
    return false;
}

std::optional<QString> SongStore::dropRefusedChange(const QUuid& id) {
    Song* song = m_songs.value(id);
    if (song != nullptr && song->m_storeState == Song::StoreState::inserted) {
        // Never stored, and it cannot be: it leaves the library as it would at the next start.
        remove(song);
        return song->title();
    }
    if (song != nullptr && song->m_storeState == Song::StoreState::changed) {
        // The file keeps the record as last saved.
        std::erase(m_changed, song);
        song->m_storeState = Song::StoreState::stored;
        return song->title();
    }
    // A refused delete is forgotten: the row stays in the file and the next fetch makes a new Song
    // for it.
    const auto removed = std::find_if(m_removed.begin(), m_removed.end(),
                                      [&id](const Song* gone) { return gone->id() == id; });
    if (removed == m_removed.end()) {
        return std::nullopt;
    }
    const QString title = (*removed)->title();
    m_removed.erase(removed);
    return title;
}

void SongStore::noteChanged(Song* song) {
    // Only a stored song joins the change list; an inserted one is written whole anyway, and a
    // song already changed is not listed twice.
    if (song->m_storeState == Song::StoreState::stored) {
        song->m_storeState = Song::StoreState::changed;
        m_changed.push_back(song);
    }
    Q_EMIT songChanged(song);
    scheduleAutosave();
}

void SongStore::scheduleAutosave() {
    // A running timer is not restarted, so a stream of edits is saved at most autosaveDelay after
    // the first of them, not after the last.
    if (!m_autosave.isActive()) {
        m_autosave.start(autosaveDelay);
    }
}

// Rows are taken from the songs as they are now, so edits made after the save was scheduled are
// written too.
bool SongStore::writePendingChanges(store::SongDatabase::WriteFailure& failure, WhenLocked whenLocked) {
    store::SongDatabase::Changes changes;
    changes.inserted.reserve(m_inserted.size());
    for (const Song* song : m_inserted) {
        changes.inserted.push_back(song->row());
    }
    for (const Song* song : m_changed) {
        changes.updated.push_back(song->row());
    }
    for (const Song* song : m_removed) {
        changes.deleted.push_back(song->id());
    }
    return m_database->write(changes, failure, whenLocked);
}

} // namespace vocalyte
