/*
 * Checks that Database::open, given a path and Note's schema, creates or reopens a SQLite store
 * and refuses files it must not take over. Each test gets its own temporary folder. makeStore
 * leaves a closed store holding one saved note, so later steps can inspect or alter the file
 * directly through querySql and runSql. Every refusal goes through expectOpenFailsUntouched, which
 * compares the file's bytes and the folder's file list before and after the open, so a failed open
 * may neither change the store nor leave new files beside it.
 */
#include "platform/store/Database.h"

#include "Note.h"
#include "support/StoreFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vocalyte::store;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    // The store sits one folder below the temporary directory, so the first open has to create
    // that folder as well as the file.
    QString storePath() const { return m_dir.filePath(QStringLiteral("store/notes.sqlite")); }

    // Makes a store holding one note, then closes it.
    void makeStore() {
        QString error;
        auto container = Database::open(storePath(), Note::schema(), &error);
        ASSERT_TRUE(container) << error.toStdString();
        // The container goes out of scope when this method returns, so callers always find a
        // closed store on disk.
        container->mainContext().insert(std::make_unique<Note>(QStringLiteral("kept")));
        ASSERT_TRUE(container->mainContext().save());
    }

    // Opening must fail with a description and leave the file exactly as it was.
    void expectOpenFailsUntouched(const QString& path, const char* expectedInError) {
        // The folder listing is taken as well as the bytes, because a failed open that only leaves
        // a journal or log file beside the store would not change the store's own bytes.
        const QByteArray before = fileBytes(path);
        const QStringList folderBefore = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
        QString error;
        auto container = Database::open(path, Note::schema(), &error);
        EXPECT_FALSE(container);
        // This is a substring match, so each test pins only one phrase of the message, not its
        // full wording.
        EXPECT_TRUE(error.contains(QString::fromUtf8(expectedInError))) << error.toStdString();
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), folderBefore);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(DatabaseTest, CreatesTheFolderAndRecordsTheSchemaVersionWithTheWriteAheadLog) {
    makeStore();
    EXPECT_EQ(
        querySql(storePath(), QStringLiteral("SELECT value FROM StoreMetadata WHERE key = 'schemaVersion'")),
        QStringLiteral("1.0.0"));
    // The journal mode is read back through a fresh connection, which shows that write-ahead
    // logging is recorded in the file itself and not only set on the store's own connection.
    EXPECT_EQ(querySql(storePath(), QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
    EXPECT_EQ(querySql(storePath(), QStringLiteral("SELECT text FROM Note")), QStringLiteral("kept"));
}

TEST_F(DatabaseTest, ReopensAnExistingStore) {
    makeStore();
    QString error;
    auto container = Database::open(storePath(), Note::schema(), &error);
    ASSERT_TRUE(container) << error.toStdString();
    const auto notes = container->mainContext().fetchAll<Note>();
    ASSERT_TRUE(notes);
    ASSERT_EQ(notes->size(), 1u);
    EXPECT_EQ(notes->front()->text(), QStringLiteral("kept"));
}

TEST_F(DatabaseTest, FailsOnAFileThatIsNotADatabase) {
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    // Thirty-six bytes repeated 200 times give a 7200-byte text file at the store path, which must
    // be rejected by its content and not overwritten.
    writeFileBytes(storePath(), QByteArray("These are my notes, not a database.\n").repeated(200));
    expectOpenFailsUntouched(storePath(), "is not a database");
}

TEST_F(DatabaseTest, FailsOnADatabaseOfSomethingElse) {
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    // This is a valid SQLite file with no StoreMetadata table, so it must be refused as foreign
    // rather than given the store's tables.
    ASSERT_TRUE(runSql(storePath(), {QStringLiteral("CREATE TABLE photos (name TEXT)"),
                                     QStringLiteral("INSERT INTO photos VALUES ('beach')")}));
    expectOpenFailsUntouched(storePath(), "another kind of database");
}

TEST_F(DatabaseTest, FailsOnANewerSchemaVersion) {
    makeStore();
    // Each version is above 1.0.0 in exactly one part (patch, minor, major), so a refusal that
    // compared only the major number would fail this loop.
    for (const char* version : {"1.0.1", "1.1.0", "2.0.0"}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(
            runSql(storePath(),
                   {QStringLiteral("UPDATE StoreMetadata SET value = '%1'").arg(QLatin1String(version))}));
        expectOpenFailsUntouched(storePath(), "newer");
    }
    // A value that is not a dotted version must get its own error, distinct from the newer-version
    // one.
    ASSERT_TRUE(runSql(storePath(), {QStringLiteral("UPDATE StoreMetadata SET value = 'one'")}));
    expectOpenFailsUntouched(storePath(), "unreadable schema version");
}

TEST_F(DatabaseTest, FailsInAFolderThatIsNotWritable) {
    makeStore();
    const QString folder = QFileInfo(storePath()).absolutePath();
    // The parent keeps owner write permission, so only the store's own folder becomes read-only.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                            QFile::ExeGroup);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                      QFile::ReadGroup | QFile::ExeGroup);
    {
        // Permission bits are not enforced for a root user, so the checks run inside this scope
        // only after it reports ok.
        WithoutRootPrivileges permissionsApply;
        ASSERT_TRUE(permissionsApply.ok());
        expectOpenFailsUntouched(storePath(), "is not writable");
        QString error;
        EXPECT_FALSE(Database::open(folder + QStringLiteral("/new.sqlite"), Note::schema(), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/new.sqlite")));
    }
    // Write permission is restored so that QTemporaryDir can delete the tree when the fixture is
    // destroyed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DatabaseTest, FailsWhenTheFolderCannotBeCreated) {
    // A regular file named plain-file stands where the folder must go, so creating the folder
    // cannot succeed.
    writeFileBytes(m_dir.filePath(QStringLiteral("plain-file")), "x");
    QString error;
    EXPECT_FALSE(Database::open(m_dir.filePath(QStringLiteral("plain-file/notes.sqlite")),
                                      Note::schema(), &error));
    EXPECT_FALSE(error.isEmpty());
}
