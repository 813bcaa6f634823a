// Changes of screen in a game window's root view at 1280 × 800 off screen, the way the game moves on: from
// the press on the old screen until the old screen is gone and the new one is built, laid out and painted
// for the first time. Real time; the program's own sounds play into a simulated device.

#include "app/ContentView.h"
#include "audio/SoundManager.h"
#include "game/Avatar.h"
#include "library/SongStore.h"
#include "platform/audio/AudioEngine.h"
#include "platform/music/CatalogueConsent.h"
#include "support/ProgramResources.h"
#include "support/SimulatedAudioDevice.h"
#include "support/TestEngineServices.h"
#include "support/TestSongPickServices.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"
#include "ui/screens/avatars/AvatarPickView.h"
#include "ui/screens/home/HomeView.h"
#include "ui/screens/result/ResultView.h"
#include "ui/screens/roundintro/RoundIntroView.h"
#include "ui/screens/setup/BattleSetupView.h"
#include "ui/screens/turnorder/TurnOrderView.h"
#include "ui/screens/winners/WinnersView.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

using namespace vocalyte;
using Screen = BattleController::Screen;

namespace {

/// Notes the first paint of any widget inside `screen`.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* screen)
        : m_screen(screen) {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted) {
            auto* widget = qobject_cast<QWidget*>(watched);
            m_painted = widget != nullptr && (widget == m_screen || m_screen->isAncestorOf(widget));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_screen;
    bool m_painted = false;
};

/// A shown root view over a store of the bundled songs, as a game window holds it.
struct RootView {
    RootView() {
        QString error;
        songStore = SongStore::open(folder.filePath(QStringLiteral("songs.sqlite")), &error);
        if (!songStore) {
            qFatal("%s", qPrintable(error));
        }
        engineServices.camera.access =
            std::make_shared<camera::TestCameraAccess>(camera::AuthorizationStatus::denied);
        view = std::make_unique<ContentView>(*songStore, sounds, engineServices.http, clock, cache,
                                             engineServices.make(), songPickServices());
        view->resize(1280, 800);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get())) {
            qFatal("the root view was not shown");
        }
    }

    BattleController& battle() { return view->battle(); }

    /// The shown screen as a `T`, or the `T` inside it when the screen wraps one.
    template <typename T>
    T& screenAs() {
        QWidget* screen = view->currentScreen();
        auto* shown = qobject_cast<T*>(screen);
        if (!shown) {
            shown = screen->findChild<T*>();
        }
        if (!shown) {
            qFatal("the screen is not the one expected");
        }
        return *shown;
    }

    /// Lets the old screen go and the window lay out and paint what changed.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
    }

    /// Fresh singers with names and avatars, on the avatar pick.
    void prepareSingers(qint64 count, qint64 rounds) {
        battle().setPlayerCount(count);
        battle().setRoundCount(rounds);
        battle().preparePlayers();
        for (qint64 i = 0; i < count; ++i) {
            battle().setName(QStringLiteral("Singer %1").arg(i + 1), i);
            battle().setAvatar(Avatar::all()[static_cast<size_t>(i)], i);
        }
    }

    SongPickServices songPickServices() {
        return testsupport::refusedCatalogueSongPickServices(engineServices,
                                                             folder.filePath(QStringLiteral("settings.ini")));
    }

    QTemporaryDir folder;
    SoundManager sounds{std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>()),
                        testsupport::programResources()};
    testsupport::TestEngineServices engineServices;
    SteadyAnimationClock clock;
    RenderCache cache;
    std::unique_ptr<SongStore> songStore;
    std::unique_ptr<ContentView> view;
};

RootView& rootView() {
    static RootView shared;
    return shared;
}

/// A change of screen: `arrive` brings the game to the old screen (not timed), `leave` is the press that
/// moves it on.
struct Change {
    std::function<void(RootView&)> arrive;
    std::function<void(RootView&)> leave;
};

void changeScreen(benchmark::State& state, const Change& change) {
    RootView& root = rootView();
    for (auto _ : state) {
        state.PauseTiming();
        change.arrive(root);
        RootView::settle();
        const QPointer<QWidget> old = root.view->currentScreen();
        state.ResumeTiming();

        change.leave(root);
        FirstPaint paint(root.view->currentScreen());
        RootView::settle();

        state.PauseTiming();
        if (old || !paint.painted()) {
            state.SkipWithError("the old screen stayed or the new one was not painted");
            break;
        }
        state.ResumeTiming();
    }
}

// A battle of two singers and one round, on the turn result of the first or the last turn.
void arriveAtResult(RootView& root, bool lastTurn) {
    root.prepareSingers(2, 1);
    root.battle().startBattle();
    root.battle().finishTurn({70, 60, 80});
    if (lastTurn) {
        root.battle().advanceTurn();
        root.battle().finishTurn({80, 70, 90});
    }
}

const bool registered = [] {
    const std::vector<std::pair<const char*, Change>> changes = {
        {"homeToSetup",
         {[](RootView& root) { root.battle().exitToHome(); },
          [](RootView& root) { root.screenAs<HomeView>().play(); }}},
        {"setupToAvatars",
         {[](RootView& root) {
              root.battle().setPlayerCount(3);
              root.battle().setScreen(Screen::setup);
          },
          [](RootView& root) { root.screenAs<BattleSetupView>().next(); }}},
        {"avatarsToTurnOrder",
         {[](RootView& root) { root.prepareSingers(5, 1); },
          [](RootView& root) { root.screenAs<AvatarPickView>().startBattle(); }}},
        {"turnOrderToRoundIntro",
         {[](RootView& root) {
              root.prepareSingers(5, 1);
              root.battle().setScreen(Screen::order);
          },
          [](RootView& root) { root.screenAs<TurnOrderView>().startBattle(); }}},
        {"roundIntroToSongPick",
         {[](RootView& root) {
              root.prepareSingers(3, 1);
              root.battle().startBattle();
          },
          [](RootView& root) { root.screenAs<RoundIntroView>().pickSong(); }}},
        {"resultToNextTurn",
         {[](RootView& root) { arriveAtResult(root, false); },
          [](RootView& root) { root.screenAs<ResultView>().advanceOnTap(); }}},
        {"resultToWinners",
         {[](RootView& root) { arriveAtResult(root, true); },
          [](RootView& root) { root.screenAs<ResultView>().advanceOnTap(); }}},
        {"winnersToHome",
         {[](RootView& root) {
              arriveAtResult(root, true);
              root.battle().advanceTurn();
          },
          [](RootView& root) { root.screenAs<WinnersView>().backToHome(); }}},
    };
    for (const auto& [name, change] : changes) {
        benchmark::RegisterBenchmark(name, [change](benchmark::State& state) { changeScreen(state, change); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(20)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    return true;
}();

} // namespace
