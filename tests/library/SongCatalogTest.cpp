/*
 * Tests how the six bundled catalogue songs are built and kept in step with a song store on disk.
 * SongCatalogRowsTest checks the fixed rows and that the program resources hold audio and timed
 * lyrics for each one. The fixture opens a SongStore on an SQLite file in a temporary directory.
 * Tests seed it with songs of chosen source kinds, call syncBundledSongs, and compare the library,
 * listed in fetch order as audio file name/source kind, with the surviving songs followed by the
 * catalogue rows. querySql and runSql read and alter the same file directly, outside the store.
 */
#include "library/SongCatalog.h"

#include "library/LyricsService.h"
#include "library/Song.h"
#include "library/SongStore.h"
#include "support/ProgramResources.h"
#include "support/StoreFiles.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

// Audio file names of the catalogue rows, in catalogue order. A sync adds any missing rows in this
// order, after the songs that survive.
const QStringList catalogueNames{QStringLiteral("StarlightParade"),
                                 QStringLiteral("IslandDance"),
                                 QStringLiteral("SunnyStreet"),
                                 QStringLiteral("QuietHours_NightOwl"),
                                 QStringLiteral("LongGoodbye_VelvetCrooner"),
                                 QStringLiteral("PaperWings_SoftEcho")};

class SongCatalogTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so no test runs against a store that failed to
    // open.
    void SetUp() override {
        QString error;
        m_store = SongStore::open(path(), &error);
        ASSERT_TRUE(m_store) << error.toStdString();
    }
    QString path() const { return m_dir.filePath(QStringLiteral("songs.sqlite")); }
    SongStore& store() { return *m_store; }

    // Sets the source kind as raw text after insertion, so a test can store kind texts that no
    // SourceKind value names, such as Bundled or mystery.
    Song* add(const QString& audioFileName, const QString& sourceKindRaw) {
        Song* song = store().insert(std::make_unique<Song>(Song::Fields{
            .title = QStringLiteral("Stored ") + audioFileName, .audioFileName = audioFileName}));
        song->setSourceKindRaw(sourceKindRaw);
        return song;
    }

    // A failed fetch reads as an empty library.
    std::vector<Song*> songs() { return store().fetchAll().value_or(std::vector<Song*>{}); }

    // The audio file names of the library, in fetch order, each with its source kind text.
    QStringList library() {
        QStringList entries;
        for (const Song* song : songs()) {
            entries << song->audioFileName() + u'/' + song->sourceKindRaw();
        }
        return entries;
    }

    static QStringList bundledEntries() {
        QStringList entries;
        for (const QString& name : catalogueNames) {
            entries << name + QStringLiteral("/bundled");
        }
        return entries;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<SongStore> m_store;
};

} // namespace

// Only the first row has a duration, 149 seconds. No row has lyrics, a file reference, a catalogue
// id, artwork, a favourite mark or a store, because bundledSongs returns songs not attached to any
// store.
TEST(SongCatalogRowsTest, SixBundledRecordsInCatalogueOrder) {
    const auto songs = SongCatalog::bundledSongs();
    ASSERT_EQ(songs.size(), 6u);
    const struct {
        const char* title;
        const char* artist;
        const char* genreRaw;
        const char* displayGenreRaw;
    } rows[] = {
        {"Starlight Parade", "Nova Brass Club", "upliftingJoy", "jazz"},
        {"Island Dance", "Coral Coast", "popEnergetic", "pop"},
        {"Sunny Street", "The Daydreamers", "upliftingJoy", "pop"},
        {"Quiet Hours", "Night Owl", "chill", "pop"},
        {"Long Goodbye", "Velvet Crooner", "balladSad", "jazz"},
        {"Paper Wings", "Soft Echo", "balladSad", "pop"},
    };
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const Song& song = *songs[i];
        SCOPED_TRACE(rows[i].title);
        EXPECT_EQ(song.audioFileName(), catalogueNames[static_cast<qsizetype>(i)]);
        EXPECT_EQ(song.title(), QString::fromUtf8(rows[i].title));
        EXPECT_EQ(song.artist(), QString::fromUtf8(rows[i].artist));
        EXPECT_EQ(song.genreRaw(), QString::fromUtf8(rows[i].genreRaw));
        EXPECT_EQ(song.displayGenreRaw(), QString::fromUtf8(rows[i].displayGenreRaw));
        EXPECT_EQ(song.sourceKindRaw(), QStringLiteral("bundled"));
        EXPECT_EQ(song.audioFileExtension(), QStringLiteral("m4a"));
        EXPECT_TRUE(song.lyrics().empty());
        EXPECT_FALSE(song.fileReference() || song.catalogueId() || song.artworkURLString());
        EXPECT_FALSE(song.isFavorite());
        EXPECT_EQ(song.durationSeconds(), i == 0 ? std::optional(149.0) : std::nullopt);
        EXPECT_EQ(song.songStore(), nullptr);
    }
}

TEST(SongCatalogRowsTest, TheBundleHoldsEachRowsAudioAndTimedLyrics) {
    for (const auto& song : SongCatalog::bundledSongs()) {
        SCOPED_TRACE(song->audioFileName().toStdString());
        EXPECT_TRUE(vocalyte::testsupport::programResources().path(song->audioFileName(), u"m4a"));
        const auto lyrics =
            LyricsService::bundledLyrics(song->audioFileName(), vocalyte::testsupport::programResources());
        ASSERT_TRUE(lyrics);
        EXPECT_FALSE(lyrics->empty());
    }
}

// hasChanges is false after the first sync, so the sync saved its six inserts itself.
TEST_F(SongCatalogTest, AnEmptyStoreGetsAllSixAndASecondRunChangesNothing) {
    SongCatalog::syncBundledSongs(store());
    EXPECT_EQ(library(), bundledEntries());
    EXPECT_FALSE(store().hasChanges());
    const std::vector<Song*> first = songs();

    // A library in step is only read: the file is not written, so its write lock is not needed.
    const QSignalSpy saves(&store(), &SongStore::didSave);
    SongCatalog::syncBundledSongs(store());
    EXPECT_EQ(saves.count(), 0);
    EXPECT_EQ(songs(), first);
    EXPECT_EQ(querySql(path(), QStringLiteral("SELECT count(*) FROM Song")), QStringLiteral("6"));
}

// A kind text other than imported or another known kind counts as bundled. Such a song is deleted
// when its name is not in the catalogue. When its name is in the catalogue, the song stays and
// keeps that catalogue row from being inserted again. Imported songs never keep a row out.
TEST_F(SongCatalogTest, Cases) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> before; // audio file name, source kind text
        QStringList survivors;                                   // stored songs left after the sync
        QString keptOut;                                         // the catalogue row not inserted, if any
    } cases[] = {
        {"a retired bundled song is deleted", {{"OldHit", "bundled"}}, {}, {}},
        {"imported and catalogue songs are never deleted",
         {{"OldHit", "imported"}, {"Other", "appleMusic"}},
         {QStringLiteral("OldHit/imported"), QStringLiteral("Other/appleMusic")},
         {}},
        {"an imported song with a catalogue name does not keep the row out",
         {{"IslandDance", "imported"}},
         {QStringLiteral("IslandDance/imported")},
         {}},
        {"an unknown kind counts as bundled: deleted without a catalogue name",
         {{"OldHit", "Bundled"}},
         {},
         {}},
        {"an unknown kind counts as bundled: with a catalogue name it keeps the row out",
         {{"SunnyStreet", "mystery"}},
         {QStringLiteral("SunnyStreet/mystery")},
         QStringLiteral("SunnyStreet")},
        {"two stored songs with the same catalogue name both stay",
         {{"QuietHours_NightOwl", "bundled"}, {"QuietHours_NightOwl", "bundled"}},
         {QStringLiteral("QuietHours_NightOwl/bundled"), QStringLiteral("QuietHours_NightOwl/bundled")},
         QStringLiteral("QuietHours_NightOwl")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's songs. The save below writes these removals together with the
        // new rows.
        for (Song* song : songs()) {
            store().remove(song);
        }
        for (const auto& [name, kind] : c.before) {
            add(QString::fromUtf8(name), QString::fromUtf8(kind));
        }
        ASSERT_TRUE(store().save());

        SongCatalog::syncBundledSongs(store());

        // Expected order is the survivors in insertion order, then each catalogue row the sync had
        // to add.
        QStringList expected = c.survivors;
        for (const QString& name : catalogueNames) {
            if (name != c.keptOut) {
                expected << name + QStringLiteral("/bundled");
            }
        }
        EXPECT_EQ(library(), expected);
    }
}

// A sync leaves a stored bundled song unchanged. A changed title, favourite flag and lyrics
// survive two more syncs, the same Song object stays first, and the file still holds the
// favourite.
TEST_F(SongCatalogTest, AStoredBundledSongIsLeftAsItIs) {
    SongCatalog::syncBundledSongs(store());
    Song* song = songs().front();
    song->setIsFavorite(true);
    song->setLyrics({{3.0, QStringLiteral("stored by the engine")}});
    song->setTitle(QStringLiteral("Renamed"));
    ASSERT_TRUE(store().save());

    SongCatalog::syncBundledSongs(store());
    SongCatalog::syncBundledSongs(store());
    EXPECT_EQ(songs().front(), song);
    EXPECT_TRUE(song->isFavorite());
    EXPECT_EQ(song->title(), QStringLiteral("Renamed"));
    EXPECT_EQ(song->lyrics().size(), 1u);
    EXPECT_EQ(querySql(path(), QStringLiteral("SELECT count(*) FROM Song WHERE isFavorite = 1")),
              QStringLiteral("1"));
}

// With the table renamed, the fetch fails, so the sync sees no songs and inserts all six again.
// Its save fails too, and hasChanges shows the rows are still pending. Once the table is back,
// save writes them beside the first six, giving 12 rows.
TEST_F(SongCatalogTest, AFailedFetchInsertsEveryRowAndAFailedSaveKeepsThemPending) {
    SongCatalog::syncBundledSongs(store());
    ASSERT_TRUE(runSql(path(), {QStringLiteral("ALTER TABLE Song RENAME TO Hidden")}));

    SongCatalog::syncBundledSongs(store());
    EXPECT_TRUE(store().hasChanges());

    ASSERT_TRUE(runSql(path(), {QStringLiteral("ALTER TABLE Hidden RENAME TO Song")}));
    ASSERT_TRUE(store().save());
    EXPECT_EQ(querySql(path(), QStringLiteral("SELECT count(*) FROM Song")), QStringLiteral("12"));
}

TEST_F(SongCatalogTest, TwoInstancesStartingTogetherInsertTheSongsOnce) {
    // The other instance syncs the same file from a thread of its own, starting while this one is
    // between reading the library and saving what it inserted.
    std::unique_ptr<QThread> other;
    // songInserted fires during the sync, before its save, so the other instance starts inside
    // that window. The early return keeps later insert signals from starting a second thread.
    QObject::connect(&store(), &SongStore::songInserted, &store(), [&] {
        if (other) {
            return;
        }
        // The other instance opens its own SongStore on the same file, so the two share only the
        // database file.
        other.reset(QThread::create([file = path()] {
            QString error;
            const auto songs = SongStore::open(file, &error);
            ASSERT_TRUE(songs) << error.toStdString();
            SongCatalog::syncBundledSongs(*songs);
        }));
        other->start();
        // Long enough for the other instance's whole sync, unless it has to wait for this one's.
        other->wait(QDeadlineTimer(500));
    });
    SongCatalog::syncBundledSongs(store());
    ASSERT_TRUE(other);
    other->wait();
    // Six rows means only one instance's inserts reached the file.
    EXPECT_EQ(querySql(path(), QStringLiteral("SELECT count(*) FROM Song")), QStringLiteral("6"));
}
