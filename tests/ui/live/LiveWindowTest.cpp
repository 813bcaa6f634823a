#include "GameStage.h"
#include "ScreenStage.h"
#include "engine/VocalyteEngine.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/FrameTicker.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/home/HomeView.h"
#include "ui/screens/lobby/BattleLobbyControl.h"
#include "ui/screens/lobby/LobbyView.h"
#include "ui/screens/performance/PerformanceStage.h"
#include "ui/screens/performance/PerformanceView.h"
#include "ui/screens/performance/PerformanceViewState.h"
#include "ui/screens/songpick/SongPickModel.h"
#include "ui/screens/songpick/SongPickView.h"
#include "ui/screens/turnorder/SlotReelView.h"
#include "ui/screens/turnorder/TurnOrderView.h"
#include "ui/screens/winners/WinnersView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

constexpr double frameSeconds = 1.0 / 60.0;
constexpr int animatedFrames = 360;
// Resampling may round a level or two differently in a strip than in the whole; a shape drawn at
// another moment differs by far more.
constexpr int tolerance = 6;

/// Where the two pictures differ by more than `tolerance` in some channel.
struct Difference {
    int pixels = 0;
    QRect bounds;
};

Difference differenceOf(const QImage& a, const QImage& b) {
    Difference difference;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = rowA[x];
            const QRgb q = rowB[x];
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))}) > tolerance) {
                ++difference.pixels;
                difference.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return difference;
}

/// Runs the event loop for `milliseconds` of wall time with the animation clock standing still.
void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QTest::qSleep(5);
    }
}

/// What the X server holds for `window` must be what painting the whole window at once draws; where it
/// is not, both pictures are kept under `name`.
void expectServerHoldsWholeRepaint(QWidget& window, const QString& name) {
    const QImage onServer =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onServer.size(), whole.size());
    const Difference difference = differenceOf(onServer, whole);
    if (difference.pixels > 0) {
        const QDir folder(QStringLiteral(VOCALYTE_LIVE_ARTEFACTS_DIR));
        folder.mkpath(QStringLiteral("."));
        onServer.save(folder.filePath(name + QStringLiteral("-server.png")));
        whole.save(folder.filePath(name + QStringLiteral("-whole.png")));
    }
    const QRect& at = difference.bounds;
    EXPECT_EQ(difference.pixels, 0) << qPrintable(name) << ": within " << at.x() << "," << at.y() << " "
                                    << at.width() << "×" << at.height() << "; pictures in "
                                    << VOCALYTE_LIVE_ARTEFACTS_DIR;
}

/// Skips without a test display.
template <typename Param>
class LiveTest : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != u"xcb") {
            GTEST_SKIP() << "no test display (scripts/test.sh starts one)";
        }
        fonts::load();
    }
};

std::string testNameOf(std::string name) {
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

using LiveWindowTest = LiveTest<const char*>;

// A screen animated in a real window, then stopped: what the X server holds for the window must be what
// painting the whole window at once draws. A piece that drew a newer moment into a tile repainted for
// another piece, and not everywhere it shows, leaves a torn picture that only the server holds.
TEST_P(LiveWindowTest, TheServerHoldsWhatAWholeRepaintDraws) {
    const QString name = QString::fromLatin1(GetParam());
    ManualAnimationClock clock(100.0);
    RenderCache cache;
    std::unique_ptr<stages::ScreenStage> stage = stages::ScreenStage::make(name, clock, cache);
    ASSERT_NE(stage, nullptr);
    QWidget& window = stage->window();
    window.resize(1280, 800);
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QElapsedTimer ready;
    ready.start();
    while (!stage->isReady() && ready.elapsed() < 60000) {
        stage->play(frameSeconds);
        QCoreApplication::processEvents();
        QTest::qSleep(2);
    }
    ASSERT_TRUE(stage->isReady());

    FrameTicker& ticker = FrameTicker::of(&window);
    for (int frame = 0; frame < animatedFrames; ++frame) {
        clock.advance(frameSeconds);
        stage->play(frameSeconds);
        ticker.tick();
        QCoreApplication::processEvents();
    }
    settle(300);

    expectServerHoldsWholeRepaint(window, name);
}

INSTANTIATE_TEST_SUITE_P(Screens, LiveWindowTest,
                         ::testing::Values("home", "setup", "avatars", "intro", "order-spin", "lobby",
                                           "result", "winners", "songpick", "singing"),
                         [](const auto& screen) { return testNameOf(screen.param); });

using Screen = BattleController::Screen;

/// An animated change a player sees: the game waits on `screen`; `start` sets the change going and
/// returns as it begins, at the clock's present time; it then runs for `duration` seconds of the clock.
struct Transition {
    const char* name;
    Screen screen;
    std::function<void(stages::GameStage&)> start;
    double duration;
};

// A change of screen is instant: what moves is the new screen coming to life, its backdrop's first
// frames and its pieces starting. These are its first moments.
constexpr double screenChange = 0.4;
// The hover spring's swing out and back, most of its settling.
constexpr double hoverSwing = 0.6;
// The game's three reels stop one after another, 0.4 s apart.
constexpr double reelsStopping = 2 * 0.4;

std::function<void(stages::GameStage&)> goTo(Screen screen) {
    return [screen](stages::GameStage& game) { game.goTo(screen); };
}

void pickTheSong(stages::GameStage& game) {
    game.screenAs<SongPickView>()->model().pick(game.song());
}

/// Picks the song and waits on the preparing card until the engine performs: the card begins to fade.
void waitForTheStage(stages::GameStage& game) {
    pickTheSong(game);
    ASSERT_TRUE(game.runUntilHolds([&game] { return game.window().engine().isPerforming(); }));
    ASSERT_EQ(game.screenAs<PerformanceView>()->preparingCover(), 1.0);
}

/// The singing screen with the preparing card gone.
void singOnStage(stages::GameStage& game) {
    waitForTheStage(game);
    game.runFor(PerformanceView::crossFadeDuration);
}

void openLobby(stages::GameStage& game) {
    game.battle().setLobbyPresented(true);
    game.runFor(BattleLobbyControl::fadeDuration);
}

const Transition transitions[] = {
    {"home-to-setup", Screen::home, goTo(Screen::setup), screenChange},
    {"setup-to-avatars", Screen::setup, goTo(Screen::avatars), screenChange},
    {"avatars-to-order", Screen::avatars, goTo(Screen::order), screenChange},
    {"order-to-intro", Screen::order, goTo(Screen::roundIntro), screenChange},
    {"intro-to-songpick", Screen::roundIntro, goTo(Screen::songPick), screenChange},
    {"songpick-to-singing", Screen::songPick, pickTheSong, screenChange},
    {"preparing-card-to-stage", Screen::songPick, waitForTheStage, PerformanceView::crossFadeDuration},
    {"singing-to-result", Screen::songPick,
     [](stages::GameStage& game) {
         singOnStage(game);
         game.screenAs<PerformanceView>()->endEarly();
     },
     screenChange},
    {"winners-entrance", Screen::result, goTo(Screen::winners), screenChange},
    {"winners-to-home", Screen::winners,
     [](stages::GameStage& game) { game.screenAs<WinnersView>()->backToHome(); }, screenChange},
    {"lobby-opens", Screen::roundIntro,
     [](stages::GameStage& game) { game.battle().setLobbyPresented(true); },
     BattleLobbyControl::fadeDuration},
    {"lobby-closes", Screen::roundIntro,
     [](stages::GameStage& game) {
         openLobby(game);
         game.battle().setLobbyPresented(false);
     },
     BattleLobbyControl::fadeDuration},
    {"exit-question", Screen::roundIntro,
     [](stages::GameStage& game) {
         openLobby(game);
         game.screenAs<LobbyView>()->setShowExitConfirm(true);
     },
     LobbyView::fadeDuration},
    {"volume-panel", Screen::songPick,
     [](stages::GameStage& game) {
         singOnStage(game);
         game.screenAs<PerformanceView>()->viewState().setShowVolumePanel(true);
     },
     performance::PerformanceStage::panelResponse},
    {"genre-cross-fade", Screen::songPick,
     [](stages::GameStage& game) {
         SongPickModel& picker = game.screenAs<SongPickView>()->model();
         picker.selectGenreTab();
         game.runFor(0.25);
         picker.openGenre(picker.genresPresent().front());
     },
     SongPickView::genreFadeDuration},
    // From the first reel's stop to the last's.
    {"reels-stopping", Screen::order,
     [](stages::GameStage& game) {
         auto* order = game.screenAs<TurnOrderView>();
         order->spin();
         game.runFor(order->reels().front()->spinDuration());
     },
     reelsStopping},
    // The first step, from 5 to 4, falls a second after the screen shows, between the half and three
    // quarters.
    {"countdown-step", Screen::result, [](stages::GameStage& game) { game.runFor(0.2); }, 1.0},
    {"hover-spring", Screen::home,
     [](stages::GameStage& game) { game.screenAs<HomeView>()->playButton().setHovered(true); }, hoverSwing},
};

// GoogleTest names a failing case by its transition.
void PrintTo(const Transition& transition, std::ostream* out) {
    *out << transition.name;
}

using LiveTransitionTest = LiveTest<Transition>;

// An animated change stopped at about a quarter, a half and three quarters of its way: what the X server
// holds for the window must be what painting the whole window at once draws. Fades, panels and new
// screens are where a piece drawn through an effect, or repainted in part, may leave stale tiles.
TEST_P(LiveTransitionTest, TheServerHoldsWhatAWholeRepaintDrawsMidway) {
    const Transition& transition = GetParam();
    ManualAnimationClock clock(100.0);
    RenderCache cache;
    stages::GameStage game(clock, cache);
    ASSERT_TRUE(game.show());
    game.goTo(transition.screen);
    game.runFor(0.25);
    transition.start(game);
    if (HasFatalFailure()) {
        return;
    }
    const double begun = clock.now();
    for (const double fraction : {0.25, 0.5, 0.75}) {
        game.runUntil(begun + fraction * transition.duration);
        // Every frame has painted and flushed already, and the server's picture comes after a round trip
        // that follows them: a short wait lets only repaints posted late through.
        settle(100);
        expectServerHoldsWholeRepaint(game.window(), QStringLiteral("%1-at-%2")
                                                         .arg(QString::fromLatin1(transition.name))
                                                         .arg(std::lround(fraction * 100)));
    }
}

INSTANTIATE_TEST_SUITE_P(Transitions, LiveTransitionTest, ::testing::ValuesIn(transitions),
                         [](const auto& transition) { return testNameOf(transition.param.name); });

} // namespace
