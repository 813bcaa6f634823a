/*
 * Tests how Song derives what it shows from the data it is built with. The cases cover the
 * duration text, how stored raw texts map to enum cases with fallbacks, and the ordering of lyric
 * lines. Each Song is built from a designated-initializer struct that sets only a title and the
 * field under test.
 */
#include "library/Song.h"

#include <gtest/gtest.h>

using namespace vocalyte;

// 149 s gives 2:29. 59.5 gives 1:00 and 0.4 gives 0:00, so the text rounds to whole seconds.
// Minutes are never folded into hours, so 3600 gives 60:00. Zero, negative and absent durations
// give no text at all.
TEST(SongTest, DurationText) {
    const struct {
        std::optional<double> seconds;
        std::optional<QString> expected;
    } cases[] = {
        {149.0, QStringLiteral("2:29")},
        {59.5, QStringLiteral("1:00")},
        {0.4, QStringLiteral("0:00")},
        {3600, QStringLiteral("60:00")},
        {0.0, std::nullopt},
        {-3.0, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        Song song({.title = QStringLiteral("t"), .durationSeconds = c.seconds});
        EXPECT_EQ(song.durationText(), c.expected);
    }
}

TEST(SongTest, StoredTextsThatMatchNoCaseReadAsTheDefaults) {
    Song song({.title = QStringLiteral("t")});
    song.setSourceKindRaw(QStringLiteral("Imported"));
    song.setGenreRaw(QString());
    song.setDisplayGenreRaw(QStringLiteral("Jazz"));
    EXPECT_EQ(song.sourceKind(), SourceKind::bundled);
    EXPECT_EQ(song.genre(), MoodGenre::chill);
    EXPECT_EQ(song.displayGenre(), DisplayGenre::other);
    // A recognised raw text need not spell the case's own name to select it.
    song.setSourceKindRaw(QStringLiteral("appleMusic"));
    EXPECT_EQ(song.sourceKind(), SourceKind::catalogue);
}

TEST(SongTest, LyricsAreStoredStablySortedAndFavouriteStartsFalse) {
    const LyricLines given{
        {5.0, QStringLiteral("c")}, {1.0, QStringLiteral("a")}, {1.0, QStringLiteral("b")}};
    // The two lines at 1.0 come out in their given order, a before b, which shows the sort is
    // stable.
    Song song({.title = QStringLiteral("t"), .lyrics = given});
    EXPECT_EQ(
        song.lyrics(),
        (LyricLines{{1.0, QStringLiteral("a")}, {1.0, QStringLiteral("b")}, {5.0, QStringLiteral("c")}}));
    EXPECT_FALSE(song.isFavorite());
}
