#include "library/SongStore.h"

#include "library/Song.h"
#include "platform/store/Database.h"
#include "support/StoreFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

class SongStoreTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }

    void reopen() {
        m_container.reset();
        QString error;
        m_container = store::Database::open(path(), SongStore::schema(), &error);
        ASSERT_TRUE(m_container) << error.toStdString();
    }
    QString path() const { return m_dir.filePath(QStringLiteral("songs.sqlite")); }
    store::UnitOfWork& context() { return m_container->mainContext(); }

    Song* stored(const QString& title) {
        for (Song* song : context().fetchAll<Song>().value_or(std::vector<Song*>{})) {
            if (song->title() == title) {
                return song;
            }
        }
        return nullptr;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<store::Database> m_container;
};

struct Attributes {
    QString title, artist, audioFileName, audioFileExtension, genreRaw;
    LyricLines lyrics;
    QString sourceKindRaw;
    std::optional<QByteArray> importedBookmark;
    bool isFavorite;
    std::optional<double> durationSeconds;
    QString displayGenreRaw;
    std::optional<QString> appleMusicID, artworkURLString;

    friend bool operator==(const Attributes&, const Attributes&) = default;
};

Attributes attributesOf(const Song& s) {
    return {s.title(),           s.artist(),          s.audioFileName(),   s.audioFileExtension(),
            s.genreRaw(),        s.lyrics(),          s.sourceKindRaw(),   s.importedBookmark(),
            s.isFavorite(),      s.durationSeconds(), s.displayGenreRaw(), s.appleMusicID(),
            s.artworkURLString()};
}

} // namespace

TEST_F(SongStoreTest, EveryAttributeSurvivesClosingAndReopening) {
    Song* full = context().insert(std::make_unique<Song>(Song::Fields{
        .title = QStringLiteral("Full «ünïcode» 歌"),
        .artist = QStringLiteral("Someone"),
        .audioFileName = QStringLiteral("full"),
        .audioFileExtension = QStringLiteral("mp3"),
        .genre = MoodGenre::balladSad,
        .lyrics = {{0.25, QStringLiteral("first \"quoted\"")},
                   {0.25, QString()},
                   {61.125, QStringLiteral("ü\nline")}},
        .sourceKind = SourceKind::imported,
        .importedBookmark = QByteArray("\x00\x01bookmark\xff", 11),
        .appleMusicID = QStringLiteral("1440857781"),
        .artworkURLString = QStringLiteral("https://example.invalid/art/100x100.jpg"),
        .durationSeconds = 187.4,
        .displayGenre = DisplayGenre::hipHop,
    }));
    full->setIsFavorite(true);
    // Texts that match no case are kept exactly as they are.
    Song* odd = context().insert(std::make_unique<Song>(Song::Fields{.title = QStringLiteral("Odd")}));
    odd->setSourceKindRaw(QStringLiteral("Imported"));
    odd->setGenreRaw(QString());
    odd->setDisplayGenreRaw(QStringLiteral("Jazz"));
    Song* empty = context().insert(std::make_unique<Song>(Song::Fields{
        .title = QStringLiteral("Empty optionals"),
        .importedBookmark = QByteArray(),
        .appleMusicID = QString(),
        .artworkURLString = QString(),
        .durationSeconds = 0.0,
    }));
    const Attributes expectedFull = attributesOf(*full);
    const Attributes expectedOdd = attributesOf(*odd);
    const Attributes expectedEmpty = attributesOf(*empty);
    ASSERT_TRUE(context().save());
    reopen();

    ASSERT_NE(stored(QStringLiteral("Full «ünïcode» 歌")), nullptr);
    EXPECT_EQ(attributesOf(*stored(QStringLiteral("Full «ünïcode» 歌"))), expectedFull);
    ASSERT_NE(stored(QStringLiteral("Odd")), nullptr);
    const Song& reread = *stored(QStringLiteral("Odd"));
    EXPECT_EQ(attributesOf(reread), expectedOdd);
    EXPECT_EQ(reread.importedBookmark(), std::nullopt);
    EXPECT_EQ(reread.durationSeconds(), std::nullopt);
    EXPECT_EQ(reread.appleMusicID(), std::nullopt);
    EXPECT_EQ(reread.artworkURLString(), std::nullopt);
    EXPECT_TRUE(reread.lyrics().empty());
    ASSERT_NE(stored(QStringLiteral("Empty optionals")), nullptr);
    EXPECT_EQ(attributesOf(*stored(QStringLiteral("Empty optionals"))), expectedEmpty);
}

TEST_F(SongStoreTest, TheSchemaCarriesTheThreeDefaults) {
    m_container.reset();
    ASSERT_TRUE(
        runSql(path(), {QStringLiteral("INSERT INTO Song (persistentId, title, artist, audioFileName, "
                                       "audioFileExtension, genreRaw, lyrics) VALUES "
                                       "('6f1c9a0e-8d0c-4c34-9a63-3c2b1f0a7e11', 'Raw', 'a', 'f', 'm4a', "
                                       "'chill', '[]')")}));
    reopen();
    const Song* song = stored(QStringLiteral("Raw"));
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->sourceKindRaw(), QStringLiteral("bundled"));
    EXPECT_FALSE(song->isFavorite());
    EXPECT_EQ(song->displayGenreRaw(), QStringLiteral("other"));
}

TEST_F(SongStoreTest, EditsAreWrittenWithoutAnExplicitSave) {
    Song* song = context().insert(std::make_unique<Song>(Song::Fields{.title = QStringLiteral("Edited")}));
    ASSERT_TRUE(context().save());
    QSignalSpy saved(&context(), &store::UnitOfWork::didSave);
    song->setLyrics({{1.5, QStringLiteral("fetched online")}});
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_EQ(querySql(path(), QStringLiteral("SELECT lyrics FROM Song")),
              QStringLiteral(R"([{"text":"fetched online","time":1.5}])"));
}

TEST(SongStoreLyricsTest, DecodingSkipsEntriesThatAreNotLines) {
    EXPECT_EQ(SongStore::decodeLyrics(
                  QStringLiteral(R"([{"time":2,"text":"a"},{"time":"3","text":"b"},5,{"text":"c"}])")),
              (LyricLines{{2.0, QStringLiteral("a")}}));
    EXPECT_TRUE(SongStore::decodeLyrics(QStringLiteral("not json")).empty());
}

TEST_F(SongStoreTest, TheLibraryListIsSortedByTitleIgnoringCase) {
    for (const char* title : {"banana", "Apple", "cherry", "Track 10", "Track 9"}) {
        context().insert(std::make_unique<Song>(Song::Fields{.title = QString::fromUtf8(title)}));
    }
    const auto query = SongStore::songsByTitle(context());
    QStringList titles;
    for (const Song* song : query->modelsAs<Song>()) {
        titles << song->title();
    }
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("Apple"), QStringLiteral("banana"), QStringLiteral("cherry"),
                           QStringLiteral("Track 9"), QStringLiteral("Track 10")}));

    QSignalSpy changed(query.get(), &store::LiveQuery::modelsChanged);
    Song* added = context().insert(std::make_unique<Song>(Song::Fields{.title = QStringLiteral("Avocado")}));
    EXPECT_EQ(query->modelsAs<Song>().at(1), added);
    added->setIsFavorite(true);
    EXPECT_EQ(changed.count(), 2);
}
