/*
 * Runs the song importer end to end against a real song store opened in a temporary folder. Picked
 * audio and lyrics files are copied or written into a second temporary folder and handed to
 * importFiles, and the lists in the returned ImportResult are checked. Each test builds its files
 * through the fixture's audio, file and missing helpers before calling import, which blocks on the
 * coroutine. Other tests call attachLyrics directly on a stored song, read metadata concurrently
 * through media::readMetadataNow, and check genre classification and the importable type list,
 * which need no store.
 */
#include "library/SongImporter.h"

#include "library/LyricsService.h"
#include "library/Song.h"
#include "library/SongStore.h"
#include "platform/files/FileReference.h"
#include "platform/media/MetadataReader.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vocalyte;
using namespace vocalyte::SongImporter;

namespace {

// The fixtures macro is a string literal that the adjacent literal joins at compile time, so only
// name is appended at run time.
QString fixture(const QString& name) {
    return QStringLiteral(VOCALYTE_TEST_FIXTURES_DIR "/library/") + name;
}

// Emits two bytes per UTF-16 code unit with no byte order mark, high byte first only when
// bigEndian is set; for example U+00E9 becomes E9 00 little-endian or 00 E9 big-endian. A
// character beyond the basic plane arrives as two surrogate QChars and so as two code units.
QByteArray utf16(const QString& text, bool bigEndian) {
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

// `count` lines, each with its own time tag.
QByteArray timedLines(std::size_t count) {
    QByteArray text;
    for (std::size_t i = 0; i < count; ++i) {
        // Minutes are written as the bare index, so index 120 gives the tag [120:00.00];
        // LyricsUpToTheLineLimitAreKept counts every such line as kept, so each of these tags must
        // be read as a time.
        text += "[" + QByteArray::number(static_cast<qulonglong>(i)) + ":00.00]line\n";
    }
    return text;
}

// `tags` time tags on one line, all sharing `wordBytes` bytes of words.
QByteArray tagsSharingWords(int tags, qsizetype wordBytes) {
    // For tags 3 and wordBytes 4 this gives [00:01.00][00:01.00][00:01.00]wwww: a short file whose
    // parsed lines each repeat the same words, so the text kept grows as tags times wordBytes.
    return QByteArray("[00:01.00]").repeated(tags) + QByteArray(wordBytes, 'w');
}

// Builds the single-line LyricLines value the tests compare against, taking the text as UTF-8.
LyricLines oneLine(double time, const char* text) {
    return {{time, QString::fromUtf8(text)}};
}

// Gives each test a fresh store file and a separate folder for picked files, both deleted with the
// fixture; m_songs is declared after the folders, so it is destroyed before they are.
class SongImporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        m_songs = SongStore::open(m_storeFolder.filePath(QStringLiteral("songs.sqlite")), &error);
        // A fatal failure in SetUp skips the test body, and the open error is shown as the
        // message.
        ASSERT_TRUE(m_songs) << error.toStdString();
    }

    SongStore& store() { return *m_songs; }

    // A picked file in the pick folder; audio is a copy of a fixture.
    QString audio(const QString& name, const QString& fixtureName = QStringLiteral("tone-id3.mp3")) {
        const QString path = m_files.filePath(name);
        // EXPECT rather than ASSERT because the helper returns a value; after a failed copy the
        // path is still returned, and the test goes on to fail its own checks.
        EXPECT_TRUE(QFile::copy(fixture(fixtureName), path)) << name.toStdString();
        return path;
    }
    QString file(const QString& name, const QByteArray& bytes) {
        // The QFile closes and flushes when it leaves scope at return, before the importer reads
        // the file.
        const QString path = m_files.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    // Names a path in the pick folder without creating anything there.
    QString missing(const QString& name) const { return m_files.filePath(name); }

    // QCoro::waitFor spins an event loop until importFiles finishes, so tests read the result
    // synchronously.
    ImportResult import(const QStringList& paths) { return QCoro::waitFor(importFiles(paths, store())); }

    QTemporaryDir m_storeFolder;
    QTemporaryDir m_files;
    std::unique_ptr<SongStore> m_songs;
};

} // namespace

TEST_F(SongImporterTest, AnImportedSongCarriesTheFileAndItsMetadata) {
    // The dotted name checks that only the last dot separates the stored file name from its
    // extension.
    const QString path = audio(QStringLiteral("My.Song.mp3"));
    const ImportResult result = import({path});

    ASSERT_EQ(result.importedSongs.size(), 1u);
    const Song& song = *result.importedSongs.front();
    EXPECT_EQ(song.title(), QStringLiteral("Mp3 Title"));
    EXPECT_EQ(song.artist(), QStringLiteral("Mp3 Artist"));
    EXPECT_EQ(song.audioFileName(), QStringLiteral("My.Song"));
    EXPECT_EQ(song.audioFileExtension(), QStringLiteral("mp3"));
    EXPECT_EQ(song.genre(), MoodGenre::popEnergetic); // the ID3 genre "(17)" is Rock
    EXPECT_EQ(song.displayGenre(), DisplayGenre::rock);
    EXPECT_EQ(song.sourceKind(), SourceKind::imported);
    ASSERT_TRUE(song.fileReference().has_value());
    // The stored reference resolves to the canonical form of the picked path, so it is compared
    // against canonicalFilePath rather than the raw temporary path.
    EXPECT_EQ(files::FileReference::resolve(*song.fileReference()), QFileInfo(path).canonicalFilePath());
    ASSERT_TRUE(song.durationSeconds().has_value());
    EXPECT_GT(*song.durationSeconds(), 0.4);
    EXPECT_TRUE(song.lyrics().empty());
    EXPECT_FALSE(song.isFavorite());
    EXPECT_FALSE(song.catalogueId().has_value());
    EXPECT_FALSE(song.artworkURLString().has_value());
    EXPECT_TRUE(result.unreadable.isEmpty() && result.unmatched.isEmpty() && result.noTimedLines.isEmpty());

    // The import leaves nothing pending: the new song is already saved, and a fetch returns
    // exactly that one song.
    EXPECT_FALSE(store().hasChanges());
    EXPECT_EQ(store().fetchAll().value_or(std::vector<Song*>{}).size(), 1u);
}

TEST_F(SongImporterTest, EachKindOfFileIsImportedWithWhatItCanTell) {
    // With no readable tags, title and artist fall back to the base name and Local file, and the
    // extension keeps its case as picked (AIFF). The extensionless file still gets m4a as its
    // stored extension while its tags come from its content.
    const struct {
        const char* name;
        const char* fixtureName;
        const char* title;
        const char* artist;
        const char* extension;
        MoodGenre mood;
        DisplayGenre display;
        bool hasDuration;
    } cases[] = {
        {"rap.m4a", "tone-itunes.m4a", "M4a Title", "M4a Artist", "m4a", MoodGenre::popEnergetic,
         DisplayGenre::hipHop, true},
        {"blue.mov", "tone-quicktime.mov", "blue", "Local file", "mov", MoodGenre::balladSad,
         DisplayGenre::jazz, true},
        {"plain.wav", "tone.wav", "plain", "Local file", "wav", MoodGenre::chill, DisplayGenre::other, true},
        {"plain.AIFF", "tone.aiff", "plain", "Local file", "AIFF", MoodGenre::chill, DisplayGenre::other,
         true},
        {"noext", "tone-without-extension", "Mp3 Title", "Mp3 Artist", "m4a", MoodGenre::popEnergetic,
         DisplayGenre::rock, true},
        {"cut.mp3", "truncated.mp3", "Mp3 Title", "Mp3 Artist", "mp3", MoodGenre::popEnergetic,
         DisplayGenre::rock, true},
        {"cut.m4a", "truncated.m4a", "cut", "Local file", "m4a", MoodGenre::chill, DisplayGenre::other,
         false},
        {"words.mp3", "not-audio.mp3", "words", "Local file", "mp3", MoodGenre::chill, DisplayGenre::other,
         false},
    };
    for (const auto& c : cases) {
        const ImportResult result =
            import({audio(QString::fromUtf8(c.name), QString::fromUtf8(c.fixtureName))});
        ASSERT_EQ(result.importedSongs.size(), 1u) << c.name;
        const Song& song = *result.importedSongs.front();
        EXPECT_EQ(song.title(), QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(song.artist(), QString::fromUtf8(c.artist)) << c.name;
        EXPECT_EQ(song.audioFileExtension(), QString::fromUtf8(c.extension)) << c.name;
        EXPECT_EQ(song.genre(), c.mood) << c.name;
        EXPECT_EQ(song.displayGenre(), c.display) << c.name;
        // A truncated mp3 still yields a length, while a truncated m4a and a text file yield none;
        // in every case the song is imported and nothing is unreadable.
        EXPECT_EQ(song.durationSeconds().has_value(), c.hasDuration) << c.name;
        EXPECT_TRUE(result.unreadable.isEmpty()) << c.name;
    }
}

TEST_F(SongImporterTest, PickedLyricsGoToTheAudioFileOfTheSameBaseName) {
    // Base names match without regard to case, so Song.mp3 takes the picked song.LRC.
    const ImportResult result =
        import({audio(QStringLiteral("Song.mp3")), file(QStringLiteral("song.LRC"), "[00:03.00]picked\n")});
    ASSERT_EQ(result.importedSongs.size(), 1u);
    EXPECT_EQ(result.importedSongs.front()->lyrics(), oneLine(3.0, "picked"));
    EXPECT_TRUE(result.unreadable.isEmpty() && result.unmatched.isEmpty() && result.noTimedLines.isEmpty());
}

TEST_F(SongImporterTest, LyricsWithoutAnAudioFileAreUnmatchedInCodePointOrder) {
    const ImportResult onlyLyrics = import({file(QStringLiteral("Other.lrc"), "[00:01.00]x")});
    EXPECT_TRUE(onlyLyrics.importedSongs.empty());
    EXPECT_EQ(onlyLyrics.unmatched, QStringList{QStringLiteral("Other.lrc")});

    // Only c.mp3 can take lyrics, so the four lrc files are all unmatched. The untimed one is
    // listed there too rather than in noTimedLines.
    const ImportResult mixed =
        import({file(QStringLiteral("b.lrc"), "[00:01.00]x"), file(QStringLiteral("A.lrc"), "[00:01.00]x"),
                file(QStringLiteral("\U0001F3B5.lrc"), "[00:01.00]x"),
                file(QStringLiteral("\uFFFD.lrc"), "x"), audio(QStringLiteral("c.mp3"))});
    EXPECT_EQ(mixed.importedSongs.size(), 1u);
    // A before b shows an ordering by code point with uppercase first. U+FFFD before U+1F3B5 shows
    // code points rather than UTF-16 units, where the surrogate pair of U+1F3B5 begins at D83C and
    // would sort ahead of FFFD.
    EXPECT_EQ(mixed.unmatched, (QStringList{QStringLiteral("A.lrc"), QStringLiteral("b.lrc"),
                                            QStringLiteral("\uFFFD.lrc"), QStringLiteral("\U0001F3B5.lrc")}));
}

TEST_F(SongImporterTest, TheLaterOfTwoLyricsWithTheSameBaseNameWins) {
    // a.lrc and A.lrc share a base name ignoring case. The later one in the picked list, A.lrc,
    // supplies the lines, and the earlier one appears in no list.
    const ImportResult result =
        import({file(QStringLiteral("a.lrc"), "[00:01.00]first"),
                file(QStringLiteral("A.lrc"), "[00:02.00]second"), audio(QStringLiteral("a.mp3"))});
    ASSERT_EQ(result.importedSongs.size(), 1u);
    EXPECT_EQ(result.importedSongs.front()->lyrics(), oneLine(2.0, "second"));
    EXPECT_TRUE(result.unmatched.isEmpty() && result.noTimedLines.isEmpty());
}

TEST_F(SongImporterTest, MatchedLyricsWithoutTimedLinesAreReportedAndTheSiblingKept) {
    // A sibling beside the audio, written but not picked; the picked x.lrc sits in a subfolder and
    // has no time tags.
    file(QStringLiteral("x.lrc"), "[00:05.00]sibling");
    const QString picked = QDir(m_files.filePath(QStringLiteral("picked"))).absolutePath();
    ASSERT_TRUE(QDir().mkpath(picked));
    const ImportResult result =
        import({audio(QStringLiteral("x.mp3")), file(QStringLiteral("picked/x.lrc"), "no time tags at all")});
    ASSERT_EQ(result.importedSongs.size(), 1u);
    EXPECT_EQ(result.importedSongs.front()->lyrics(), oneLine(5.0, "sibling"));
    // The untimed picked file is reported by file name alone, without its subfolder, and the song
    // falls back to the sibling's lines.
    EXPECT_EQ(result.noTimedLines, QStringList{QStringLiteral("x.lrc")});
}

TEST_F(SongImporterTest, AnUnreachableAudioFileIsUnreadableAndItsLyricsInNoList) {
    const ImportResult result =
        import({missing(QStringLiteral("gone.mp3")), file(QStringLiteral("gone.lrc"), "x"),
                audio(QStringLiteral("here.mp3"))});
    // gone.lrc matches the missing audio and has no time tags, yet it appears in neither unmatched
    // nor noTimedLines; only the audio file name goes in unreadable.
    EXPECT_EQ(result.unreadable, QStringList{QStringLiteral("gone.mp3")});
    EXPECT_EQ(result.importedSongs.size(), 1u);
    EXPECT_TRUE(result.unmatched.isEmpty() && result.noTimedLines.isEmpty());
}

TEST_F(SongImporterTest, OnlyTheFirstOfSameNamedAudioFilesGetsThePickedLyrics) {
    const QString other = m_files.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    // Named in lowercase beside other/Song.wav, so it differs from the audio name only in case.
    file(QStringLiteral("other/song.lrc"), "[00:07.00]other sibling");
    // song.mp3 and Song.wav both match SONG.lrc ignoring case, and only the first in picked order
    // takes it.
    const ImportResult result =
        import({audio(QStringLiteral("song.mp3")), audio(QStringLiteral("other/Song.wav")),
                file(QStringLiteral("SONG.lrc"), "[00:01.00]picked")});
    ASSERT_EQ(result.importedSongs.size(), 2u);
    EXPECT_EQ(result.importedSongs[0]->lyrics(), oneLine(1.0, "picked"));
    // "Song.wav" has no sibling "Song.lrc": names on disk are matched exactly.
    EXPECT_TRUE(result.importedSongs[1]->lyrics().empty());
}

TEST_F(SongImporterTest, AFileNameThatIsNotUtf8IsListedAsUnreadable) {
    const QByteArray rawPath = QFile::encodeName(m_files.path()) + "/caf\xE9.mp3";
    // The raw name holds a byte that is not valid UTF-8, so the file is created through POSIX open
    // on the encoded bytes; O_EXCL fails if the name already exists.
    const int fd = ::open(rawPath.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    QFile source(fixture(QStringLiteral("tone-id3.mp3")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    // A short write fails the test instead of leaving a partial copy behind.
    ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
    ::close(fd);

    // Qt names such a file with a replacement character, a name under which it cannot be reached.
    const QString path = QFile::decodeName(rawPath);
    const ImportResult result = import({path});
    EXPECT_TRUE(result.importedSongs.empty());
    // unreadable lists the decoded file name, replacement character included.
    EXPECT_EQ(result.unreadable, QStringList{QFileInfo(path).fileName()});
}

TEST_F(SongImporterTest, SiblingLyricsAreDecodedWhateverTheirEncoding) {
    const QString text = QStringLiteral("[00:01.00]Café\r\n[00:02.00]Noël\r\n");
    const LyricLines expected{{1.0, QStringLiteral("Café")}, {2.0, QStringLiteral("Noël")}};
    // The same two CRLF-ended lines appear as UTF-8 with and without a BOM, UTF-16 little-endian
    // with a BOM, and UTF-16 little- and big-endian without one. They also appear as toLatin1
    // bytes, which for these accented letters equal cp1252. Every form must decode to expected.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"utf8", text.toUtf8()},
        {"utf8bom", "\xEF\xBB\xBF" + text.toUtf8()},
        {"utf16bom", "\xFF\xFE" + utf16(text, false)},
        {"utf16", utf16(text, false)},
        {"utf16be", utf16(text, true)},
        {"cp1252", text.toLatin1()},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        // Each case writes a sibling lrc beside its own audio name, so the lyrics are found
        // without being picked.
        file(name + QStringLiteral(".lrc"), c.bytes);
        const ImportResult result = import({audio(name + QStringLiteral(".mp3"))});
        ASSERT_EQ(result.importedSongs.size(), 1u);
        EXPECT_EQ(result.importedSongs.front()->lyrics(), expected) << c.name;
    }
}

TEST_F(SongImporterTest, AttachingLyricsNeedsATimedLine) {
    // The song starts with lyrics and is saved, so the later hasChanges checks see only what
    // attaching does.
    Song* song = store().insert(std::make_unique<Song>(Song::Fields{
        .title = QStringLiteral("t"), .lyrics = oneLine(9.0, "old"), .sourceKind = SourceKind::catalogue}));
    store().save();
    const auto attach = [&](const QString& path) {
        return QCoro::waitFor(attachLyrics(path, *song, store()));
    };

    const auto notAttached = LyricsAttachment::notAttached;
    EXPECT_EQ(attach(file(QStringLiteral("plain.lrc"), "just words")), notAttached);
    EXPECT_EQ(attach(missing(QStringLiteral("none.lrc"))), notAttached);
    // Twelve bytes: the ten-byte tag, a NUL, then x. A NUL in the file refuses it even though a
    // tag precedes it.
    EXPECT_EQ(attach(file(QStringLiteral("nul.lrc"), QByteArray("[00:01.00]\0x", 12))), notAttached);
    // Every refusal above leaves the old line in place.
    EXPECT_EQ(song->lyrics(), oneLine(9.0, "old"));
    EXPECT_FALSE(store().hasChanges());

    const QString pipe = m_files.filePath(QStringLiteral("pipe.lrc"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    EXPECT_EQ(attach(pipe), notAttached); // returns rather than waiting for a writer
    // A directory path is refused as well.
    EXPECT_EQ(attach(m_files.path()), notAttached);

    // The file lists 4.0 before 2.0, and the attached lines come back sorted by time, 2.0 first.
    EXPECT_EQ(attach(file(QStringLiteral("good.lrc"), "[00:04.00]b\n[00:02.00]a")),
              LyricsAttachment::attached);
    EXPECT_EQ(song->lyrics(), (LyricLines{{2.0, QStringLiteral("a")}, {4.0, QStringLiteral("b")}}));
    // A successful attach also leaves nothing pending in the store.
    EXPECT_FALSE(store().hasChanges());
}

TEST_F(SongImporterTest, LyricsAreReadAwayFromTheMainThread) {
    Song* song = store().insert(std::make_unique<Song>(Song::Fields{.title = QStringLiteral("t")}));
    // The task is held rather than awaited, so its readiness can be checked before any event loop
    // runs.
    auto attaching = attachLyrics(file(QStringLiteral("good.lrc"), "[00:01.00]a"), *song, store());
    // The main thread's event loop runs while the file is read and parsed.
    EXPECT_FALSE(attaching.isReady());
    EXPECT_EQ(QCoro::waitFor(std::move(attaching)), LyricsAttachment::attached);
    EXPECT_EQ(song->lyrics(), oneLine(1.0, "a"));
}

TEST_F(SongImporterTest, LyricsTooLargeForASongAreReportedAsUnreadable) {
    // About 15 MB of empty time tags on one line: under the byte limit, far over the line limit.
    const QByteArray emptyTags = QByteArray("[0:0]").repeated(3'100'000);
    // One byte past maximumLyricsFileBytes of spaces, with a valid timed line put in front, so
    // only the size can refuse it.
    QByteArray overByteLimit(maximumLyricsFileBytes + 1, ' ');
    overByteLimit.prepend("[00:01.00]a\n");
    // Each case must leave the paired lyrics out while the audio still imports. The cases are one
    // line past LyricsBounds' lines, 3,100,000 five-byte tags (15.5 MB), 5000 ten-byte tags
    // sharing 300 bytes (about 50 KB kept as 1.5 MB), two tags sharing 600 KB (1.2 MB kept), and a
    // file past the byte limit.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"one line too many", timedLines(LyricsService::LyricsBounds{}.lines + 1)},
        {"millions of empty tags", emptyTags},
        {"5,000 tags sharing 300 bytes of words", tagsSharingWords(5000, 300)},
        {"two tags sharing 600 KB of words", tagsSharingWords(2, 600 * 1024)},
        {"over the byte limit", overByteLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and picks both files, so earlier cases and the fixture's
        // pick folder cannot interfere.
        QTemporaryDir folder;
        const QString audioPath = folder.filePath(QStringLiteral("big.mp3"));
        ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("tone-id3.mp3")), audioPath));
        QFile lyrics(folder.filePath(QStringLiteral("big.lrc")));
        ASSERT_TRUE(lyrics.open(QIODevice::WriteOnly));
        lyrics.write(c.bytes);
        lyrics.close();

        const ImportResult result = import({audioPath, lyrics.fileName()});
        ASSERT_EQ(result.importedSongs.size(), 1u);
        EXPECT_TRUE(result.importedSongs.front()->lyrics().empty());
        // Oversized lyrics are reported through unreadable by file name, never through
        // noTimedLines.
        EXPECT_EQ(result.unreadable, QStringList{QStringLiteral("big.lrc")});
        EXPECT_TRUE(result.noTimedLines.isEmpty());
    }
}

TEST_F(SongImporterTest, LyricsUpToTheLineLimitAreKept) {
    const ImportResult result =
        import({audio(QStringLiteral("full.mp3")),
                file(QStringLiteral("full.lrc"), timedLines(LyricsService::LyricsBounds{}.lines))});
    ASSERT_EQ(result.importedSongs.size(), 1u);
    // Exactly LyricsBounds' lines lines are kept, one fewer than the refused case above.
    EXPECT_EQ(result.importedSongs.front()->lyrics().size(), LyricsService::LyricsBounds{}.lines);
    EXPECT_TRUE(result.unreadable.isEmpty() && result.noTimedLines.isEmpty());
}

TEST_F(SongImporterTest, LyricsTooLargeToKeepAreRefusedWhereverTheyComeFrom) {
    // 5,000 tags on one line sharing 1 KB of words: a 51 KB file that would keep 5 MB of words.
    const QByteArray manyTags = tagsSharingWords(5000, 1024);
    // Saved with an old line, so each refusal can be seen to leave it alone.
    Song* song = store().insert(std::make_unique<Song>(Song::Fields{
        .title = QStringLiteral("t"), .lyrics = oneLine(9.0, "old"), .sourceKind = SourceKind::imported}));
    store().save();

    // attachLyrics returns tooLarge, which is distinct from notAttached, both for the many-tag
    // file and for one line past the bound.
    EXPECT_EQ(QCoro::waitFor(attachLyrics(file(QStringLiteral("picked.lrc"), manyTags), *song, store())),
              LyricsAttachment::tooLarge);
    EXPECT_EQ(QCoro::waitFor(attachLyrics(
                  file(QStringLiteral("long.lrc"), timedLines(LyricsService::LyricsBounds{}.lines + 1)),
                  *song, store())),
              LyricsAttachment::tooLarge);
    EXPECT_EQ(song->lyrics(), oneLine(9.0, "old"));

    // A sibling file too large to keep leaves the song without lyrics, reported nowhere.
    file(QStringLiteral("sibling.lrc"), manyTags);
    const ImportResult result = import({audio(QStringLiteral("sibling.mp3"))});
    ASSERT_EQ(result.importedSongs.size(), 1u);
    EXPECT_TRUE(result.importedSongs.front()->lyrics().empty());
    EXPECT_TRUE(result.unreadable.isEmpty() && result.noTimedLines.isEmpty());
    // The imported song is saved and the refused sibling leaves nothing pending.
    EXPECT_FALSE(store().hasChanges());
}

TEST_F(SongImporterTest, FiftyGigabytesOfZerosUnderEveryAudioNameGiveTheDefaults) {
    // Sparse files, taking no disk space, each read at the same time as the others. Zeros are
    // silence to the raw formats, which may then tell a length; they tell nothing else.
    QStringList extensions;
    // Keeps only plain *.ext patterns from the first audio type, skipping any with a second
    // wildcard or a bracket set, so mid(2) yields a bare extension such as mp3.
    for (const QString& pattern : audioTypes().front().patterns) {
        if (pattern.startsWith(u"*.") && pattern.indexOf(u'*', 1) < 0 && !pattern.contains(u'[')) {
            extensions.append(pattern.mid(2));
        }
    }
    ASSERT_TRUE(extensions.contains(QStringLiteral("mp3")) && extensions.contains(QStringLiteral("wav")));
    std::vector<std::future<AudioFileMetadata>> readings;
    for (const QString& extension : extensions) {
        QFile zeros(m_files.filePath(QStringLiteral("zeros.") + extension));
        // 50LL << 30 is 50 × 2^30 bytes; resize extends the file without writing data, so a file
        // system that supports sparse files allocates no blocks.
        ASSERT_TRUE(zeros.open(QIODevice::WriteOnly) && zeros.resize(50LL << 30));
        // launch::async starts each read on its own thread at once, so all the files are read
        // concurrently.
        readings.push_back(std::async(std::launch::async, media::readMetadataNow, zeros.fileName()));
    }
    for (std::size_t i = 0; i < readings.size(); ++i) {
        // get waits for each reading in launch order; readings and extensions share indices.
        const AudioFileMetadata metadata = readings[i].get();
        const std::string name = extensions[static_cast<qsizetype>(i)].toStdString();
        // Whatever the raw formats report about length, title, artist and genres must fall back to
        // the base name, Local file and none.
        EXPECT_EQ(metadata.title, QStringLiteral("zeros")) << name;
        EXPECT_EQ(metadata.artist, QStringLiteral("Local file")) << name;
        EXPECT_TRUE(metadata.genres.isEmpty()) << name;
    }
}

TEST(GenreClassificationTest, TheFirstMatchingEntryWins) {
    const struct {
        QStringList names;
        MoodGenre mood;
        DisplayGenre display;
    } cases[] = {
        {{QStringLiteral("Hip-Hop/Rap")}, MoodGenre::popEnergetic, DisplayGenre::hipHop},
        {{QStringLiteral("Blues")}, MoodGenre::balladSad, DisplayGenre::jazz},
        {{QStringLiteral("Pop"), QStringLiteral("Sad")}, MoodGenre::balladSad, DisplayGenre::pop},
        {{QStringLiteral("Indie Rock")}, MoodGenre::popEnergetic, DisplayGenre::rock},
        {{QStringLiteral("Country")}, MoodGenre::chill, DisplayGenre::country},
        {{QStringLiteral("Soundtrack")}, MoodGenre::chill, DisplayGenre::other},
        {{QStringLiteral("Demo")}, MoodGenre::balladSad, DisplayGenre::other},
        {{}, MoodGenre::chill, DisplayGenre::other},
        {{QStringLiteral("Hip"), QStringLiteral("Hop")}, MoodGenre::popEnergetic, DisplayGenre::hipHop},
        {{QStringLiteral("TRAP")}, MoodGenre::popEnergetic, DisplayGenre::hipHop},
        {{QStringLiteral("R&B/Soul")}, MoodGenre::chill, DisplayGenre::pop},
        {{QStringLiteral("Dance")}, MoodGenre::upliftingJoy, DisplayGenre::pop},
        {{QStringLiteral("Opera")}, MoodGenre::chill, DisplayGenre::classical},
    };
    for (const auto& c : cases) {
        // classifyGenre takes a keyword table and a fallback. Hip with Hop together gives hipHop,
        // case is ignored (TRAP), and an empty list gives the fallback. Pop with Sad yields
        // balladSad for mood but pop for display.
        EXPECT_EQ(classifyGenre(c.names, moodKeywords(), MoodGenre::chill), c.mood)
            << c.names.join(u',').toStdString();
        EXPECT_EQ(classifyGenre(c.names, displayGenreKeywords(), DisplayGenre::other), c.display)
            << c.names.join(u',').toStdString();
    }
}

TEST(ImportableTypesTest, AudioTypesThenTheLyricsType) {
    QStringList names;
    for (const ContentType& type : importableTypes()) {
        names << type.name;
    }
    // Audio types come first and the lyrics type last; the first audio type, named audio, covers
    // mp3 among its patterns, and the third, mpeg4Audio, covers m4a.
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("audio"), QStringLiteral("mp3"), QStringLiteral("mpeg4Audio"),
                           QStringLiteral("wav"), QStringLiteral("aiff"), QStringLiteral("lrc")}));
    EXPECT_TRUE(audioTypes().front().patterns.contains(QStringLiteral("*.mp3")));
    EXPECT_TRUE(audioTypes()[2].patterns.contains(QStringLiteral("*.m4a")));
    EXPECT_EQ(lrcType().patterns, QStringList{QStringLiteral("*.lrc")});
}
