/*
 * Opens a SQLite store file through Qt's SQL module and readies it for one schema. Database::open
 * checks the folder and file on disk first, then opens a uniquely named connection, reads the
 * stored schema version without writing, and only then switches to the write-ahead log and creates
 * missing tables in one transaction. On any failure it closes and removes the connection and, if
 * the file did not exist beforehand, deletes the file and its journal companions. A Database keeps
 * the connection name, and its main context and destructor use that name to reach the connection.
 */
#include "platform/store/Database.h"

#include "platform/store/SqlStatements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

namespace vocalyte::store {

namespace {

// Qt's built-in SQLite driver.
const QString driver = QStringLiteral("QSQLITE");
// This key/value table marks a file as this kind of store, and the row under versionKey holds the
// schema version as text such as "1.2.0".
const QString metadataTable = QStringLiteral("StoreMetadata");
const QString versionKey = QStringLiteral("schemaVersion");

// Every SQLite database file starts with these 16 bytes.
constexpr char sqliteHeader[] = "SQLite format 3";

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Checks what can be checked without touching the file. A file that exists must be a readable and
// writable SQLite database (or empty, which SQLite treats as a new one).
bool checkFileSystem(const QFileInfo& file, QString* error) {
    const QString folder = file.absolutePath();
    // mkpath also creates any missing parent folders, so a deep path that does not exist yet
    // passes this check.
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder)) {
        *error = QStringLiteral("The folder “%1” could not be created.").arg(nativePath(folder));
        return false;
    }
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir() || !folderInfo.isWritable()) {
        *error = QStringLiteral("The folder “%1” is not writable.").arg(nativePath(folder));
        return false;
    }
    // A missing file is fine here, because SQLite creates it when the connection opens.
    if (!file.exists()) {
        return true;
    }
    if (!file.isFile() || !file.isReadable() || !file.isWritable()) {
        *error = QStringLiteral("The file “%1” cannot be read and written.").arg(nativePath(file.filePath()));
        return false;
    }
    QFile probe(file.filePath());
    if (!probe.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The file “%1” cannot be read.").arg(nativePath(file.filePath()));
        return false;
    }
    // An empty file reads back empty and passes. Any other file must match all 16 bytes, including
    // the trailing NUL. For example, a 10-byte text file gives a 10-byte array that cannot equal
    // the header.
    const QByteArray start = probe.read(sizeof sqliteHeader);
    if (!start.isEmpty() && start != QByteArray(sqliteHeader, sizeof sqliteHeader)) {
        *error = QStringLiteral("The file “%1” is not a database.").arg(nativePath(file.filePath()));
        return false;
    }
    return true;
}

QString sqlFailure(const QString& what, const QSqlError& failure) {
    return QStringLiteral("%1 (%2)").arg(what, failure.text());
}

// Reads the stored schema version without writing anything. A database without tables is new; one
// with tables but no version record was not made by this store.
bool checkStoredVersion(QSqlDatabase& db, const QString& path, const SchemaVersion& current, QString* error) {
    QSqlQuery tables(db);
    // sqlite_master lists every table in the file, so this reads the layout without creating or
    // changing anything.
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        *error = sqlFailure(QStringLiteral("The file “%1” is not a database.").arg(nativePath(path)),
                            tables.lastError());
        return false;
    }
    bool hasMetadata = false;
    bool hasTables = false;
    while (tables.next()) {
        hasTables = true;
        hasMetadata = hasMetadata || tables.value(0).toString() == metadataTable;
    }
    // With no tables at all, prepareStore will create the metadata and entity tables.
    if (!hasTables) {
        return true;
    }
    const QString notAStore =
        QStringLiteral("The file “%1” holds another kind of database.").arg(nativePath(path));
    if (!hasMetadata) {
        *error = notAStore;
        return false;
    }
    QSqlQuery version(db);
    version.prepare(QStringLiteral("SELECT value FROM %1 WHERE key = ?").arg(sql::quoted(metadataTable)));
    version.addBindValue(versionKey);
    // A metadata table without a version row is treated the same as a missing table.
    if (!version.exec() || !version.next()) {
        *error = notAStore;
        return false;
    }
    const QString storedText = version.value(0).toString();
    const auto stored = SchemaVersion::fromText(storedText);
    if (!stored) {
        *error = QStringLiteral("The store “%1” has an unreadable schema version “%2”.")
                     .arg(nativePath(path), storedText);
        return false;
    }
    // The defaulted <=> compares major, then minor, then patch. So a stored 1.3.0 against a
    // current 1.2.9 is newer and refused, while an older or equal version passes unchanged.
    if (*stored > current) {
        *error = QStringLiteral("The store “%1” uses schema version %2, which is newer than the version %3 "
                                "this program reads.")
                     .arg(nativePath(path), stored->text(), current.text());
        return false;
    }
    return true;
}

bool execute(QSqlDatabase& db, const QString& statement, QString* error) {
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        *error = sqlFailure(QStringLiteral("The store could not be prepared."), query.lastError());
        return false;
    }
    return true;
}

// Switches to the write-ahead log and creates the metadata and entity tables that are missing,
// all in one transaction.
bool prepareStore(QSqlDatabase& db, const Schema& schema, QString* error) {
    QSqlQuery journal(db);
    if (!journal.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !journal.next() ||
        journal.value(0).toString().compare(u"wal", Qt::CaseInsensitive) != 0) {
        *error = sqlFailure(QStringLiteral("The store's journal could not be set up."), journal.lastError());
        return false;
    }
    journal.finish();
    if (!db.transaction()) {
        *error = sqlFailure(QStringLiteral("The store could not be prepared."), db.lastError());
        return false;
    }
    bool ok = execute(
        db,
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")
            .arg(sql::quoted(metadataTable)),
        error);
    if (ok) {
        QSqlQuery version(db);
        // INSERT OR IGNORE keeps a version row that is already there. A store recorded as 1.0.0
        // stays 1.0.0 even when the schema is 1.1.0.
        version.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (key, value) VALUES (?, ?)")
                            .arg(sql::quoted(metadataTable)));
        version.addBindValue(versionKey);
        version.addBindValue(schema.version.text());
        ok = version.exec();
        if (!ok) {
            *error = sqlFailure(QStringLiteral("The store could not be prepared."), version.lastError());
        }
    }
    for (const Entity& entity : schema.entities) {
        // Because of the short-circuit, once one statement fails the rest are skipped, and `error`
        // keeps the first failure's text.
        ok = ok && execute(db, sql::createTable(entity), error);
    }
    if (ok && !db.commit()) {
        *error = sqlFailure(QStringLiteral("The store could not be prepared."), db.lastError());
        ok = false;
    }
    if (!ok) {
        // This undoes the metadata row and any tables created here. The journal mode was set
        // before the transaction began, so it is not rolled back.
        db.rollback();
    }
    return ok;
}

} // namespace

std::unique_ptr<Database> Database::open(const QString& path, const Schema& schema,
                                                     QString* error) {
    QString reason;
    const QFileInfo file(path);
    // This is read before checkFileSystem and db.open can create anything, so cleanup removes only
    // a file this attempt made.
    const bool existed = file.exists();
    if (!checkFileSystem(file, &reason)) {
        *error = reason;
        return nullptr;
    }
    // A fresh UUID keeps each Database's entry in QSqlDatabase's global connection registry
    // separate, so several stores can be open at once.
    const QString connectionName =
        QStringLiteral("vocalyte-store-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
        db.setDatabaseName(file.absoluteFilePath());
        if (!db.open()) {
            reason = sqlFailure(QStringLiteral("The store “%1” could not be opened.").arg(nativePath(path)),
                                db.lastError());
        } else {
            // The version check runs first, so a foreign or newer file is refused before
            // prepareStore writes to it.
            opened =
                checkStoredVersion(db, path, schema.version, &reason) && prepareStore(db, schema, &reason);
        }
        if (!opened) {
            db.close();
        }
    }
    if (!opened) {
        QSqlDatabase::removeDatabase(connectionName);
        // A file this attempt created holds nothing of the user's; leave no empty store behind.
        if (!existed) {
            // The empty suffix removes the database file itself, and -wal and -shm are the
            // companion files that SQLite's write-ahead log creates.
            for (const char* suffix : {"", "-wal", "-shm"}) {
                QFile::remove(file.absoluteFilePath() + QLatin1String(suffix));
            }
        }
        *error = reason;
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Database>(
        new Database(file.absoluteFilePath(), connectionName, schema));
}

QString Database::defaultStorePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The result of mkpath is not checked here; Database::open reports a folder that cannot be
    // created.
    QDir().mkpath(folder);
    return folder + QStringLiteral("/songs.sqlite");
}

Database::Database(QString path, QString connectionName, const Schema& schema)
    : m_path(std::move(path))
    , m_connectionName(std::move(connectionName)) {
    // The context reaches the connection by this name, so it must not outlive the registry entry
    // removed in the destructor.
    m_mainContext.reset(new UnitOfWork(m_connectionName, schema));
}

Database::~Database() {
    // The context goes first, while the connection it was given by name is still open and
    // registered.
    m_mainContext.reset();
    // Passing false looks the connection up without opening it again.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

} // namespace vocalyte::store
