/*
 * Checks SongDatabase, which keeps SongRow values in a SQLite file through open, attemptOpen,
 * readAll and a write that takes inserted, updated and deleted rows together. Each test works in
 * its own temporary folder; makeStore leaves a closed store holding one song, and the fixture's
 * open and readAll helpers turn failures into non-fatal expectations. The tests cover creating and
 * reopening a store, opening while another connection holds the write lock through HeldWriteLock,
 * reading a fixture file at schema 1.0.0, round-tripping values, all-or-nothing writes, and
 * refusals that must leave the file, its folder and any symbolic link as they were.
 */
#include "platform/store/SongDatabase.h"

#include "support/HeldWriteLock.h"
#include "support/StoreFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

using namespace vocalyte::store;

namespace {

// Each call makes a fresh UUID, so rows built in one test never collide on identity; fields not
// listed keep their defaults.
SongRow row(const QString& title) {
    return {.id = QUuid::createUuid(),
            .title = title,
            .lyrics = "[]",
            .sourceKindRaw = QStringLiteral("bundled"),
            .displayGenreRaw = QStringLiteral("other")};
}

class SongDatabaseTest : public ::testing::Test {
protected:
    QString storePath() const { return m_dir.filePath(QStringLiteral("store/songs.sqlite")); }

    // A failed open is recorded without stopping the test and returns null, so callers follow with
    // an ASSERT before using the result.
    std::unique_ptr<SongDatabase> open(const QString& path) {
        QString error;
        auto database = SongDatabase::open(path, &error);
        EXPECT_TRUE(database) << error.toStdString();
        return database;
    }

    // Makes a store holding one song, then closes it.
    void makeStore() {
        auto database = open(storePath());
        ASSERT_TRUE(database);
        // The database is destroyed when this method returns, so the file is closed before the
        // test touches it.
        ASSERT_TRUE(database->write({.inserted = {row(QStringLiteral("kept"))}}));
    }

    std::vector<SongRow> readAll(SongDatabase& database) {
        QString error;
        auto rows = database.readAll(&error);
        EXPECT_TRUE(rows) << error.toStdString();
        // On failure an empty list comes back, so the caller's size check fails with a readable
        // message rather than crashing.
        return rows.value_or(std::vector<SongRow>{});
    }

    // Opening must fail with a description and leave the file exactly as it was.
    void expectOpenFailsUntouched(const QString& path, const char* expectedInError) {
        const QByteArray before = fileBytes(path);
        const QStringList folderBefore = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
        QString error;
        auto database = SongDatabase::open(path, &error);
        EXPECT_FALSE(database);
        EXPECT_TRUE(error.contains(QString::fromUtf8(expectedInError))) << error.toStdString();
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), folderBefore);
        // Trying again would not help.
        EXPECT_FALSE(SongDatabase::attemptOpen(path).busy);
    }

    // Only files are listed, so the check sees database, log and shared-memory files but not
    // folders.
    QStringList storeFolderFiles() const {
        return QDir(QFileInfo(storePath()).absolutePath()).entryList(QDir::Files);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SongDatabaseTest, CreatesTheFolderAndRecordsTheSchemaVersionWithTheWriteAheadLog) {
    makeStore();
    EXPECT_EQ(
        querySql(storePath(), QStringLiteral("SELECT value FROM StoreMetadata WHERE key = 'schemaVersion'")),
        QStringLiteral("1.0.0"));
    EXPECT_EQ(querySql(storePath(), QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
    EXPECT_EQ(querySql(storePath(), QStringLiteral("SELECT title FROM Song")), QStringLiteral("kept"));
}

TEST_F(SongDatabaseTest, ReopensAnExistingStore) {
    makeStore();
    auto database = open(storePath());
    ASSERT_TRUE(database);
    const auto rows = readAll(*database);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().title, QStringLiteral("kept"));
}

TEST_F(SongDatabaseTest, AReadyStoreOpensWhileAnotherConnectionHoldsTheWriteLock) {
    makeStore();
    // The other connection keeps the lock for the rest of the test, as long as otherWriter lives.
    const HeldWriteLock otherWriter(storePath());
    ASSERT_TRUE(otherWriter.isHeld());

    // The store already has its tables and schema version, so opening it needs no writing and must
    // succeed while the lock is held.
    SongDatabase::OpenAttempt attempt = SongDatabase::attemptOpen(storePath());
    ASSERT_TRUE(attempt.database) << attempt.error.toStdString();
    EXPECT_EQ(readAll(*attempt.database).size(), 1u);
    // Open must also succeed with the lock still held, since otherWriter is only released at the
    // end of the test.
    auto waitingOpen = open(storePath());
    ASSERT_TRUE(waitingOpen);
    EXPECT_EQ(readAll(*waitingOpen).size(), 1u);
}

TEST_F(SongDatabaseTest, AStoreThatNeedsWritingIsBusyWhileAnotherConnectionHoldsTheWriteLock) {
    // Both cases give a file that still needs tables or metadata written: one empty file, and one
    // store whose Song table has been dropped.
    const struct {
        const char* name;
        std::function<void()> makeFile;
    } cases[] = {
        {"an empty file", [] {}},
        {"a store without its song table",
         [this] {
             makeStore();
             ASSERT_TRUE(runSql(storePath(), {QStringLiteral("DROP TABLE Song")}));
         }},
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(file.name);
        // Removing the previous case's file means each case starts fresh; for the first case the
        // file does not exist yet.
        QFile::remove(storePath());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(storePath()).absolutePath()));
        file.makeFile();
        // The lock is taken only after the file is made, so it blocks the open's writes and not
        // makeFile's.
        HeldWriteLock otherWriter(storePath());
        ASSERT_TRUE(otherWriter.isHeld());
        const QStringList filesBefore = storeFolderFiles();

        // attemptOpen reports the lock as busy instead of waiting for it, and gives back no
        // database.
        const SongDatabase::OpenAttempt busy = SongDatabase::attemptOpen(storePath());
        EXPECT_FALSE(busy.database);
        EXPECT_TRUE(busy.busy);
        EXPECT_TRUE(busy.error.contains(QStringLiteral("locked"))) << busy.error.toStdString();
        // The other connection's files stay.
        EXPECT_EQ(storeFolderFiles(), filesBefore);

        // Once the lock is gone, the same path must open and get its tables; it holds no songs,
        // because the first case starts empty and the second dropped the table that held the one
        // saved song.
        otherWriter.release();
        SongDatabase::OpenAttempt ready = SongDatabase::attemptOpen(storePath());
        ASSERT_TRUE(ready.database) << ready.error.toStdString();
        EXPECT_TRUE(readAll(*ready.database).empty());
        // Closing the database first lets querySql read what the open wrote through a separate
        // connection.
        ready.database.reset();
        EXPECT_EQ(querySql(storePath(),
                           QStringLiteral("SELECT value FROM StoreMetadata WHERE key = 'schemaVersion'")),
                  QStringLiteral("1.0.0"));
        EXPECT_EQ(querySql(storePath(), QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
    }
}

TEST_F(SongDatabaseTest, OpensAStoreWrittenByTheEarlierStoreLayer) {
    const QString path = m_dir.filePath(QStringLiteral("songs.sqlite"));
    // The fixture is copied so the test never changes it; setPermissions makes the copy writable
    // whatever the source file's permissions are.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VOCALYTE_TEST_FIXTURES_DIR "/store/songs-1.0.0.sqlite"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto database = open(path);
    ASSERT_TRUE(database);
    const auto rows = readAll(*database);
    ASSERT_EQ(rows.size(), 2u);

    // The test relies on readAll returning the rows in the order they are stored in the fixture.
    const SongRow& full = rows[0];
    EXPECT_EQ(full.id, QUuid::fromString(u"009e4031-c867-4dbd-9041-6b336ed4cfab"));
    EXPECT_EQ(full.title, QStringLiteral("Old «ü» 歌"));
    EXPECT_EQ(full.artist, QStringLiteral("A"));
    EXPECT_EQ(full.audioFileName, QStringLiteral("old"));
    EXPECT_EQ(full.audioFileExtension, QStringLiteral("mp3"));
    EXPECT_EQ(full.genreRaw, QStringLiteral("balladSad"));
    EXPECT_EQ(full.lyrics, QByteArray(R"([{"text":"one","time":0.5},{"text":"two \"q\"","time":2.25}])"));
    EXPECT_EQ(full.sourceKindRaw, QStringLiteral("imported"));
    // The explicit length of 3 keeps the leading zero byte, which a plain C string literal would
    // stop at.
    EXPECT_EQ(full.fileReference, QByteArray("\x00\x01z", 3));
    EXPECT_TRUE(full.isFavorite);
    // Durations are compared exactly, so the stored value must come back unchanged.
    EXPECT_EQ(full.durationSeconds, 187.4);
    EXPECT_EQ(full.displayGenreRaw, QStringLiteral("hipHop"));
    EXPECT_EQ(full.catalogueId, QStringLiteral("123"));
    EXPECT_EQ(full.artworkURLString, QStringLiteral("https://example.invalid/a.jpg"));

    const SongRow& plain = rows[1];
    EXPECT_EQ(plain.title, QStringLiteral("Plain"));
    EXPECT_EQ(plain.lyrics, QByteArray("[]"));
    EXPECT_EQ(plain.fileReference, std::nullopt);
    EXPECT_FALSE(plain.isFavorite);
    EXPECT_EQ(plain.durationSeconds, std::nullopt);
    EXPECT_EQ(plain.catalogueId, std::nullopt);
    EXPECT_EQ(plain.artworkURLString, std::nullopt);

    SongRow edited = plain;
    edited.isFavorite = true;
    // Writing an edited copy of a fixture row checks that rows in the older file can be updated as
    // well as read.
    ASSERT_TRUE(database->write({.updated = {edited}}));
    EXPECT_TRUE(readAll(*database)[1].isFavorite);
}

TEST_F(SongDatabaseTest, RoundTripsValuesIncludingAbsentOptionals) {
    // full sets every optional field, absent leaves them unset, and empty sets them to empty
    // strings, empty bytes or zero, so the three rows tell apart absent, empty and filled values.
    SongRow full = row(QStringLiteral("full"));
    full.lyrics = QByteArray(R"([{"text":"ü","time":1}])");
    full.fileReference = QByteArray("\x00\x01\xff", 3);
    full.isFavorite = true;
    full.durationSeconds = 2.5;
    full.catalogueId = QStringLiteral("42");
    full.artworkURLString = QStringLiteral("https://example.invalid/art.jpg");
    const SongRow absent = row(QStringLiteral("absent"));
    SongRow empty = row(QString());
    empty.lyrics = QByteArray();
    empty.fileReference = QByteArray();
    // Zero is a present value and must not come back as nullopt.
    empty.durationSeconds = 0.0;
    empty.catalogueId = QString();
    {
        auto database = open(storePath());
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->write({.inserted = {full, absent, empty}}));
    }
    auto database = open(storePath());
    ASSERT_TRUE(database);
    const auto rows = readAll(*database);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, full.id);
    EXPECT_EQ(rows[0].lyrics, full.lyrics);
    EXPECT_EQ(rows[0].fileReference, full.fileReference);
    EXPECT_TRUE(rows[0].isFavorite);
    EXPECT_EQ(rows[0].durationSeconds, 2.5);
    EXPECT_EQ(rows[0].catalogueId, full.catalogueId);
    EXPECT_EQ(rows[0].artworkURLString, full.artworkURLString);
    EXPECT_EQ(rows[1].fileReference, std::nullopt);
    EXPECT_EQ(rows[1].durationSeconds, std::nullopt);
    EXPECT_EQ(rows[1].catalogueId, std::nullopt);
    EXPECT_FALSE(rows[1].isFavorite);
    // Present but empty values stay present: empty, not absent.
    EXPECT_EQ(rows[2].title, QString());
    EXPECT_EQ(rows[2].lyrics, QByteArray());
    EXPECT_EQ(rows[2].fileReference, QByteArray());
    EXPECT_EQ(rows[2].durationSeconds, 0.0);
    EXPECT_EQ(rows[2].catalogueId, QString());
    // group_concat joins the types of all three rows with commas, so even empty byte arrays must
    // be stored as text.
    EXPECT_EQ(querySql(storePath(), QStringLiteral("SELECT group_concat(typeof(lyrics)) FROM Song")),
              QStringLiteral("text,text,text"));
}

TEST_F(SongDatabaseTest, LyricsAreKeptByteForByte) {
    // Not valid JSON and not valid UTF-8: the database is no judge of the lyrics.
    SongRow song = row(QStringLiteral("odd lyrics"));
    song.lyrics = QByteArray("[ {\"time\": 1.0,  \"text\":\"\xc3\xbc\"},\n\xff ]");
    auto database = open(storePath());
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->write({.inserted = {song}}));
    // Only the title changes, but the update writes the whole row again, so the byte-for-byte
    // check covers both the insert and the update.
    song.title = QStringLiteral("renamed");
    ASSERT_TRUE(database->write({.updated = {song}}));
    EXPECT_EQ(readAll(*database).front().lyrics, song.lyrics);
}

TEST_F(SongDatabaseTest, AWriteIsAllOrNothing) {
    auto database = open(storePath());
    ASSERT_TRUE(database);
    const SongRow first = row(QStringLiteral("first"));
    ASSERT_TRUE(database->write({.inserted = {first}}));
    SongRow renamed = first;
    renamed.title = QStringLiteral("renamed");
    QString error;
    // The second insert repeats the first's identity, which the table refuses.
    EXPECT_FALSE(
        database->write({.inserted = {row(QStringLiteral("second")), first}, .updated = {renamed}}, &error));
    EXPECT_FALSE(error.isEmpty());
    const auto rows = readAll(*database);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().title, QStringLiteral("first"));

    // An empty deleted list is accepted, and the rename that was rolled back above now succeeds on
    // its own.
    ASSERT_TRUE(database->write({.updated = {renamed}, .deleted = {}}));
    // Deletion needs only the id, not the whole row.
    ASSERT_TRUE(database->write({.deleted = {first.id}}));
    EXPECT_TRUE(readAll(*database).empty());
}

TEST_F(SongDatabaseTest, FailsOnAFileThatIsNotADatabase) {
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    // Thirty-six bytes repeated 200 times give a 7200-byte text file that must be refused by its
    // content and not overwritten.
    writeFileBytes(storePath(), QByteArray("These are my notes, not a database.\n").repeated(200));
    expectOpenFailsUntouched(storePath(), "is not a database");
}

TEST_F(SongDatabaseTest, FailsOnADatabaseOfSomethingElse) {
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    // A valid SQLite file without the store's metadata must be refused as foreign rather than
    // given the store's tables.
    ASSERT_TRUE(runSql(storePath(), {QStringLiteral("CREATE TABLE photos (name TEXT)"),
                                     QStringLiteral("INSERT INTO photos VALUES ('beach')")}));
    expectOpenFailsUntouched(storePath(), "another kind of database");
}

TEST_F(SongDatabaseTest, FailsOnANewerSchemaVersion) {
    makeStore();
    // Each version is above 1.0.0 in exactly one part (patch, minor, major), so a comparison of
    // the major number alone would fail this loop.
    for (const char* version : {"1.0.1", "1.1.0", "2.0.0"}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(
            runSql(storePath(),
                   {QStringLiteral("UPDATE StoreMetadata SET value = '%1'").arg(QLatin1String(version))}));
        expectOpenFailsUntouched(storePath(), "newer");
    }
    // A value that is not a dotted version gets its own error, distinct from the newer-version
    // one.
    ASSERT_TRUE(runSql(storePath(), {QStringLiteral("UPDATE StoreMetadata SET value = 'one'")}));
    expectOpenFailsUntouched(storePath(), "unreadable schema version");
}

TEST_F(SongDatabaseTest, FailsInAFolderThatIsNotWritable) {
    makeStore();
    const QString folder = QFileInfo(storePath()).absolutePath();
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                            QFile::ExeGroup);
    // The store's folder becomes read-only for everyone, while its parent stays owner-writable.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                      QFile::ReadGroup | QFile::ExeGroup);
    {
        // Permission bits are not enforced for a root user, so the checks run inside this scope
        // only after it reports ok.
        WithoutRootPrivileges permissionsApply;
        ASSERT_TRUE(permissionsApply.ok());
        expectOpenFailsUntouched(storePath(), "is not writable");
        QString error;
        EXPECT_FALSE(SongDatabase::open(folder + QStringLiteral("/new.sqlite"), &error));
        EXPECT_FALSE(error.isEmpty());
        // An open that fails must not leave a new empty file in the read-only folder.
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/new.sqlite")));
    }
    // Write permission is restored so that QTemporaryDir can delete the tree when the fixture is
    // destroyed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(SongDatabaseTest, FailsWhenTheFolderCannotBeCreated) {
    // A regular file named plain-file stands where the folder must go, so creating the folder
    // cannot succeed.
    writeFileBytes(m_dir.filePath(QStringLiteral("plain-file")), "x");
    QString error;
    EXPECT_FALSE(SongDatabase::open(m_dir.filePath(QStringLiteral("plain-file/songs.sqlite")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(SongDatabaseTest, AFailedOpenKeepsALinkThatPointsNowhere) {
    const QString link = m_dir.filePath(QStringLiteral("songs.sqlite"));
    const QString target = m_dir.filePath(QStringLiteral("missing-folder/songs.sqlite"));
    // QFile::link makes link a symbolic link to target, whose folder does not exist, so the open
    // cannot create a file through it.
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    EXPECT_FALSE(SongDatabase::open(link, &error));
    EXPECT_FALSE(error.isEmpty());
    // The link must still be a link pointing at the same target, not replaced by a regular file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
}

TEST_F(SongDatabaseTest, AFailedOpenThroughALinkRemovesWhatItCreatedAndNothingElse) {
    const QString folder = m_dir.filePath(QStringLiteral("elsewhere"));
    const QString target = folder + QStringLiteral("/songs.sqlite");
    const QString link = m_dir.filePath(QStringLiteral("songs.sqlite"));
    ASSERT_TRUE(QFile::link(target, link));
    // A folder where the write-ahead log belongs: the database file gets created, its tables do not.
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("-wal")));
    QString error;
    EXPECT_FALSE(SongDatabase::open(link, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    // AllEntries with NoDotAndDotDot lists folders too, so the -wal folder shows up and any
    // leftover file would add a second entry.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("songs.sqlite-wal")});
}
