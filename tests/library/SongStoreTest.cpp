/*
 * Tests SongStore against a real SQLite file. Songs are inserted as owned objects, saved in one
 * transaction, fetched back as the same pointers, and written automatically after a short delay,
 * at close and at application quit. The fixture reopens the store at will and reads or alters the
 * file directly through runSql and querySql. Tests can thus hide the table, add triggers, or cap
 * value length on the store's own connection to force failures. StoredLyrics, the JSON form of
 * lyric lines, is tested last on its own.
 */
#include "library/SongStore.h"

#include "library/Song.h"
#include "library/StoredLyrics.h"
#include "support/HeldWriteLock.h"
#include "support/StoreFiles.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace vocalyte;

namespace {

std::unique_ptr<Song> song(const QString& title) {
    // Builds an unstored song with only a title.
    return std::make_unique<Song>(Song::Fields{.title = title});
}

class SongStoreTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }

    void reopen() {
        // The old store is destroyed first, so it writes pending changes and lets go of the file
        // before the new one opens it.
        m_store.reset();
        QString error;
        m_store = SongStore::open(path(), &error);
        ASSERT_TRUE(m_store) << error.toStdString();
    }
    QString path() const { return m_dir.filePath(QStringLiteral("songs.sqlite")); }
    SongStore& store() { return *m_store; }
    // Counts rows straight from the file, independent of any changes still pending in the store.
    QString storedCount() const { return querySql(path(), QStringLiteral("SELECT count(*) FROM Song")); }
    QString storedLyrics() const { return querySql(path(), QStringLiteral("SELECT lyrics FROM Song")); }

    std::vector<Song*> fetch() {
        QString error;
        auto songs = store().fetchAll(&error);
        EXPECT_TRUE(songs) << error.toStdString();
        return songs.value_or(std::vector<Song*>{});
    }

    Song* stored(const QString& title) {
        // Returns the first fetched song with that title, or nullptr when none matches.
        for (Song* song : fetch()) {
            if (song->title() == title) {
                return song;
            }
        }
        return nullptr;
    }

    // Makes the store's own connection refuse any value longer than `bytes` as too large.
    static void limitValueLength(int bytes) {
        for (const QString& name : QSqlDatabase::connectionNames()) {
            // Each named Qt SQL connection must be the SQLite driver. Its handle QVariant holds a
            // sqlite3*, so constData is read as a pointer to that pointer before sqlite3_limit
            // caps value length.
            const QVariant handle = QSqlDatabase::database(name, false).driver()->handle();
            ASSERT_STREQ(handle.typeName(), "sqlite3*");
            sqlite3_limit(*static_cast<sqlite3* const*>(handle.constData()), SQLITE_LIMIT_LENGTH, bytes);
        }
    }

    QTemporaryDir m_dir;
    std::unique_ptr<SongStore> m_store;
};

// Gathers every stored field of a song into one value; the defaulted == compares member by member,
// so one EXPECT_EQ checks them all.
struct Attributes {
    QString title, artist, audioFileName, audioFileExtension, genreRaw;
    LyricLines lyrics;
    QString sourceKindRaw;
    std::optional<QByteArray> fileReference;
    bool isFavorite;
    std::optional<double> durationSeconds;
    QString displayGenreRaw;
    std::optional<QString> catalogueId, artworkURLString;

    friend bool operator==(const Attributes&, const Attributes&) = default;
};

Attributes attributesOf(const Song& s) {
    return {s.title(),           s.artist(),          s.audioFileName(),   s.audioFileExtension(),
            s.genreRaw(),        s.lyrics(),          s.sourceKindRaw(),   s.fileReference(),
            s.isFavorite(),      s.durationSeconds(), s.displayGenreRaw(), s.catalogueId(),
            s.artworkURLString()};
}

} // namespace

TEST_F(SongStoreTest, EveryAttributeSurvivesClosingAndReopening) {
    // The full song sets every field, including two lines at the same time, an empty line, an
    // embedded newline and a reference with zero and high bytes.
    Song* full = store().insert(std::make_unique<Song>(Song::Fields{
        .title = QStringLiteral("Full «ünïcode» 歌"),
        .artist = QStringLiteral("Someone"),
        .audioFileName = QStringLiteral("full"),
        .audioFileExtension = QStringLiteral("mp3"),
        .genre = MoodGenre::balladSad,
        .lyrics = {{0.25, QStringLiteral("first \"quoted\"")},
                   {0.25, QString()},
                   {61.125, QStringLiteral("ü\nline")}},
        .sourceKind = SourceKind::imported,
        .fileReference = QByteArray("\x00\x01bookmark\xff", 11),
        .catalogueId = QStringLiteral("1440857781"),
        .artworkURLString = QStringLiteral("https://example.invalid/art/100x100.jpg"),
        .durationSeconds = 187.4,
        .displayGenre = DisplayGenre::hipHop,
    }));
    full->setIsFavorite(true);
    // Texts that match no case are kept exactly as they are.
    Song* odd = store().insert(song(QStringLiteral("Odd")));
    odd->setSourceKindRaw(QStringLiteral("Imported"));
    odd->setGenreRaw(QString());
    odd->setDisplayGenreRaw(QStringLiteral("Jazz"));
    // Present but empty optionals must come back exactly as they were.
    Song* empty = store().insert(std::make_unique<Song>(Song::Fields{
        .title = QStringLiteral("Empty optionals"),
        .fileReference = QByteArray(),
        .catalogueId = QString(),
        .artworkURLString = QString(),
        .durationSeconds = 0.0,
    }));
    // Expectations are read from the objects before saving, so the comparison is against what the
    // songs held, not against the literals.
    const Attributes expectedFull = attributesOf(*full);
    const Attributes expectedOdd = attributesOf(*odd);
    const Attributes expectedEmpty = attributesOf(*empty);
    ASSERT_TRUE(store().save());
    reopen();

    ASSERT_NE(stored(QStringLiteral("Full «ünïcode» 歌")), nullptr);
    EXPECT_EQ(attributesOf(*stored(QStringLiteral("Full «ünïcode» 歌"))), expectedFull);
    ASSERT_NE(stored(QStringLiteral("Odd")), nullptr);
    const Song& reread = *stored(QStringLiteral("Odd"));
    EXPECT_EQ(attributesOf(reread), expectedOdd);
    // A song built from a title alone comes back with every optional empty and no lyrics.
    EXPECT_EQ(reread.fileReference(), std::nullopt);
    EXPECT_EQ(reread.durationSeconds(), std::nullopt);
    EXPECT_EQ(reread.catalogueId(), std::nullopt);
    EXPECT_EQ(reread.artworkURLString(), std::nullopt);
    EXPECT_TRUE(reread.lyrics().empty());
    ASSERT_NE(stored(QStringLiteral("Empty optionals")), nullptr);
    EXPECT_EQ(attributesOf(*stored(QStringLiteral("Empty optionals"))), expectedEmpty);
}

TEST_F(SongStoreTest, TheSchemaCarriesTheThreeDefaults) {
    // The store is closed before the file is written directly, and reopened afterwards.
    m_store.reset();
    // The insert omits sourceKindRaw, isFavorite and displayGenreRaw, so the row takes the
    // schema's column defaults.
    ASSERT_TRUE(
        runSql(path(), {QStringLiteral("INSERT INTO Song (persistentId, title, artist, audioFileName, "
                                       "audioFileExtension, genreRaw, lyrics) VALUES "
                                       "('6f1c9a0e-8d0c-4c34-9a63-3c2b1f0a7e11', 'Raw', 'a', 'f', 'm4a', "
                                       "'chill', '[]')")}));
    reopen();
    const Song* raw = stored(QStringLiteral("Raw"));
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->sourceKindRaw(), QStringLiteral("bundled"));
    EXPECT_FALSE(raw->isFavorite());
    EXPECT_EQ(raw->displayGenreRaw(), QStringLiteral("other"));
}

TEST_F(SongStoreTest, ARecordIsAlwaysTheSameObject) {
    Song* inserted = store().insert(song(QStringLiteral("one")));
    // One record maps to one Song object per store across save and repeated fetches; after
    // reopening, the new object carries the same id.
    EXPECT_EQ(fetch(), std::vector<Song*>{inserted});
    ASSERT_TRUE(store().save());
    EXPECT_EQ(fetch(), std::vector<Song*>{inserted});
    EXPECT_EQ(inserted->songStore(), &store());

    const QUuid id = inserted->id();
    reopen();
    const auto first = fetch();
    const auto second = fetch();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[0]->id(), id);
}

TEST_F(SongStoreTest, AFetchKeepsUnsavedChangesAndLeavesOutDeletions) {
    Song* kept = store().insert(song(QStringLiteral("kept")));
    Song* gone = store().insert(song(QStringLiteral("gone")));
    ASSERT_TRUE(store().save());
    kept->setTitle(QStringLiteral("edited"));
    store().remove(gone);
    Song* added = store().insert(song(QStringLiteral("added")));

    // fetch reflects the pending edit, leaves out the removed song and includes the unsaved
    // insert, while the file still holds the two saved rows.
    EXPECT_EQ(fetch(), (std::vector<Song*>{kept, added}));
    EXPECT_EQ(kept->title(), QStringLiteral("edited"));
    // A removed song is detached from its store at once, before any save.
    EXPECT_EQ(gone->songStore(), nullptr);
    EXPECT_EQ(storedCount(), QStringLiteral("2"));

    ASSERT_TRUE(store().save());
    EXPECT_FALSE(store().hasChanges());
    EXPECT_EQ(querySql(path(), QStringLiteral("SELECT group_concat(title, ',') FROM Song")),
              QStringLiteral("edited,added"));
}

TEST_F(SongStoreTest, DeletingAnUnsavedInsertWritesNothing) {
    Song* brief = store().insert(song(QStringLiteral("brief")));
    // Removing a song that was never saved cancels its insert, so nothing is left pending.
    store().remove(brief);
    EXPECT_FALSE(store().hasChanges());
    EXPECT_TRUE(fetch().empty());
}

TEST_F(SongStoreTest, ASaveIsOneTransactionAndAFailedOneKeepsTheChangesPending) {
    store().insert(song(QStringLiteral("one")));
    store().insert(song(QStringLiteral("two")));
    // Renaming the table behind the store makes the save fail. The error names the table and both
    // inserts stay pending, so the same save succeeds once the name is restored.
    ASSERT_TRUE(runSql(path(), {QStringLiteral("ALTER TABLE Song RENAME TO Hidden")}));
    QString error;
    EXPECT_FALSE(store().save(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("Song"))) << error.toStdString();
    EXPECT_TRUE(store().hasChanges());

    ASSERT_TRUE(runSql(path(), {QStringLiteral("ALTER TABLE Hidden RENAME TO Song")}));
    EXPECT_TRUE(store().save());
    EXPECT_EQ(storedCount(), QStringLiteral("2"));
}

TEST_F(SongStoreTest, ASongTheFileRefusesIsDroppedAndTheRestSaved) {
    // The file refuses "bad" by a rule of its own, and values beyond 64 KB as too large.
    ASSERT_TRUE(
        runSql(path(), {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Song WHEN NEW.title = 'bad' "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
    // 64 × 1024 bytes; the big song's single 100 KB line exceeds it once stored.
    limitValueLength(64 * 1024);
    const LyricLines bigLyrics{{1.0, QString(100 * 1024, u'w')}};
    store().insert(song(QStringLiteral("good")));
    Song* bad = store().insert(song(QStringLiteral("bad")));
    store().insert(std::make_unique<Song>(Song::Fields{.title = QStringLiteral("big"), .lyrics = bigLyrics}));
    QSignalSpy removals(&store(), &SongStore::songRemoved);

    QString error;
    // The save reports failure and quotes each refused title, yet hasChanges is false. Both
    // refused new songs are removed from the store, which emits songRemoved twice, and good is
    // written.
    EXPECT_FALSE(store().save(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("“bad”")) && error.contains(QStringLiteral("“big”")))
        << error.toStdString();
    EXPECT_FALSE(store().hasChanges());
    EXPECT_EQ(removals.count(), 2);
    EXPECT_EQ(bad->songStore(), nullptr);

    // A stored song whose change is refused keeps its saved values in the file.
    Song* good = stored(QStringLiteral("good"));
    ASSERT_NE(good, nullptr);
    good->setLyrics(bigLyrics);
    // The refused lyrics change fails this save; a later save of an unrelated insert succeeds.
    EXPECT_FALSE(store().save());
    store().insert(song(QStringLiteral("later")));
    EXPECT_TRUE(store().save());

    reopen();
    QStringList titles;
    for (const Song* kept : fetch()) {
        titles << kept->title() + u'/' + QString::number(kept->lyrics().size());
    }
    // After reopening, good still has no lyrics and later is stored; neither refused song nor the
    // oversized lyrics reached the file.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("good/0"), QStringLiteral("later/0")}));
}

TEST_F(SongStoreTest, AFailedFetchIsReported) {
    store().insert(song(QStringLiteral("one")));
    ASSERT_TRUE(store().save());
    ASSERT_TRUE(runSql(path(), {QStringLiteral("ALTER TABLE Song RENAME TO Hidden")}));
    QString error;
    // A missing table makes fetchAll return no value and fill in the error text.
    EXPECT_FALSE(store().fetchAll(&error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(SongStoreTest, SavesByItselfShortlyAfterInsertsChangesAndDeletions) {
    QSignalSpy saved(&store(), &SongStore::didSave);
    // Each insert, field change, lyrics change and removal triggers its own automatic save within
    // five seconds, signalled by didSave.
    Song* automatic = store().insert(song(QStringLiteral("auto")));
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_EQ(storedCount(), QStringLiteral("1"));

    automatic->setIsFavorite(true);
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_EQ(querySql(path(), QStringLiteral("SELECT isFavorite FROM Song")), QStringLiteral("1"));

    automatic->setLyrics({{1.5, QStringLiteral("fetched online")}});
    ASSERT_TRUE(saved.wait(5000));
    // Lyrics are stored as compact JSON, with the keys in the order text then time.
    EXPECT_EQ(storedLyrics(), QStringLiteral(R"([{"text":"fetched online","time":1.5}])"));

    store().remove(automatic);
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_EQ(storedCount(), QStringLiteral("0"));
}

TEST_F(SongStoreTest, ASaveThatFindsAnotherProgramsLockDoesNotWaitAndSavesOnceItIsFree) {
    HeldWriteLock otherProgram(path());
    ASSERT_TRUE(otherProgram.isHeld());
    QSignalSpy saved(&store(), &SongStore::didSave);
    store().insert(song(QStringLiteral("while locked")));
    // With another connection holding the write lock, saveUnlessLocked returns at once and the
    // insert stays pending.
    store().saveUnlessLocked();
    EXPECT_TRUE(store().hasChanges());
    // The lock goes when the event loop runs again after the first automatic save: one that waited for
    // the lock would hold the loop for its whole wait, fail, and leave the song unsaved.
    QTimer::singleShot(SongStore::autosaveDelay * 3, [&otherProgram] { otherProgram.release(); });
    ASSERT_TRUE(saved.wait(10000));
    EXPECT_EQ(storedCount(), QStringLiteral("1"));
}

TEST_F(SongStoreTest, PendingChangesAreSavedWhenTheStoreCloses) {
    store().insert(song(QStringLiteral("last words")));
    // Destroying the store writes the pending insert before the file is read.
    m_store.reset();
    EXPECT_EQ(storedCount(), QStringLiteral("1"));
}

TEST_F(SongStoreTest, PendingChangesAreSavedWhenTheApplicationIsAboutToQuit) {
    store().insert(song(QStringLiteral("quitting")));
    // Emitting aboutToQuit by hand, with a default-built private signal tag, makes the store save
    // before the emit returns.
    Q_EMIT QCoreApplication::instance()->aboutToQuit({});
    EXPECT_FALSE(store().hasChanges());
    EXPECT_EQ(storedCount(), QStringLiteral("1"));
}

TEST_F(SongStoreTest, UntouchedLyricsAreSavedExactlyAsStored) {
    // Lyrics as some earlier writer spaced them, with an entry that is no lyric line.
    const QString spaced =
        QStringLiteral(R"([ {"time": 2, "text": "two"}, {"time": "x"}, {"text": "one", "time": 1} ])");
    m_store.reset();
    ASSERT_TRUE(
        runSql(path(), {QStringLiteral("INSERT INTO Song (persistentId, title, artist, audioFileName, "
                                       "audioFileExtension, genreRaw, lyrics) VALUES "
                                       "('0b5c8a35-0c4e-4bd4-9f0e-0a5e6f1f2a11', 'Spaced', 'a', "
                                       "'f', 'm4a', 'chill', '%1')")
                            .arg(spaced)}));
    reopen();
    Song* spacedSong = stored(QStringLiteral("Spaced"));
    ASSERT_NE(spacedSong, nullptr);

    // Saving other changes leaves the stored lyrics exactly as they were, read or not.
    spacedSong->setIsFavorite(true);
    ASSERT_TRUE(store().save());
    EXPECT_EQ(storedLyrics(), spaced);
    // Reading keeps the two valid entries in file order rather than sorting them, and skips the
    // entry whose time is a string.
    EXPECT_EQ(spacedSong->lyrics(), (LyricLines{{2.0, QStringLiteral("two")}, {1.0, QStringLiteral("one")}}));
    spacedSong->setTitle(QStringLiteral("Read"));
    ASSERT_TRUE(store().save());
    EXPECT_EQ(storedLyrics(), spaced);

    // Writing the same lines back is no change; new lines replace the stored text.
    QSignalSpy lyricsChanged(spacedSong, &Song::lyricsChanged);
    spacedSong->setLyrics({{2.0, QStringLiteral("two")}, {1.0, QStringLiteral("one")}});
    // Lines equal to the decoded ones emit no lyricsChanged and mark nothing to rewrite.
    EXPECT_EQ(lyricsChanged.count(), 0);
    spacedSong->setLyrics({{1.0, QStringLiteral("one")}});
    EXPECT_EQ(lyricsChanged.count(), 1);
    ASSERT_TRUE(store().save());
    // The new lines replace the spaced text with the compact encoding.
    EXPECT_EQ(storedLyrics(), QStringLiteral(R"([{"text":"one","time":1}])"));
}

TEST(StoredLyricsTest, DecodingSkipsEntriesThatAreNotLines) {
    // Entries with a string time, a bare number or no time are skipped; text that is not JSON
    // yields no lines.
    EXPECT_EQ(StoredLyrics::decode(R"([{"time":2,"text":"a"},{"time":"3","text":"b"},5,{"text":"c"}])"),
              (LyricLines{{2.0, QStringLiteral("a")}}));
    EXPECT_TRUE(StoredLyrics::decode("not json").empty());
}

TEST(StoredLyricsTest, EncodesAsACompactJsonDocumentWouldAndDecodesBack) {
    const QString shared = QStringLiteral("shared words");
    const LyricLines lines{
        {0.0, QString()},
        {1.5, QStringLiteral("quote \" backslash \\ slash /")},
        {2.25, QStringLiteral("tab\tnew line\ncarriage\rbell\u0007 escape\u001b")},
        {3.0, QStringLiteral("ü é 漢字 \U0001F3A4 \u2028")},
        {1e21, shared},
        {4.125, shared},
    };
    QJsonArray array;
    for (const LyricLine& line : lines) {
        array.append(QJsonObject{{QStringLiteral("time"), line.time}, {QStringLiteral("text"), line.text}});
    }
    const QByteArray encoded = StoredLyrics::encode(lines);
    // The expected bytes come from QJsonDocument's compact output, so encode must match it
    // exactly. That covers control-character escapes, the 1e21 time, and QJsonObject's
    // alphabetical key order of text before time.
    EXPECT_EQ(encoded, QJsonDocument(array).toJson(QJsonDocument::Compact));
    EXPECT_EQ(StoredLyrics::decode(encoded), lines);
    // An empty list encodes as an empty JSON array.
    EXPECT_EQ(StoredLyrics::encode({}), QByteArray("[]"));
}
