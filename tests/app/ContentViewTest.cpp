/*
 * Drives the root `ContentView` through its screens with simulated mouse input. It runs over a
 * song store in a temporary folder, a denied camera, a simulated audio device and a refused
 * catalogue. `SetUp` opens the store, then builds and shows the view. The helpers find the shown
 * screen's widget, click buttons and pick songs, and each test checks the `BattleController`'s
 * screen and state after its steps. The tests cover syncing the six bundled songs, a full
 * two-singer battle, cancelling a turn, performing without a song, and the fallback singer name.
 */
#include "app/ContentView.h"

#include "audio/SoundManager.h"
#include "library/Song.h"
#include "library/SongStore.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/Resources.h"
#include "platform/music/CatalogueConsent.h"
#include "support/SimulatedAudioDevice.h"
#include "support/TestEngineServices.h"
#include "support/TestSongPickServices.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/avatars/AvatarPickView.h"
#include "ui/screens/home/HomeView.h"
#include "ui/screens/lobby/BattleLobbyControl.h"
#include "ui/screens/performance/CapsuleButton.h"
#include "ui/screens/performance/HeaderCards.h"
#include "ui/screens/performance/PerformanceStage.h"
#include "ui/screens/performance/PerformanceView.h"
#include "ui/screens/performance/PreparingCard.h"
#include "ui/screens/result/ResultView.h"
#include "ui/screens/roundintro/RoundIntroView.h"
#include "ui/screens/setup/BattleSetupView.h"
#include "ui/screens/songpick/DiscoverPane.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickContent.h"
#include "ui/screens/songpick/SongPickView.h"
#include "ui/screens/songpick/TopSongTile.h"
#include "ui/screens/turnorder/TurnOrderView.h"
#include "ui/screens/winners/WinnersView.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vocalyte;
using Screen = BattleController::Screen;

namespace {

/// A root view over a store in a temporary folder, with sounds that are never found.
class ContentViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        // The store must open before the view is built, because the view takes it by reference. A
        // failure stops `SetUp` and prints the store's error text.
        songStore = SongStore::open(folder.filePath(QStringLiteral("songs.sqlite")), &error);
        ASSERT_TRUE(songStore) << error.toStdString();
        // The camera status is set before `engineServices.make()` is called below, since that call
        // builds the services handed to the view.
        engineServices.camera.access =
            std::make_shared<camera::TestCameraAccess>(camera::AuthorizationStatus::denied);
        view = std::make_unique<ContentView>(*songStore, sounds, engineServices.http, clock, cache,
                                             engineServices.make(), songPickServices());
        view->resize(1280, 800);
        view->show();
        // Waits until the window is exposed, so later clicks land on a drawn window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    BattleController& battle() { return view->battle(); }

    SongPickServices songPickServices() {
        return testsupport::refusedCatalogueSongPickServices(engineServices,
                                                             folder.filePath(QStringLiteral("settings.ini")));
    }

    // Uses `EXPECT` rather than `ASSERT`, because gtest's fatal assertions can only be used in
    // functions returning void.
    DiscoverPane& discoverPane() {
        auto* picker = screenAs<SongPickView>();
        EXPECT_NE(picker, nullptr);
        auto* discover = picker->content().paneAs<DiscoverPane>();
        EXPECT_NE(discover, nullptr);
        return *discover;
    }

    /// Picks the song on the first row of the picker's song list with a click; returns it.
    Song* pickFirstRow() {
        SongListView& list = discoverPane().songList();
        EXPECT_GT(list.count(), 0);
        Song* song = list.songs().front();
        // Clicks the centre of row 0. Processing events afterwards lets the pick reach the
        // controller before the song is returned.
        QTest::mouseClick(&list, Qt::LeftButton, {}, list.rowRect(0).center());
        QCoreApplication::processEvents();
        return song;
    }

    static void click(QWidget& button) {
        // The click is only meaningful on a shown widget, so a hidden button fails the test here
        // rather than silently doing nothing.
        ASSERT_TRUE(button.isVisible());
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
        QCoreApplication::processEvents();
    }

    /// The shown screen as a `T`, or the `T` inside it when the screen wraps one.
    template <typename T>
    T* screenAs() {
        // Pending events are processed first, so a screen change queued by the last action is
        // already shown.
        QCoreApplication::processEvents();
        QWidget* screen = view->currentScreen();
        if (auto* shown = qobject_cast<T*>(screen)) {
            return shown;
        }
        // `findChild` gives null when the screen holds no `T`, so callers check the result or rely
        // on the screen being the expected one.
        return screen->findChild<T*>();
    }

    static void press(VocalytePrimaryButton& button) {
        // Clicks the centre of the button's drawn area from `buttonRect`, converted to whole
        // pixels, rather than the centre of the widget.
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.buttonRect().center().toPoint());
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so `view` goes first, before the store, sounds,
    // clock and cache it was given.
    QTemporaryDir folder;
    QTemporaryDir noSounds;
    // Resources over an empty temporary folder, so no sound resource is found.
    files::Resources emptyBundle{QStringList{noSounds.path()}};
    SoundManager sounds{std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>()),
                        emptyBundle};
    testsupport::TestEngineServices engineServices;
    SteadyAnimationClock clock;
    RenderCache cache;
    std::unique_ptr<SongStore> songStore;
    std::unique_ptr<ContentView> view;
};

} // namespace

// The first display alone has filled the store with the six bundled songs and left the home screen
// showing.
TEST_F(ContentViewTest, FirstDisplaySyncsTheBundledSongs) {
    const auto songs = songStore->fetchAll();
    ASSERT_TRUE(songs.has_value());
    EXPECT_EQ(songs->size(), 6u);
    EXPECT_EQ(battle().screen(), Screen::home);
}

// Two singers and two rounds make four turns. The first three are ended early and the last is
// played to the end of its track.
TEST_F(ContentViewTest, ATwoSingerTwoRoundBattleRunsThroughTheScreensToTheWinnersAndHome) {
    press(screenAs<HomeView>()->playButton());
    ASSERT_EQ(battle().screen(), Screen::setup);
    battle().setRoundCount(2);
    press(screenAs<BattleSetupView>()->nextButton());
    ASSERT_EQ(battle().screen(), Screen::avatars);
    for (qint64 singer = 0; singer < 2; ++singer) {
        battle().setName(QStringLiteral("Ada %1").arg(singer), singer);
        battle().setAvatar(Avatar::all()[static_cast<std::size_t>(singer)], singer);
    }
    press(screenAs<AvatarPickView>()->startButton());
    ASSERT_EQ(battle().screen(), Screen::order);
    auto* order = screenAs<TurnOrderView>();
    order->spin();
    // The spin runs as an animation, so the start button is awaited for up to 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([order] { return order->startButton().isVisible(); }, 20000));
    press(order->startButton());

    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_EQ(battle().screen(), Screen::roundIntro);
        ASSERT_NE(screenAs<BattleLobbyControl>(), nullptr);
        press(screenAs<RoundIntroView>()->pickSongButton());
        ASSERT_EQ(battle().screen(), Screen::songPick);
        // The picker has its own way to the lobby, so the wrapper shows no button.
        ASSERT_NE(screenAs<BattleLobbyControl>(), nullptr);
        EXPECT_EQ(screenAs<BattleLobbyControl>()->lobbyButton(), nullptr);
        Song* picked = pickFirstRow();
        ASSERT_EQ(battle().screen(), Screen::performing);
        EXPECT_EQ(battle().selectedSong(), picked);
        // The engine starts performing asynchronously after the pick, so the stage is only looked
        // at once it does, within 10 seconds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return view->engine().isPerforming(); }, 10000));
        auto* singing = screenAs<PerformanceView>();
        ASSERT_NE(singing, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([singing] { return singing->stage().endEarlyButton().isVisible(); }));
        if (turn < 3) {
            click(singing->stage().endEarlyButton());
        } else {
            // The last turn is sung to the end of its track: a seek past the end leaves its last frame.
            view->engine().seek(1.0e6);
            // Moves the simulated device on by one second, so the engine plays past the seek and
            // reaches the end of the track.
            engineServices.device->advance(1.0);
            ASSERT_TRUE(QTest::qWaitFor([this] { return battle().screen() == Screen::result; }, 5000));
        }
        ASSERT_EQ(battle().screen(), Screen::result);
        // After the fourth result this tap leads to the winners screen. Before it, each tap leads
        // to the next turn's intro.
        screenAs<ResultView>()->advanceOnTap();
    }
    ASSERT_EQ(battle().screen(), Screen::winners);
    for (const Player& player : battle().players()) {
        // One score per round for each singer.
        EXPECT_EQ(player.scores.size(), 2u);
    }
    screenAs<WinnersView>()->backToHome();
    EXPECT_EQ(battle().screen(), Screen::home);
}

// Skips setup by calling the controller directly. A click on the first top song tile picks that
// song and opens the performance screen, whose change-song button must return to the picker with
// no song, no turn advance and no score.
TEST_F(ContentViewTest, CancellingATurnReturnsToTheSongPickerWithoutScoring) {
    battle().preparePlayers();
    battle().startBattle();
    battle().setScreen(Screen::songPick);
    TopSongTile* tile = discoverPane().topSongTiles().at(0);
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    ASSERT_EQ(battle().selectedSong(), tile->song());
    click(screenAs<PerformanceView>()->preparingCard().changeSongButton());
    EXPECT_EQ(battle().screen(), Screen::songPick);
    EXPECT_EQ(battle().selectedSong(), nullptr);
    EXPECT_EQ(battle().turnIndex(), 0);
    EXPECT_TRUE(battle().players()[0].scores.empty());
}

TEST_F(ContentViewTest, PerformingWithoutASongGoesBackToTheSongPicker) {
    battle().setScreen(Screen::performing);
    // `QTRY_COMPARE` polls, because the return to the picker is not immediate.
    QTRY_COMPARE(battle().screen(), Screen::songPick);
}

// With no players, the preparing card shows no singer chip and the stage names the singer
// "Singer". A player whose name is only spaces gets the chip text "SINGER".
TEST_F(ContentViewTest, TheSingerIsNamedSingerWhenBlankAndEmptyWithoutAPlayer) {
    const auto song = songStore->fetchAll();
    battle().setSelectedSong(song->front());
    battle().setScreen(Screen::performing);
    EXPECT_FALSE(screenAs<PerformanceView>()->preparingCard().showsSingerChip());
    EXPECT_EQ(screenAs<PerformanceView>()->stage().singerCard().shownName(), QStringLiteral("Singer"));

    battle().preparePlayers();
    battle().setName(QStringLiteral("   "), 0);
    battle().startBattle();
    battle().setSelectedSong(song->front());
    battle().setScreen(Screen::performing);
    EXPECT_EQ(screenAs<PerformanceView>()->preparingCard().singerChipText(), QStringLiteral("SINGER"));
}
