/*
 * Checks the song picker's pure list helpers and its import summary texts. Each test builds songs
 * in a TemporaryStore and calls SongPickLists or ImportMessages directly on plain vectors of Song
 * pointers. The expectations fix the ordering rules: filters keep library order and genres follow
 * the declared order. They also fix exact-text matching of raw stored strings, the trimming and
 * case rules of local search in its plain and indexed forms, and the size and distinctness of
 * random top hits. The last test covers the wording and section order of import messages. No
 * widget or event loop is involved.
 */
#include "ui/screens/songpick/SongPickLists.h"

#include "ui/screens/songpick/ImportMessages.h"
#include "ui/screens/songpick/SongPickFixtures.h"

#include <gtest/gtest.h>
#include <set>

using namespace vocalyte;
using namespace vocalyte::songpick_fixtures;

namespace {

// Turns songs into their titles in the same order, so search expectations can be written as plain
// strings and still check result order.
std::vector<QString> titles(const std::vector<Song*>& songs) {
    std::vector<QString> result;
    for (const Song* song : songs) {
        result.push_back(song->title());
    }
    return result;
}

class SongPickListsTest : public ::testing::Test {
protected:
    // Lets tests write add(bundled(...)); m_store is a fixture member, so a new one is made for
    // each test.
    Song* add(Song::Fields fields) { return m_store.add(std::move(fields)); }
    TemporaryStore m_store;
};

} // namespace

// Library order is a, b, c, d. Favorites a and c come back in that order, and imported songs are b
// and c. d's raw source text "Imported" is not the exact imported text, so it is left out.
TEST_F(SongPickListsTest, FavoritesAndImportedSongsKeepTheLibraryOrder) {
    Song* a = add(bundled(QStringLiteral("A"), QStringLiteral("x")));
    Song* b = add(imported(QStringLiteral("B"), true));
    Song* c = add(imported(QStringLiteral("C"), false));
    Song* d = add(bundled(QStringLiteral("D"), QStringLiteral("x")));
    d->setSourceKindRaw(QStringLiteral("Imported")); // not exactly the imported text
    a->setIsFavorite(true);
    c->setIsFavorite(true);
    const std::vector<Song*> library{a, b, c, d};

    EXPECT_EQ(SongPickLists::favoriteSongs(library), (std::vector<Song*>{a, c}));
    EXPECT_EQ(SongPickLists::importedSongs(library), (std::vector<Song*>{b, c}));
}

// genresPresent orders by DisplayGenre's declaration, not by first appearance: jazz, pop in gives
// pop, jazz out. A raw genre text that is not exactly a known value, such as "Jazz" or an empty
// string, counts as other in both genresPresent and songsOfGenre. An empty input gives an empty
// list.
TEST_F(SongPickListsTest, GenresPresentFollowTheDeclaredOrderAndUnknownTextsCountAsOther) {
    Song* jazz = add(bundled(QStringLiteral("J"), QStringLiteral("x"), DisplayGenre::jazz));
    Song* pop = add(bundled(QStringLiteral("P"), QStringLiteral("x"), DisplayGenre::pop));
    Song* capitalJazz = add(bundled(QStringLiteral("Q"), QStringLiteral("x")));
    capitalJazz->setDisplayGenreRaw(QStringLiteral("Jazz"));
    Song* empty = add(bundled(QStringLiteral("R"), QStringLiteral("x")));
    empty->setDisplayGenreRaw(QString());

    EXPECT_EQ(SongPickLists::genresPresent({jazz, pop}),
              (std::vector{DisplayGenre::pop, DisplayGenre::jazz}));
    EXPECT_EQ(SongPickLists::genresPresent({jazz, capitalJazz}),
              (std::vector{DisplayGenre::jazz, DisplayGenre::other}));
    EXPECT_EQ(SongPickLists::genresPresent({}), std::vector<DisplayGenre>{});
    const std::vector<Song*> library{jazz, pop, capitalJazz, empty};
    // songsOfGenre keeps library order: capitalJazz comes before empty.
    EXPECT_EQ(SongPickLists::songsOfGenre(library, DisplayGenre::other),
              (std::vector<Song*>{capitalJazz, empty}));
    EXPECT_EQ(SongPickLists::songsOfGenre(library, DisplayGenre::jazz), (std::vector<Song*>{jazz}));
}

// Singular only for exactly 1; zero takes the plural.
TEST_F(SongPickListsTest, SongCountsSaySongOnlyForOne) {
    EXPECT_EQ(SongPickLists::songCountText(0), u"0 Songs");
    EXPECT_EQ(SongPickLists::songCountText(1), u"1 Song");
    EXPECT_EQ(SongPickLists::songCountText(12), u"12 Songs");
}

TEST_F(SongPickListsTest, LocalSearchTrimsSpacesAndTabsIgnoresCaseAndMatchesTitleOrArtist) {
    const std::vector<Song*> library{
        add(bundled(QStringLiteral("Moon River"), QStringLiteral("Audrey"))),
        add(bundled(QStringLiteral("Sunrise"), QStringLiteral("Moonlight Band"))),
        add(bundled(QStringLiteral("Straße"), QStringLiteral("Nobody")))};
    struct Case {
        const char* search;
        std::vector<QString> expected;
    };
    // Only spaces and tabs are trimmed from the ends, and a blank search returns the whole library
    // in order. "MOON" finds Moon River by title and Sunrise by its artist Moonlight Band. The
    // capital ẞ lower-cases to ß, so "STRAẞE" matches Straße while "STRASSE" does not.
    const std::vector<Case> cases{
        {"", {"Moon River", "Sunrise", "Straße"}},
        {" \t ", {"Moon River", "Sunrise", "Straße"}},
        {"MOON", {"Moon River", "Sunrise"}},
        {"  moon\t", {"Moon River", "Sunrise"}},
        {"moon\n", {}}, // a line break is not trimmed
        {"moon river", {"Moon River"}},
        {"moonriver", {}}, // white space inside counts
        {"audrey", {"Moon River"}},
        {"STRASSE", {}}, // lower-casing, not case folding
        {"STRAẞE", {"Straße"}},
    };
    // One index is reused across every case, so it must give the same answer as the stateless
    // function for each search text in turn.
    SongPickLists::LocalSearchIndex index;
    for (const Case& c : cases) {
        const QString search = QString::fromUtf8(c.search);
        EXPECT_EQ(titles(SongPickLists::localSearchResults(library, search)), c.expected) << c.search;
        EXPECT_EQ(titles(index.results(library, search)), c.expected) << c.search;
    }
}

// After a title edit followed by invalidate, the index answers by the new title: "old" misses and
// "new" hits.
TEST_F(SongPickListsTest, SearchIndexSeesEditsOnceInvalidated) {
    Song* song = add(bundled(QStringLiteral("Old Title"), QStringLiteral("x")));
    SongPickLists::LocalSearchIndex index;
    // Asserted first, so the index has answered for the old title before the edit.
    ASSERT_EQ(index.results({song}, QStringLiteral("old")).size(), 1u);
    song->setTitle(QStringLiteral("New Title"));
    index.invalidate();
    EXPECT_TRUE(index.results({song}, QStringLiteral("old")).empty());
    EXPECT_EQ(index.results({song}, QStringLiteral("new")).size(), 1u);
}

// isInLibrary matches a track's id against the songs' catalogue identifiers; catalogueIdentifiers
// exposes the same set. The bundled song B takes part in every lookup.
TEST_F(SongPickListsTest, ATrackIsInTheLibraryWhenASongCarriesItsIdentifier) {
    const std::vector<Song*> library{add(catalogueSong(QStringLiteral("A"), QStringLiteral("42"))),
                                     add(bundled(QStringLiteral("B"), QStringLiteral("x")))};
    music::CatalogueTrack track{.id = QStringLiteral("42")};
    EXPECT_TRUE(SongPickLists::isInLibrary(library, track));
    EXPECT_TRUE(SongPickLists::catalogueIdentifiers(library).contains(track.id));
    track.id = QStringLiteral("43");
    EXPECT_FALSE(SongPickLists::isInLibrary(library, track));
    track.id = QString(); // a song without an identifier matches no track
    EXPECT_FALSE(SongPickLists::isInLibrary(library, track));
}

// With only five songs, all five come back; they are compared as sets because the order is random.
// With twenty songs, exactly eight distinct ones come back, and an empty input gives none.
TEST_F(SongPickListsTest, TopHitsAreEightDistinctLibrarySongsOrAllOfThem) {
    std::vector<Song*> five;
    for (int i = 0; i < 5; ++i) {
        five.push_back(add(bundled(QString::number(i), QStringLiteral("x"))));
    }
    const std::vector<Song*> fiveHits = SongPickLists::randomTopHits(five);
    EXPECT_EQ(std::set<Song*>(fiveHits.begin(), fiveHits.end()), std::set<Song*>(five.begin(), five.end()));

    std::vector<Song*> twenty = five;
    for (int i = 5; i < 20; ++i) {
        twenty.push_back(add(bundled(QString::number(i), QStringLiteral("x"))));
    }
    const std::vector<Song*> hits = SongPickLists::randomTopHits(twenty);
    EXPECT_EQ(hits.size(), 8u);
    EXPECT_EQ(std::set<Song*>(hits.begin(), hits.end()).size(), 8u);
    EXPECT_TRUE(SongPickLists::randomTopHits({}).empty());
}

// The expected texts show ImportResult's fields in order: added songs, unreadable audio, lyrics
// with no matching audio, and lyrics without timed lines.
TEST(ImportMessagesTest, SummariesSayWhatCouldNotBeDone) {
    TemporaryStore store;
    Song* song = store.add(imported(QStringLiteral("a"), false));
    using Result = SongImporter::ImportResult;
    struct Case {
        Result result;
        std::optional<QString> expected;
    };
    // Nothing wrong gives no summary. Sections appear in the order unreadable, untimed, unmatched,
    // joined by a blank line, and several names are joined with ", ". The "Pick a song's audio
    // file too" text replaces the unmatched section only when no song was added and no audio
    // failed; with b.mp3 unreadable, the usual texts return.
    const std::vector<Case> cases{
        {Result{{song}, {}, {}, {}}, std::nullopt},
        {Result{{song}, {QStringLiteral("b.mp3")}, {QStringLiteral("c.lrc")}, {}},
         QStringLiteral("Couldn't read b.mp3. Try an .mp3, .m4a, or .wav.\n\n"
                        "c.lrc didn't match any audio file. Give the .lrc the same name as the song file.")},
        {Result{{}, {}, {QStringLiteral("x.lrc"), QStringLiteral("y.lrc")}, {}},
         QStringLiteral(
             "Pick a song's audio file too. To add lyrics to a song you already have, use the lyrics "
             "button on its row in Your Songs.")},
        {Result{{}, {QStringLiteral("b.mp3")}, {QStringLiteral("x.lrc")}, {}},
         QStringLiteral("Couldn't read b.mp3. Try an .mp3, .m4a, or .wav.\n\n"
                        "x.lrc didn't match any audio file. Give the .lrc the same name as the song file.")},
        {Result{{song}, {}, {}, {QStringLiteral("x.lrc")}},
         QStringLiteral("x.lrc has no timed lines, so it was skipped. Lyrics need [mm:ss.xx] timestamps.")},
        {Result{{song, song},
                {QStringLiteral("p.mp3"), QStringLiteral("q.wav")},
                {QStringLiteral("u.lrc")},
                {QStringLiteral("a.lrc"), QStringLiteral("b.lrc")}},
         QStringLiteral(
             "Couldn't read p.mp3, q.wav. Try an .mp3, .m4a, or .wav.\n\n"
             "a.lrc, b.lrc has no timed lines, so it was skipped. Lyrics need [mm:ss.xx] timestamps.\n\n"
             "u.lrc didn't match any audio file. Give the .lrc the same name as the song file.")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImportMessages::importErrorSummary(c.result), c.expected);
    }
    // The single-file message differs from the summary's: it has no "so it was skipped" and ends
    // with a hint about where such files come from.
    EXPECT_EQ(ImportMessages::lyricsWithoutTimedLines(QStringLiteral("notes.lrc")),
              u"notes.lrc has no timed lines. Lyrics need [mm:ss.xx] timestamps, like an .lrc from a lyrics "
              u"editor.");
    EXPECT_EQ(ImportMessages::alertTitle(), u"Couldn't add everything");
}
