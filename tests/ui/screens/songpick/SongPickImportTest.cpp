/*
 * Tests adding songs and lyrics through the song picker's model, with the scripted file picker
 * answering each request. Cases cover the shape of the request, partly failed imports and their
 * alert, lyrics-only picks, untimed lyrics, the busy state during an import, picker errors, and
 * attaching an .lrc through a row's lyrics button. Picked files live in a temporary folder: audio
 * is copied from a real fixture, text is written from given bytes, and missing names are never
 * created. Imports finish later, so tests wait on isImporting or on an error appearing.
 */
#include "SongPickRig.h"
#include "ui/screens/songpick/AddSongButton.h"
#include "ui/screens/songpick/ImportAlert.h"
#include "ui/screens/songpick/LibraryPane.h"
#include "ui/screens/songpick/SidebarTabButton.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickContent.h"
#include "ui/screens/songpick/SongPickSidebar.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

using namespace vocalyte;
using namespace vocalyte::songpick_fixtures;

namespace {

// Two timed lines, so a song that gets these lyrics has exactly two.
const QByteArray timedLyrics = "[00:01.00]First line\n[00:02.50]Second line\n";
const QByteArray untimedLyrics = "Just words\nwithout any time tags\n";

QString fixture(const QString& name) {
    // The fixtures folder is a string literal joined to the one written here at compile time.
    return QStringLiteral(VOCALYTE_TEST_FIXTURES_DIR "/library/") + name;
}

class SongPickImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_rig.startBattle();
        m_rig.open();
    }

    SongPickView& view() { return m_rig.view(); }

    // A picked audio file: a copy of a real fixture.
    QString audio(const QString& name) {
        const QString path = m_files.filePath(name);
        // QFile::copy fails when the target already exists, so each name can be used only once per
        // test.
        EXPECT_TRUE(QFile::copy(fixture(QStringLiteral("tone-id3.mp3")), path));
        return path;
    }
    QString text(const QString& name, const QByteArray& bytes) {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file closes when `file` goes out of scope, so the bytes are on disk before the path
        // is picked.
        file.write(bytes);
        return path;
    }
    QString missing(const QString& name) const { return m_files.filePath(name); }

    // Adds songs through the picker and waits for the import to end.
    void addSongs(const QStringList& paths) {
        // addSong opens the picker and choose answers it; the wait gives up after 10 seconds.
        view().model().addSong();
        m_rig.files.choose(paths);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view().model().isImporting(); }, 10000));
    }

    std::vector<Song*> library() { return view().model().songs(); }

    PickerRig m_rig;
    QTemporaryDir m_files;
};

} // namespace

TEST_F(SongPickImportTest, AddSongAsksForSeveralAudioAndLyricsFiles) {
    view().model().addSong();
    EXPECT_TRUE(view().model().showingFilePicker());
    ASSERT_EQ(m_rig.files.requests.size(), 1u);
    const FilePickRequest& request = m_rig.files.requests.front();
    EXPECT_TRUE(request.allowsMultipleSelection);
    ASSERT_EQ(request.types.size(), SongImporter::importableTypes().size());
    EXPECT_EQ(request.types.back().patterns, SongImporter::lrcType().patterns);
    m_rig.files.choose({});
    EXPECT_FALSE(view().model().showingFilePicker());
    EXPECT_FALSE(view().model().isImporting());
    EXPECT_FALSE(view().model().importError());
}

TEST_F(SongPickImportTest, APartlyFailedImportKeepsWhatWorkedAndSaysWhatDidNot) {
    // a.mp3 imports. b.mp3 does not exist. c.lrc matches no audio name. The two failures are
    // joined by a blank line below.
    addSongs({audio(QStringLiteral("a.mp3")), missing(QStringLiteral("b.mp3")),
              text(QStringLiteral("c.lrc"), timedLyrics)});

    ASSERT_EQ(library().size(), 1u);
    EXPECT_EQ(library().front()->audioFileName(), u"a");
    // Adding at least one song moves the screen to Your Songs.
    EXPECT_EQ(view().model().activeTab(), SongPickTab::yourSongs);
    const QString expected =
        QStringLiteral("Couldn't read b.mp3. Try an .mp3, .m4a, or .wav.\n\n"
                       "c.lrc didn't match any audio file. Give the .lrc the same name as the song file.");
    EXPECT_EQ(view().model().importError(), expected);
    ImportAlert* alert = view().importAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->windowTitle(), u"Couldn't add everything");
    EXPECT_EQ(alert->text(), u"Couldn't add everything");
    EXPECT_EQ(alert->message(), expected);
    EXPECT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->okButton()->text(), u"OK");
    // Shown verbatim, never read as markup.
    const QList<QLabel*> labels = alert->findChildren<QLabel*>();
    const auto messageLabel =
        std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == expected; });
    ASSERT_NE(messageLabel, labels.end());
    EXPECT_EQ((*messageLabel)->textFormat(), Qt::PlainText);

    // OK clears the error at once, but the alert goes away only later, hence the wait.
    QTest::mouseClick(alert->okButton(), Qt::LeftButton);
    EXPECT_FALSE(view().model().importError());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view().importAlert() == nullptr; }, 10000));
}

TEST_F(SongPickImportTest, OnlyLyricsFilesImportNothingAndSayWhatToPick) {
    addSongs({text(QStringLiteral("x.lrc"), timedLyrics), text(QStringLiteral("y.lrc"), timedLyrics)});
    EXPECT_TRUE(library().empty());
    // With nothing imported, the tab stays on Discover.
    EXPECT_EQ(view().model().activeTab(), SongPickTab::discover);
    EXPECT_EQ(view().model().importError(),
              u"Pick a song's audio file too. To add lyrics to a song you already have, use the "
              u"lyrics button on its row in Your Songs.");
}

TEST_F(SongPickImportTest, AMatchedLyricsFileWithoutTimesIsSkippedWithAMessage) {
    // x.lrc matches x.mp3 by name but has no time tags, so the song is added without lyrics.
    addSongs({audio(QStringLiteral("x.mp3")), text(QStringLiteral("x.lrc"), untimedLyrics)});
    ASSERT_EQ(library().size(), 1u);
    EXPECT_TRUE(library().front()->lyrics().empty());
    EXPECT_EQ(view().model().importError(),
              u"x.lrc has no timed lines, so it was skipped. Lyrics need [mm:ss.xx] timestamps.");
    EXPECT_EQ(view().model().activeTab(), SongPickTab::yourSongs);
}

TEST_F(SongPickImportTest, AnImportThatWorksShowsNoAlertAndClearsAnEarlierOne) {
    addSongs({missing(QStringLiteral("gone.mp3"))});
    ASSERT_TRUE(view().model().importError());
    ASSERT_NE(view().importAlert(), nullptr);

    // Song.mp3 and song.LRC match despite different case, and the two timed lines attach to the
    // song.
    addSongs({audio(QStringLiteral("Song.mp3")), text(QStringLiteral("song.LRC"), timedLyrics)});
    EXPECT_FALSE(view().model().importError());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view().importAlert() == nullptr; }, 10000));
    ASSERT_EQ(library().size(), 1u);
    EXPECT_EQ(library().front()->lyrics().size(), 2u);
    // The new song is in Your Songs, where the screen has gone.
    auto* yours = view().content().paneAs<LibraryPane>();
    ASSERT_NE(yours, nullptr);
    EXPECT_EQ(yours->songList().songs(), library());
}

TEST_F(SongPickImportTest, WhileImportingAddSongIsBusyAndTheRestStaysUsable) {
    view().model().addSong();
    // No wait after choosing, so the import is still running for the checks below.
    m_rig.files.choose({audio(QStringLiteral("one.mp3")), audio(QStringLiteral("two.mp3"))});
    AddSongButton& button = view().sidebar().addSongButton();
    ASSERT_TRUE(view().model().isImporting());
    EXPECT_TRUE(button.isImporting());
    EXPECT_EQ(button.title(), u"ADDING\u2026");
    EXPECT_FALSE(button.isEnabled());
    QTest::mouseClick(&button, Qt::LeftButton);
    // Clicking the disabled button sends no second request.
    EXPECT_EQ(m_rig.files.requests.size(), 1u); // no second picker
    // The panes still work meanwhile.
    QTest::mouseClick(&view().sidebar().tabButton(SongPickTab::favorites), Qt::LeftButton);
    EXPECT_EQ(view().model().activeTab(), SongPickTab::favorites);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !view().model().isImporting(); }, 10000));
    EXPECT_EQ(button.title(), u"ADD SONG");
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(library().size(), 2u);
    // When the import ends, the screen moves to Your Songs even though Favorites was chosen
    // meanwhile.
    EXPECT_EQ(view().model().activeTab(), SongPickTab::yourSongs);
}

TEST_F(SongPickImportTest, APickerErrorShowsItsDescription) {
    view().model().addSong();
    // The picker's reason becomes the error text verbatim, and no import starts.
    m_rig.files.fail(QStringLiteral("The folder is not available."));
    EXPECT_EQ(view().model().importError(), u"The folder is not available.");
    EXPECT_FALSE(view().model().isImporting());
    EXPECT_TRUE(library().empty());
}

class SongPickLyricsTest : public SongPickImportTest {
protected:
    void SetUp() override {
        // Added and saved before the base SetUp opens the picker, so Your Songs lists this song as
        // row 0.
        m_song = m_rig.store.add(imported(QStringLiteral("Mine"), true));
        m_rig.store.save();
        SongPickImportTest::SetUp();
        view().model().selectTab(SongPickTab::yourSongs);
    }

    SongListView& list() { return view().content().paneAs<LibraryPane>()->songList(); }

    void clickLyricsButton() {
        // Row 0 is an imported song with lyrics, and the test expects its row to have a lyrics
        // button.
        const QRectF button = *list().row(0).lyricsButtonRect(list().rowRect(0));
        QTest::mouseClick(&list(), Qt::LeftButton, Qt::NoModifier, button.center().toPoint());
    }

    Song* m_song = nullptr;
};

TEST_F(SongPickLyricsTest, TheLyricsButtonAsksForOneLrcFileAndAttachesIt) {
    clickLyricsButton();
    EXPECT_EQ(view().model().lyricsTarget(), m_song);
    EXPECT_TRUE(view().model().showingFilePicker());
    ASSERT_EQ(m_rig.files.requests.size(), 1u);
    const FilePickRequest& request = m_rig.files.requests.front();
    EXPECT_FALSE(request.allowsMultipleSelection);
    ASSERT_EQ(request.types.size(), 1u);
    EXPECT_EQ(request.types.front().patterns, SongImporter::lrcType().patterns);

    // The target is cleared as soon as the answer comes, while the lyrics arrive later, hence the
    // wait.
    m_rig.files.choose({text(QStringLiteral("new.lrc"), "[00:03.00]Only line\n")});
    EXPECT_EQ(view().model().lyricsTarget(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !m_song->lyrics().empty() && m_song->lyrics().front().text == u"Only line"; }, 5000));
    EXPECT_EQ(m_song->lyrics().front().text, u"Only line");
    // Attaching lyrics leaves no unsaved changes in the store and does not leave the song-pick
    // screen.
    EXPECT_FALSE(m_rig.store.songStore().hasChanges());
    EXPECT_FALSE(view().model().importError());
    EXPECT_EQ(m_rig.battle.screen(), BattleController::Screen::songPick);
}

TEST_F(SongPickLyricsTest, LyricsWithoutTimesLeaveTheSongAsItWasAndSaySo) {
    const LyricLines before = m_song->lyrics();
    view().model().pickLyrics(m_song);
    m_rig.files.choose({text(QStringLiteral("notes.lrc"), untimedLyrics)});
    EXPECT_EQ(view().model().lyricsTarget(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().model().importError().has_value(); }, 5000));
    EXPECT_EQ(m_song->lyrics(), before);
    EXPECT_EQ(view().model().importError(),
              u"notes.lrc has no timed lines. Lyrics need [mm:ss.xx] timestamps, like an .lrc "
              u"from a lyrics editor.");
    ASSERT_NE(view().importAlert(), nullptr);
}

TEST_F(SongPickLyricsTest, LyricsTooLargeToKeepGetTheMessageAddingSongsGives) {
    const LyricLines before = m_song->lyrics();
    // 5,000 tags on one line sharing 1 KB of words: more words than a song keeps.
    const QByteArray manyTags = QByteArray("[00:01.00]").repeated(5000) + QByteArray(1024, 'w');
    view().model().pickLyrics(m_song);
    m_rig.files.choose({text(QStringLiteral("big.lrc"), manyTags)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().model().importError().has_value(); }, 5000));
    EXPECT_EQ(m_song->lyrics(), before);
    // Lyrics too large to keep get the same read-failure message that a failed audio import gives.
    EXPECT_EQ(view().model().importError(), u"Couldn't read big.lrc. Try an .mp3, .m4a, or .wav.");
}

TEST_F(SongPickLyricsTest, APickerErrorOrACancelAlsoEndTheLyricsPick) {
    view().model().pickLyrics(m_song);
    m_rig.files.fail(QStringLiteral("Access denied."));
    EXPECT_EQ(view().model().lyricsTarget(), nullptr);
    EXPECT_EQ(view().model().importError(), u"Access denied.");

    // The error is dismissed first, so the cancel below can be shown to add none.
    view().model().dismissImportError();
    view().model().pickLyrics(m_song);
    m_rig.files.choose({});
    EXPECT_EQ(view().model().lyricsTarget(), nullptr);
    EXPECT_FALSE(view().model().importError());
    // The next pick adds songs again.
    view().model().addSong();
    // After a lyrics pick ends, addSong asks for several files again.
    EXPECT_TRUE(m_rig.files.requests.back().allowsMultipleSelection);
}

TEST_F(SongPickLyricsTest, AnImportRunsOnAfterTheScreenIsLeft) {
    view().model().addSong();
    m_rig.files.choose({audio(QStringLiteral("late.mp3"))});
    ASSERT_TRUE(view().model().isImporting());
    m_rig.close();
    // The store should end with two songs: the one from SetUp and late.mp3, added after the screen
    // was closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_rig.store.songStore().fetchAll()->size() == 2u; }, 10000));
    // A short wait lets events the import left behind run before teardown.
    QTest::qWait(50);
}
