#pragma once

#include "platform/store/SchemaVersion.h"
#include "platform/store/SongRow.h"

#include <QString>
#include <QUuid>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vocalyte::store {

/// The song library's file: an SQLite database in write-ahead-log mode holding the song table and
/// the schema version that wrote it. Main thread only.
class SongDatabase {
public:
    /// The version recorded in files this program writes; it opens files of this version or older.
    static constexpr SchemaVersion schemaVersion{1, 0, 0};

    /// What one save writes.
    struct Changes {
        std::vector<SongRow> inserted{};
        std::vector<SongRow> updated{};
        std::vector<QUuid> deleted{};
    };

    /// How long a write waits for another connection (such as another instance of the program) to
    /// finish writing before it fails.
    static constexpr std::chrono::milliseconds lockWait{5000};

    /// Opens the file at `path`, creating it (and its folder) when missing. A store whose tables and
    /// schema version are in place opens without writing, so without waiting for the write lock; a
    /// new or incomplete one is prepared, waiting up to `lockWait` for the lock. Fails, leaving any
    /// existing file untouched and removing whatever the attempt created, when the folder cannot be
    /// written, the file is not a song store, or it was written with a newer schema version; `error`
    /// then says why.
    static std::unique_ptr<SongDatabase> open(const QString& path, QString* error);

    /// How one attempt to open a store ended.
    struct OpenAttempt {
        /// The open store; null on failure.
        std::unique_ptr<SongDatabase> database{};
        /// Why the attempt failed.
        QString error{};
        /// The file had to be written to be ready, and another connection held the write lock: a
        /// later attempt may succeed. A busy attempt removes nothing, as the file is in use.
        bool busy = false;
    };

    /// Opens as `open` does, but never waits for another connection's write lock.
    static OpenAttempt attemptOpen(const QString& path);

    /// The program's store file in its data folder, which this creates when missing.
    static QString defaultPath();

    ~SongDatabase();
    SongDatabase(const SongDatabase&) = delete;
    SongDatabase& operator=(const SongDatabase&) = delete;

    /// Every row in storage order; none when the table cannot be read, with the reason in `error`.
    std::optional<std::vector<SongRow>> readAll(QString* error = nullptr) const;
    /// Why a write failed.
    struct WriteFailure {
        QString text;
        /// The row the file refused for the row's own sake (too large to store, or against a rule
        /// of the table), when that was the reason: the other changes may be written without it.
        std::optional<QUuid> refusedRow;
        /// Another connection held the write lock: nothing was written, and a later write may succeed.
        bool busy = false;
    };

    /// Whether a write that finds another connection holding the write lock waits up to `lockWait` for
    /// it, or gives up at once.
    enum class WhenLocked { wait, giveUp };

    /// Writes `changes` in one transaction: all of them, or on failure none, with the reason in `error`.
    bool write(const Changes& changes, QString* error = nullptr);
    /// The same, saying on failure which row was refused, if one was, or that the file was locked.
    bool write(const Changes& changes, WriteFailure& failure, WhenLocked whenLocked = WhenLocked::wait);

    /// How `whileLocked` ended.
    enum class LockOutcome {
        /// The lock could not be had (another writer held it too long, or the file is read-only);
        /// the work did not run.
        notLocked,
        /// The work ran and failed, or the commit did: nothing it wrote is in the file.
        rolledBack,
        committed,
    };

    /// Runs `work` inside one transaction that holds the file's write lock from before its first
    /// read, so that no other connection, such as another instance of the program, writes between
    /// what `work` reads and what it writes. Reads and writes that `work` makes here belong to the
    /// transaction, which is committed when it gives true and rolled back otherwise.
    LockOutcome whileLocked(const std::function<bool()>& work);

private:
    explicit SongDatabase(QString connectionName);
    static OpenAttempt openWaitingUpTo(const QString& path, std::chrono::milliseconds wait);

    QString m_connectionName;
    /// Inside `whileLocked`.
    bool m_locked = false;
};

} // namespace vocalyte::store
