#include "platform/store/SongDatabase.h"

#include "platform/store/SongTable.h"
#include "platform/store/StoreLocation.h"

#include <QDir>
#include <QFileInfo>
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

// Runs one statement of transaction control; empty on success, otherwise why not.
QString control(QSqlDatabase& db, const QString& statement) {
    QSqlQuery query(db);
    return query.exec(statement) ? QString() : query.lastError().text();
}

QString sqlFailure(const QString& what, const QSqlError& failure) {
    return QStringLiteral("%1 (%2)").arg(what, failure.text());
}

// Reads the stored schema version without writing anything. A database without tables is new; one
// with tables but no version record was not made by this store.
QString storedVersionProblem(QSqlDatabase& db, const QString& path) {
    QSqlQuery tables(db);
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        return sqlFailure(
            QStringLiteral("The file “%1” is not a database.").arg(QDir::toNativeSeparators(path)),
            tables.lastError());
    }
    bool hasMetadata = false;
    bool hasTables = false;
    while (tables.next()) {
        hasTables = true;
        hasMetadata = hasMetadata || tables.value(0).toString() == u"StoreMetadata";
    }
    if (!hasTables) {
        return {};
    }
    const QString notAStore =
        QStringLiteral("The file “%1” holds another kind of database.").arg(QDir::toNativeSeparators(path));
    if (!hasMetadata) {
        return notAStore;
    }
    QSqlQuery version(db);
    version.prepare(QStringLiteral("SELECT value FROM StoreMetadata WHERE key = ?"));
    version.addBindValue(versionKey);
    if (!version.exec() || !version.next()) {
        return notAStore;
    }
    const QString storedText = version.value(0).toString();
    const auto stored = SchemaVersion::fromText(storedText);
    if (!stored) {
        return QStringLiteral("The store “%1” has an unreadable schema version “%2”.")
            .arg(QDir::toNativeSeparators(path), storedText);
    }
    if (*stored > SongDatabase::schemaVersion) {
        return QStringLiteral("The store “%1” uses schema version %2, which is newer than the version %3 "
                              "this program reads.")
            .arg(QDir::toNativeSeparators(path), stored->text(), SongDatabase::schemaVersion.text());
    }
    return {};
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

// Switches to the write-ahead log, then creates the tables that are missing and records the schema
// version, in one transaction.
QString prepareFile(QSqlDatabase& db) {
    QSqlQuery journal(db);
    if (!journal.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !journal.next() ||
        journal.value(0).toString().compare(u"wal", Qt::CaseInsensitive) != 0) {
        return sqlFailure(QStringLiteral("The store's journal could not be set up."), journal.lastError());
    }
    journal.finish();
    const QString failed = QStringLiteral("The store could not be prepared.");
    // IMMEDIATE waits for another instance that is writing; a transaction that read the schema
    // first could not wait, and would fail at once.
    if (const QString problem = control(db, QStringLiteral("BEGIN IMMEDIATE")); !problem.isEmpty()) {
        return QStringLiteral("%1 (%2)").arg(failed, problem);
    }
    QSqlQuery query(db);
    if (!createTables(query)) {
        const QString problem = sqlFailure(failed, query.lastError());
        control(db, QStringLiteral("ROLLBACK"));
        return problem;
    }
    if (const QString problem = control(db, QStringLiteral("COMMIT")); !problem.isEmpty()) {
        control(db, QStringLiteral("ROLLBACK"));
        return QStringLiteral("%1 (%2)").arg(failed, problem);
    }
    return {};
}

// Opens the connection and readies the file; empty on success, otherwise why not.
QString openConnection(const QString& connectionName, const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
    db.setDatabaseName(path);
    if (!db.open()) {
        return sqlFailure(
            QStringLiteral("The store “%1” could not be opened.").arg(QDir::toNativeSeparators(path)),
            db.lastError());
    }
    QString problem = storedVersionProblem(db, path);
    if (problem.isEmpty()) {
        problem = prepareFile(db);
    }
    if (!problem.isEmpty()) {
        db.close();
    }
    return problem;
}

} // namespace

std::unique_ptr<SongDatabase> SongDatabase::open(const QString& path, QString* error) {
    const QFileInfo file(path);
    const FilesBeforeOpening filesBefore(file.absoluteFilePath());
    QString problem = locationProblem(file);
    if (!problem.isEmpty()) {
        setError(error, problem);
        return nullptr;
    }
    const QString connectionName =
        QStringLiteral("vocalyte-songs-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    problem = openConnection(connectionName, file.absoluteFilePath());
    if (!problem.isEmpty()) {
        QSqlDatabase::removeDatabase(connectionName);
        filesBefore.removeCreated();
        setError(error, problem);
        return nullptr;
    }
    return std::unique_ptr<SongDatabase>(new SongDatabase(connectionName));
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

bool SongDatabase::write(const Changes& changes, WriteFailure& failure) {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // Inside `whileLocked`, a write that fails takes back its own part only.
    const bool nested = m_locked;
    QString problem =
        control(db, nested ? QStringLiteral("SAVEPOINT songWrite") : QStringLiteral("BEGIN IMMEDIATE"));
    if (!problem.isEmpty()) {
        failure = {QStringLiteral("The changes could not be saved (%1).").arg(problem), {}};
        return false;
    }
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
