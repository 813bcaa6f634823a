/*
 * Checks readMetadata and readMetadataNow on fixture files of several kinds, on broken, non-audio
 * and missing files, and on a very large file whose read is cancelled. It then checks
 * metadataFromItems and the file-name helpers directly. When no title or artist is found, the
 * expected title is the file name without its last extension and the artist is "Local file". A
 * duration is kept only when it is finite and above zero.
 */
#include "platform/media/MetadataReader.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vocalyte::media;

namespace {

QString fixture(const QString& name) {
    // VOCALYTE_TEST_FIXTURES_DIR must be a string literal, since it is joined to the folder name
    // at compile time, so the build has to define it.
    return QStringLiteral(VOCALYTE_TEST_FIXTURES_DIR "/library/") + name;
}

} // namespace

TEST(MetadataReaderTest, ACancelledReadGivesUpAtOnce) {
    // 50 GB of zeros named as audio, taking no disk space: reading on through them takes minutes.
    QTemporaryDir dir;
    QFile zeros(dir.filePath(QStringLiteral("zeros.mp3")));
    // 50LL << 30 is 53,687,091,200 bytes. The LL keeps the shift in 64 bits, since the same shift
    // on a plain int would overflow.
    ASSERT_TRUE(zeros.open(QIODevice::WriteOnly) && zeros.resize(50LL << 30));
    zeros.close();

    auto reading = readMetadata(zeros.fileName());
    // Cancelling right after the read starts must end it early with only what the file name gives:
    // the title "zeros", the fallback artist, no genres and no duration.
    cancelReadsInProgress();
    // The application's end waits for the pool, which must empty well before the read's own time is up.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(static_cast<int>(readingTime.count() / 2)));
    EXPECT_EQ(QCoro::waitFor(std::move(reading)),
              (AudioFileMetadata{QStringLiteral("zeros"), QStringLiteral("Local file"), {}, std::nullopt}));
}

// Each fixture's length is expected to fall between 0.4 and 0.7 seconds. For the QuickTime file
// only the genre is taken from its tags. The file without an extension is still read by its
// content. A truncated MP3 keeps its tags and length, while a truncated M4A gives neither.
TEST(MetadataReaderTest, ReadsTheTagsAndLengthOfEachKindOfFile) {
    const struct {
        const char* file;
        const char* title;
        const char* artist;
        QStringList genres;
        bool hasDuration;
    } cases[] = {
        // "(17)" in the ID3 content type is the numeric ID3v1 genre "Rock".
        {"tone-id3.mp3", "Mp3 Title", "Mp3 Artist", {QStringLiteral("Rock")}, true},
        {"tone-itunes.m4a", "M4a Title", "M4a Artist", {QStringLiteral("Hip-Hop/Rap")}, true},
        {"tone-quicktime.mov", "tone-quicktime", "Local file", {QStringLiteral("Blues")}, true},
        {"tone.wav", "tone", "Local file", {}, true},
        {"tone.aiff", "tone", "Local file", {}, true},
        {"tone-without-extension", "Mp3 Title", "Mp3 Artist", {QStringLiteral("Rock")}, true},
        {"truncated.mp3", "Mp3 Title", "Mp3 Artist", {QStringLiteral("Rock")}, true},
        {"truncated.m4a", "truncated", "Local file", {}, false},
        {"not-audio.mp3", "not-audio", "Local file", {}, false},
        {"missing.mp3", "missing", "Local file", {}, false},
    };
    for (const auto& c : cases) {
        // QCoro::waitFor runs the task to its end here. The missing.mp3 case shows that a file
        // that does not exist yields the name-based fallback values rather than an error.
        const AudioFileMetadata metadata = QCoro::waitFor(readMetadata(fixture(QString::fromUtf8(c.file))));
        EXPECT_EQ(metadata.title, QString::fromUtf8(c.title)) << c.file;
        EXPECT_EQ(metadata.artist, QString::fromUtf8(c.artist)) << c.file;
        EXPECT_EQ(metadata.genres, c.genres) << c.file;
        EXPECT_EQ(metadata.duration.has_value(), c.hasDuration) << c.file;
        if (metadata.duration) {
            EXPECT_GT(*metadata.duration, 0.4) << c.file;
            EXPECT_LT(*metadata.duration, 0.7) << c.file;
        }
    }
}

TEST(MetadataReaderTest, ReadsFilesWhoseNamesLookLikeAddresses) {
    QTemporaryDir dir;
    // In URL syntax, "http:" reads as a scheme, "%20" as an escaped space and "?" as the start of
    // a query. The title must still be read, so the name has to be used as a plain local path.
    const QString path = dir.filePath(QStringLiteral("http:%20x?.mp3"));
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("tone-id3.mp3")), path));
    EXPECT_EQ(readMetadataNow(path).title, QStringLiteral("Mp3 Title"));
}

TEST(MetadataFromItemsTest, TheLastNonEmptyTitleAndArtistWin) {
    const struct {
        std::vector<MetadataItem> items;
        const char* title;
        const char* artist;
    } cases[] = {
        {{{"title", "A"}, {"title", ""}}, "A", "Local file"},
        {{{"title", "A"}, {"TITLE", "B"}}, "B", "Local file"},
        {{{"artist", " Spaced "}, {"album_artist", "Other"}}, "song", " Spaced "},
        {{{"title", ""}, {"artist", ""}}, "song", "Local file"},
    };
    for (const auto& c : cases) {
        const AudioFileMetadata metadata =
            metadataFromItems(QStringLiteral("song.mp3"), c.items, std::nullopt);
        EXPECT_EQ(metadata.title, QString::fromUtf8(c.title));
        EXPECT_EQ(metadata.artist, QString::fromUtf8(c.artist));
    }
}

TEST(MetadataFromItemsTest, KeepsGenresInOrder) {
    // Values under genre and com.apple.quicktime.genre are collected in their order, keeping
    // duplicates and dropping empty ones. A value under comment is not taken as a genre.
    const AudioFileMetadata metadata = metadataFromItems(QStringLiteral("a.m4a"),
                                                         {{"genre", "Pop"},
                                                          {"comment", "Rock"},
                                                          {"genre", ""},
                                                          {"com.apple.quicktime.genre", "Sad"},
                                                          {"genre", "Pop"}},
                                                         std::nullopt);
    EXPECT_EQ(metadata.genres,
              (QStringList{QStringLiteral("Pop"), QStringLiteral("Sad"), QStringLiteral("Pop")}));
}

TEST(MetadataFromItemsTest, KeepsOnlyAFiniteLengthAboveZero) {
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        std::optional<double> given;
        std::optional<double> kept;
    } cases[] = {
        {std::nullopt, std::nullopt}, {0.0, std::nullopt},          {-3.0, std::nullopt},
        {infinity, std::nullopt},     {std::nan(""), std::nullopt}, {201.25, 201.25},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(metadataFromItems(QStringLiteral("a.mp3"), {}, c.given).duration, c.kept);
    }
}

TEST(MetadataFromItemsTest, FileNamesLoseOnlyTheirLastExtension) {
    const struct {
        const char* name;
        const char* base;
        const char* extension;
    } cases[] = {
        {"Song.MP3", "Song", "MP3"}, {"my.song.mp3", "my.song", "mp3"}, {"noext", "noext", ""},
        {".mp3", ".mp3", ""},        {"trailing.", "trailing", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileNameWithoutExtension(QString::fromUtf8(c.name)), QString::fromUtf8(c.base)) << c.name;
        EXPECT_EQ(fileNameExtension(QString::fromUtf8(c.name)), QString::fromUtf8(c.extension)) << c.name;
    }
}
