#pragma once

#include "platform/store/SongDatabase.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUuid>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vocalyte {

class Song;

/// The song library of the program: the one `Song` object of each stored record, and the inserts,
/// deletions and changes made since the last save. It saves them in one transaction shortly after
/// each change, when the application is about to quit and when it is destroyed. Main thread only.
///
/// The store owns every song it holds. Deleted songs stay alive (detached from the store) until the
/// store ends, so pointers that screens or the engine still hold remain valid.
class SongStore : public QObject {
    Q_OBJECT
public:
    /// How long after a change the pending changes are saved on their own.
    static constexpr std::chrono::milliseconds autosaveDelay{300};
    /// How long an automatic save that found the file locked by another program waits before it tries
    /// again. It never waits for the lock itself: that would hold up the screen.
    static constexpr std::chrono::milliseconds lockedRetryDelay{1000};

    /// Opens the store file at `path` as `store::SongDatabase::open` does; none on failure, with the
    /// reason in `error`.
    static std::unique_ptr<SongStore> open(const QString& path, QString* error);

    explicit SongStore(std::unique_ptr<store::SongDatabase> database, QObject* parent = nullptr);
    ~SongStore() override;

    /// Takes ownership of a new song and registers it for the next save.
    Song* insert(std::unique_ptr<Song> song);
    /// Marks a song of this store for deletion at the next save; other songs are ignored.
    void remove(Song* song);

    /// Every song: the stored ones in storage order, then those inserted since the last save;
    /// deleted ones left out. A record is always the same object. None when the store cannot be
    /// read, with the reason in `error`.
    std::optional<std::vector<Song*>> fetchAll(QString* error = nullptr);

    /// True while inserts, deletions or changes wait to be saved.
    bool hasChanges() const;
    /// Writes every pending change in one transaction. On failure nothing is written, the changes
    /// stay pending and the reason is in `error`; but a change the file refuses for the record's own
    /// sake (a value too large to store) is dropped instead, so that it cannot keep every later save
    /// from writing the rest: a song never stored leaves the library, a changed one keeps its last
    /// saved values in the file. The rest is then written and the refusals reported in `error` and
    /// as a critical message; the result is false.
    bool save(QString* error = nullptr);
    /// Saves as `save` does, but gives up at once when another program holds the file's write lock: the
    /// changes then stay pending and the automatic save tries again until the lock is free. For saves
    /// that the screen would otherwise wait on.
    void saveUnlessLocked();

    /// Runs `change` on every song as the file holds it at this moment (a failed fetch counting as
    /// none) and saves what it changed, as `save` does, in one transaction that holds the file's
    /// write lock throughout, so that another instance of the program cannot change the file in
    /// between. When the lock cannot be had, `change` runs on what the file shows without it and
    /// its changes are saved as usual. On failure the changes stay pending.
    bool changeWhileLocked(const std::function<void(const std::vector<Song*>&)>& change,
                           QString* error = nullptr);

Q_SIGNALS:
    void songInserted(vocalyte::Song* song);
    void songRemoved(vocalyte::Song* song);
    /// A stored value of one of the store's songs changed.
    void songChanged(vocalyte::Song* song);
    /// A save wrote the pending changes.
    void didSave();

private:
    friend class Song;

    using WhenLocked = store::SongDatabase::WhenLocked;

    void noteChanged(Song* song);
    void scheduleAutosave();
    /// Saves as `save` does; `failure` says why not.
    bool save(WhenLocked whenLocked, store::SongDatabase::WriteFailure& failure);
    /// Writes every pending change, dropping those the file refuses (each told in `refusals`);
    /// false when the rest cannot be written either, with the reason in `failure`.
    bool writeDroppingRefusals(QStringList& refusals, store::SongDatabase::WriteFailure& failure,
                               WhenLocked whenLocked = WhenLocked::wait);
    /// Marks the pending changes as written and reports the refusals; false when there were any.
    bool markSaved(const QStringList& refusals, QString* error);
    bool writePendingChanges(store::SongDatabase::WriteFailure& failure, WhenLocked whenLocked);
    /// Takes the refused change of record `id` out of the pending ones and gives the record's
    /// title; none when there is no such change.
    std::optional<QString> dropRefusedChange(const QUuid& id);

    std::unique_ptr<store::SongDatabase> m_database;
    QHash<QUuid, Song*> m_songs;
    std::vector<Song*> m_inserted;
    std::vector<Song*> m_changed;
    std::vector<Song*> m_removed;
    QTimer m_autosave;
};

} // namespace vocalyte
