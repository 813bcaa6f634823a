#include "platform/store/SongDatabase.h"

#include "platform/store/SongTable.h"
#include "platform/store/StoreLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace vocalyte::store {

namespace {

const QString driver = QStringLiteral("QSQLITE");
const QString versionKey = QStringLiteral("schemaVersion");

void setError(QString* error, const QString& text) {
    if (error != nullptr) {
        *error = text;
    }
}

// SQLite's result codes for a value too large to store, a broken rule of the table, and a value of
// the wrong type: each is about the one row, not the file. The low byte of an extended code is its
// primary code.
bool isRefusalOfTheRow(const QSqlError& failure) {
    constexpr int tooBig = 18;
    constexpr int constraint = 19;
    constexpr int mismatch = 20;
    const int code = failure.nativeErrorCode().toInt() & 0xFF;
    return code == tooBig || code == constraint || code == mismatch;
}

// Runs one statement of transaction control; an invalid error on success.
QSqlError execute(QSqlDatabase& db, const QString& statement) {
    QSqlQuery query(db);
    return query.exec(statement) ? QSqlError() : query.lastError();
}

// The same; empty on success, otherwise why not.
QString control(QSqlDatabase& db, const QString& statement) {
    return execute(db, statement).text();
}

QString busyTimeout(std::chrono::milliseconds wait) {
    return QStringLiteral("PRAGMA busy_timeout = %1").arg(wait.count());
}

QString sqlFailure(const QString& what, const QSqlError& failure) {
    return QStringLiteral("%1 (%2)").arg(what, failure.text());
}

// Why a step of opening failed, and whether it was only that another connection held a lock.
struct Problem {
    QString text{};
    bool busy = false;

    bool isEmpty() const { return text.isEmpty(); }
};

// SQLite's result codes for a file or table that another connection has locked.
bool isBusy(const QSqlError& failure) {
    constexpr int busy = 5;
    constexpr int locked = 6;
    const int code = failure.nativeErrorCode().toInt() & 0xFF;
    return code == busy || code == locked;
}

// Begins a transaction holding the write lock, waiting for another writer as `whenLocked` says.
QSqlError beginWriting(QSqlDatabase& db, SongDatabase::WhenLocked whenLocked) {
    const QString begin = QStringLiteral("BEGIN IMMEDIATE");
    if (whenLocked == SongDatabase::WhenLocked::wait) {
        return execute(db, begin);
    }
    // Only taking the lock waits for another writer, so only that is done without waiting.
    execute(db, busyTimeout(std::chrono::milliseconds::zero()));
    const QSqlError begun = execute(db, begin);
    execute(db, busyTimeout(SongDatabase::lockWait));
    return begun;
}

Problem sqlProblem(const QString& what, const QSqlError& failure) {
    return {sqlFailure(what, failure), isBusy(failure)};
}

// A read that another connection's lock kept out says so, rather than blaming the file.
Problem readProblem(const QString& path, const Problem& otherwise, const QSqlError& failure) {
    if (!isBusy(failure)) {
        return otherwise;
    }
    return sqlProblem(QStringLiteral("The store “%1” could not be read.").arg(QDir::toNativeSeparators(path)),
                      failure);
}

// What the file holds, read without writing anything.
struct StoredSchema {
    Problem problem{};
    /// Both tables and a schema version are there, so nothing needs creating.
    bool complete = false;
};

// A database without tables is new; one with tables but no version record was not made by this store.
StoredSchema readStoredSchema(QSqlDatabase& db, const QString& path) {
    QSqlQuery tables(db);
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        const QString notADatabase =
            QStringLiteral("The file “%1” is not a database.").arg(QDir::toNativeSeparators(path));
        return {readProblem(path, {sqlFailure(notADatabase, tables.lastError())}, tables.lastError())};
    }
    QSet<QString> names;
    while (tables.next()) {
        names.insert(tables.value(0).toString());
    }
    if (names.isEmpty()) {
        return {};
    }
    const Problem notAStore{
        QStringLiteral("The file “%1” holds another kind of database.").arg(QDir::toNativeSeparators(path))};
    if (!names.contains(QStringLiteral("StoreMetadata"))) {
        return {notAStore};
    }
    QSqlQuery version(db);
    version.prepare(QStringLiteral("SELECT value FROM StoreMetadata WHERE key = ?"));
    version.addBindValue(versionKey);
    if (!version.exec()) {
        return {readProblem(path, notAStore, version.lastError())};
    }
    if (!version.next()) {
        return {notAStore};
    }
    const QString storedText = version.value(0).toString();
    const auto stored = SchemaVersion::fromText(storedText);
    if (!stored) {
        return {{QStringLiteral("The store “%1” has an unreadable schema version “%2”.")
                     .arg(QDir::toNativeSeparators(path), storedText)}};
    }
    if (*stored > SongDatabase::schemaVersion) {
        return {
            {QStringLiteral("The store “%1” uses schema version %2, which is newer than the version %3 "
                            "this program reads.")
                 .arg(QDir::toNativeSeparators(path), stored->text(), SongDatabase::schemaVersion.text())}};
    }
    return {{}, names.contains(QStringLiteral("Song"))};
}

// Creates the tables that are missing and records the schema version unless one is recorded.
bool createTables(QSqlQuery& query) {
    if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"StoreMetadata\" "
                                   "(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"))) {
        return false;
    }
    query.prepare(QStringLiteral("INSERT OR IGNORE INTO StoreMetadata (key, value) VALUES (?, ?)"));
    query.addBindValue(versionKey);
    query.addBindValue(SongDatabase::schemaVersion.text());
    return query.exec() && query.exec(SongTable::createStatement());
}

// A file already in the write-ahead log stays in it without taking any lock.
Problem useWriteAheadLog(QSqlDatabase& db) {
    QSqlQuery journal(db);
    if (!journal.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !journal.next() ||
        journal.value(0).toString().compare(u"wal", Qt::CaseInsensitive) != 0) {
        return sqlProblem(QStringLiteral("The store's journal could not be set up."), journal.lastError());
    }
    return {};
}

// Creates the missing tables and records the schema version in one transaction.
Problem createMissingTables(QSqlDatabase& db) {
    const QString failed = QStringLiteral("The store could not be prepared.");
    QSqlQuery query(db);
    // IMMEDIATE takes the write lock before the first read, so another instance creating the tables at
    // the same moment is waited for instead of failing this transaction halfway.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        return sqlProblem(failed, query.lastError());
    }
    if (!createTables(query) || !query.exec(QStringLiteral("COMMIT"))) {
        const Problem problem = sqlProblem(failed, query.lastError());
        control(db, QStringLiteral("ROLLBACK"));
        return problem;
    }
    return {};
}

// Readies the file: a complete store is only read, so it opens while another connection writes.
Problem readyFile(QSqlDatabase& db, const QString& path) {
    const StoredSchema schema = readStoredSchema(db, path);
    if (!schema.problem.isEmpty()) {
        return schema.problem;
    }
    Problem problem = useWriteAheadLog(db);
    if (problem.isEmpty() && !schema.complete) {
        problem = createMissingTables(db);
    }
    return problem;
}

// Opens the connection, waiting up to `wait` for a lock that readying the file needs, and readies
// the file; empty on success, otherwise why not.
Problem openConnection(const QString& connectionName, const QString& path, std::chrono::milliseconds wait) {
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(wait.count()));
    if (!db.open()) {
        return sqlProblem(
            QStringLiteral("The store “%1” could not be opened.").arg(QDir::toNativeSeparators(path)),
            db.lastError());
    }
    Problem problem = readyFile(db, path);
    if (problem.isEmpty()) {
        problem.text = control(db, busyTimeout(SongDatabase::lockWait));
    }
    if (!problem.isEmpty()) {
        db.close();
    }
    return problem;
}

} // namespace

std::unique_ptr<SongDatabase> SongDatabase::open(const QString& path, QString* error) {
    OpenAttempt attempt = openWaitingUpTo(path, lockWait);
    if (!attempt.database) {
        setError(error, attempt.error);
    }
    return std::move(attempt.database);
}

SongDatabase::OpenAttempt SongDatabase::attemptOpen(const QString& path) {
    return openWaitingUpTo(path, std::chrono::milliseconds::zero());
}

SongDatabase::OpenAttempt SongDatabase::openWaitingUpTo(const QString& path, std::chrono::milliseconds wait) {
    const QFileInfo file(path);
    const FilesBeforeOpening filesBefore(file.absoluteFilePath());
    if (QString problem = locationProblem(file); !problem.isEmpty()) {
        return {nullptr, problem};
    }
    const QString connectionName =
        QStringLiteral("vocalyte-songs-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const Problem problem = openConnection(connectionName, file.absoluteFilePath(), wait);
    if (problem.isEmpty()) {
        return {std::unique_ptr<SongDatabase>(new SongDatabase(connectionName))};
    }
    QSqlDatabase::removeDatabase(connectionName);
    // A file that another connection is using keeps its journal files: they may be that connection's.
    if (!problem.busy) {
        filesBefore.removeCreated();
    }
    return {nullptr, problem.text, problem.busy};
}

QString SongDatabase::defaultPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder + QStringLiteral("/songs.sqlite");
}

SongDatabase::SongDatabase(QString connectionName)
    : m_connectionName(std::move(connectionName)) {}

SongDatabase::~SongDatabase() {
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::optional<std::vector<SongRow>> SongDatabase::readAll(QString* error) const {
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    std::vector<SongRow> rows;
    if (query.exec(SongTable::selectAllStatement())) {
        while (query.next()) {
            rows.push_back(SongTable::read(query));
        }
    }
    if (query.lastError().isValid()) {
        setError(error, QStringLiteral("The songs could not be read (%1).").arg(query.lastError().text()));
        return std::nullopt;
    }
    return rows;
}

bool SongDatabase::write(const Changes& changes, QString* error) {
    WriteFailure failure;
    if (write(changes, failure)) {
        return true;
    }
    setError(error, failure.text);
    return false;
}

bool SongDatabase::write(const Changes& changes, WriteFailure& failure, WhenLocked whenLocked) {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // Inside `whileLocked`, a write that fails takes back its own part only.
    const bool nested = m_locked;
    const QSqlError begun =
        nested ? execute(db, QStringLiteral("SAVEPOINT songWrite")) : beginWriting(db, whenLocked);
    if (begun.isValid()) {
        failure = {
            QStringLiteral("The changes could not be saved (%1).").arg(begun.text()), {}, isBusy(begun)};
        return false;
    }
    QString problem;
    std::optional<QUuid> refusedRow;
    {
        QSqlQuery insert(db);
        QSqlQuery update(db);
        QSqlQuery remove(db);
        insert.prepare(SongTable::insertStatement());
        update.prepare(SongTable::updateStatement());
        remove.prepare(SongTable::deleteStatement());
        const auto run = [&](QSqlQuery& query, const QUuid& row) {
            if (!query.exec()) {
                problem = query.lastError().text();
                if (isRefusalOfTheRow(query.lastError())) {
                    refusedRow = row;
                }
            }
            return problem.isEmpty();
        };
        bool ok = true;
        for (auto row = changes.inserted.begin(); ok && row != changes.inserted.end(); ++row) {
            SongTable::bindValues(insert, SongTable::bindIdentity(insert, 0, *row), *row);
            ok = run(insert, row->id);
        }
        for (auto row = changes.updated.begin(); ok && row != changes.updated.end(); ++row) {
            SongTable::bindIdentity(update, SongTable::bindValues(update, 0, *row), *row);
            ok = run(update, row->id);
        }
        for (auto id = changes.deleted.begin(); ok && id != changes.deleted.end(); ++id) {
            remove.bindValue(0, id->toString(QUuid::WithoutBraces));
            ok = run(remove, *id);
        }
    }
    if (problem.isEmpty()) {
        problem = control(db, nested ? QStringLiteral("RELEASE songWrite") : QStringLiteral("COMMIT"));
    }
    if (!problem.isEmpty()) {
        if (nested) {
            control(db, QStringLiteral("ROLLBACK TO songWrite"));
            control(db, QStringLiteral("RELEASE songWrite"));
        } else {
            control(db, QStringLiteral("ROLLBACK"));
        }
        failure = {QStringLiteral("The changes could not be saved (%1).").arg(problem), refusedRow};
        return false;
    }
    return true;
}

SongDatabase::LockOutcome SongDatabase::whileLocked(const std::function<bool()>& work) {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // IMMEDIATE takes the write lock before the first read, waiting for another writer to finish.
    if (!control(db, QStringLiteral("BEGIN IMMEDIATE")).isEmpty()) {
        return LockOutcome::notLocked;
    }
    m_locked = true;
    const bool done = work();
    m_locked = false;
    if (done && control(db, QStringLiteral("COMMIT")).isEmpty()) {
        return LockOutcome::committed;
    }
    control(db, QStringLiteral("ROLLBACK"));
    return LockOutcome::rolledBack;
}

} // namespace vocalyte::store
