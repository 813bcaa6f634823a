#include "EndToEndTest.h"
#include "app/ContentView.h"
#include "engine/VocalyteEngine.h"
#include "library/SongStore.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/home/HomeView.h"

#include <QApplication>
#include <QPointer>

using namespace vocalyte;
using namespace vocalyte::e2e;
using Screen = BattleController::Screen;

namespace {

/// The game windows on screen other than `known`.
std::vector<GameWindow*> otherWindows(const std::vector<GameWindow*>& known) {
    std::vector<GameWindow*> others;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<GameWindow*>(widget);
        if (window && window->isVisible() && std::find(known.begin(), known.end(), window) == known.end()) {
            others.push_back(window);
        }
    }
    return others;
}

/// New Window, by its key, in `window`; the window it opened, or null.
GameWindow* openAnotherWindow(GameWindow& window) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 10000)) {
        return nullptr;
    }
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    GameWindow* opened = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                const auto others = otherWindows({&window});
                opened = others.empty() ? nullptr : others.front();
                return opened != nullptr;
            },
            10000)) {
        return nullptr;
    }
    return QTest::qWaitForWindowExposed(opened, 10000) ? opened : nullptr;
}

} // namespace

// A second window is a second battle over the same store and sounds: it comes up on its home screen
// with the music playing on, the first window's game goes on undisturbed, and closing a window in the
// middle of a sung turn silences that turn's track and leaves the other window playing, as closing one
// while the music plays leaves the music playing. A song imported in one window's picker shows in the
// picker open in another.
TEST_F(EndToEndTest, ASecondWindowIsAnIndependentBattleOverTheSameSongsAndSounds) {
    GameWindow* first = openWindow(QStringLiteral("window shown"));
    ASSERT_NE(first, nullptr);
    BattleDriver firstDriver(*first, *microphone, observe(*first));
    ASSERT_TRUE(firstDriver.waitForScreen(Screen::home));
    const auto songsBefore = program->app().songs().fetchAll();
    ASSERT_TRUE(songsBefore.has_value());

    QPointer<GameWindow> second = openAnotherWindow(*first);
    ASSERT_NE(second, nullptr) << "New Window opened nothing";
    const double secondShown = recorder->seconds();
    shots->take(*second, QStringLiteral("second-window"));
    BattleDriver secondDriver(*second, *microphone, observe(*second));
    ASSERT_TRUE(secondDriver.waitForScreen(Screen::home));
    EXPECT_NE(&second->contentView().battle(), &first->contentView().battle());
    // Its catalogue sync found every bundled song already stored.
    const auto songsAfter = program->app().songs().fetchAll();
    ASSERT_TRUE(songsAfter.has_value());
    EXPECT_EQ(songsAfter->size(), songsBefore->size());

    // The music played on through the new window's first display, not started over.
    const double firstShown = mark(QStringLiteral("window shown"));
    const auto musicOn = heard(printOf(QStringLiteral("sounds/BGM.mp3")), secondShown + 0.5, 1.0,
                               secondShown + 0.5 - firstShown);
    std::cout << "second window opened: background music " << musicOn << std::endl;
    EXPECT_GT(musicOn.similarity, soundPresent);

    // The first window's battle goes on to a sung turn while the second stays home.
    firstDriver.startBattle({QStringLiteral("Ada"), QStringLiteral("Grace")}, 1);
    firstDriver.startTurn(QStringLiteral("Island Dance"));
    ASSERT_FALSE(firstDriver.failed()) << firstDriver.failure().toStdString();
    EXPECT_EQ(second->contentView().battle().screen(), Screen::home);
    QTest::qWait(1500);

    first->close();
    const double closed = recorder->seconds();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first == nullptr || !first->isVisible(); }, 5000));
    ASSERT_FALSE(second.isNull());
    const auto trackAfterClose =
        heard(printOf(QStringLiteral("songs/IslandDance.m4a")), closed + 1.0, 2.0, -1.0);
    std::cout << "first window closed while singing: backing track " << trackAfterClose << std::endl;
    EXPECT_LT(trackAfterClose.similarity, soundAbsent) << "the closed window's turn plays on";

    // The second window still plays: PLAY takes it on, and its screen change brings the music back.
    auto* home = qobject_cast<HomeView*>(second->contentView().currentScreen());
    ASSERT_NE(home, nullptr);
    QTest::mouseClick(&home->playButton(), Qt::LeftButton, {},
                      home->playButton().buttonRect().center().toPoint());
    ASSERT_TRUE(secondDriver.waitForScreen(Screen::setup));
    const double setupShown = recorder->seconds();
    shots->take(*second, QStringLiteral("second-window-setup"));
    const auto musicBack = heard(printOf(QStringLiteral("sounds/BGM.mp3")), setupShown + 0.5, 1.5, -1.0);
    std::cout << "second window on: background music " << musicBack << std::endl;
    EXPECT_GT(musicBack.similarity, soundPresent);

    // Closing a window while the music plays leaves it playing on for the window that stays.
    QPointer<GameWindow> third = openAnotherWindow(*second);
    ASSERT_NE(third, nullptr);
    second->close();
    const double secondClosed = recorder->seconds();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second == nullptr || !second->isVisible(); }, 5000));
    const auto musicPlaysOn = heard(printOf(QStringLiteral("sounds/BGM.mp3")), secondClosed + 0.5, 1.0,
                                    secondClosed + 0.5 - setupShown + musicBack.offset - 0.5);
    std::cout << "second window closed: background music " << musicPlaysOn << std::endl;
    EXPECT_GT(musicPlaysOn.similarity, soundPresent);
    EXPECT_EQ(third->contentView().battle().screen(), Screen::home);

    // A song imported in one window's picker is listed at once by the picker open in another.
    QPointer<GameWindow> fourth = openAnotherWindow(*third);
    ASSERT_NE(fourth, nullptr);
    BattleDriver fourthDriver(*fourth, *microphone, observe(*fourth));
    fourthDriver.startBattle({QStringLiteral("Lin"), QStringLiteral("Mae")}, 1);
    fourthDriver.openSongPicker();
    ASSERT_FALSE(fourthDriver.failed()) << fourthDriver.failure().toStdString();
    BattleDriver thirdDriver(*third, *microphone, observe(*third));
    thirdDriver.startBattle({QStringLiteral("Kai"), QStringLiteral("Noor")}, 1);
    thirdDriver.openSongPicker();
    thirdDriver.importSong(QStringLiteral(VOCALYTE_TEST_FIXTURES_DIR "/library/tone-id3.mp3"));
    EXPECT_TRUE(thirdDriver.yourSongs().contains(QStringLiteral("Mp3 Title")));
    ASSERT_FALSE(thirdDriver.failed()) << thirdDriver.failure().toStdString();
    EXPECT_TRUE(fourthDriver.yourSongs().contains(QStringLiteral("Mp3 Title")));
    EXPECT_FALSE(fourthDriver.failed()) << fourthDriver.failure().toStdString();
}
