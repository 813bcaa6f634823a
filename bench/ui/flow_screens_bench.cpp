// Frames of the game-flow screens at 1280 × 800 off screen, each in a typical state, the clock moving on by
// one 60 Hz frame each time. Every screen has two benchmarks:
//  - <screen>/full: the whole screen rendered afresh into an image, backdrop included.
//  - <screen>/changed: the frame a window paints: the window's frame ticker (and any frame timer a widget
//    keeps of its own) moves the animations on, and the widgets repaint only where something changed. The
//    counter changed_share is the share of the window's area repainted.
// CPU time of the process.

#include "audio/SoundManager.h"
#include "game/Avatar.h"
#include "game/BattleController.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/Resources.h"
#include "support/SimulatedAudioDevice.h"
#include "ui/kit/AnimatedSurface.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/FrameTicker.h"
#include "ui/kit/RenderCache.h"
#include "ui/screens/avatars/AvatarPickView.h"
#include "ui/screens/home/HomeView.h"
#include "ui/screens/lobby/BattleLobbyControl.h"
#include "ui/screens/result/ResultView.h"
#include "ui/screens/roundintro/RoundIntroView.h"
#include "ui/screens/setup/BattleSetupView.h"
#include "ui/screens/turnorder/TurnOrderView.h"
#include "ui/screens/winners/WinnersView.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>

#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace vocalyte;

namespace {

const QSize windowSize(1280, 800);
constexpr double frameSeconds = 1.0 / 60.0;

/// Silent sounds, shared by every screen.
struct Sounds {
    QTemporaryDir noSounds;
    files::Resources resources{QStringList{noSounds.path()}};
    SoundManager manager{
        std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>()), resources};
};

Sounds& sounds() {
    static Sounds shared;
    return shared;
}

/// A battle of `names.size()` singers with names and avatars, started when `rounds` is not 0.
void prepareSingers(BattleController& battle, const QStringList& names, qint64 rounds = 0) {
    battle.setPlayerCount(names.size());
    battle.setRoundCount(std::max<qint64>(1, rounds));
    battle.preparePlayers();
    for (qsizetype i = 0; i < names.size(); ++i) {
        battle.setName(names[i], i);
        battle.setAvatar(Avatar::all()[static_cast<size_t>((i * 5 + 3) % 12)], i);
    }
    if (rounds > 0) {
        battle.startBattle();
    }
}

/// One screen shown as a window of its own, its clock moved by hand.
struct ShownScreen {
    ManualAnimationClock clock;
    RenderCache cache;
    BattleController battle;
    std::unique_ptr<QWidget> view;
    /// When not 0, the clock runs round within this many seconds, so that the state stays typical
    /// however many frames the benchmark paints.
    double loopSeconds = 0.0;

    void show() {
        view->resize(windowSize);
        view->show();
        QCoreApplication::processEvents();
    }

    /// Moves the clock on one frame and runs the frame as the window's timers would.
    void nextFrame() {
        const double next = clock.now() + frameSeconds;
        clock.set(loopSeconds > 0.0 ? std::fmod(next, loopSeconds) : next);
        FrameTicker::of(view.get()).tick();
        // Pieces with a frame timer of their own repaint on it.
        for (QTimer* timer : view->findChildren<QTimer*>()) {
            if (timer->isActive() && !timer->isSingleShot() && timer->interval() <= FrameTicker::interval) {
                QTimerEvent event(timer->timerId());
                QCoreApplication::sendEvent(timer, &event);
            }
        }
    }
};

using ScreenMaker = std::function<void(ShownScreen&)>;

/// Adds up the area the window repaints, as seen by the backdrop beneath everything.
class RepaintedArea : public QObject {
public:
    explicit RepaintedArea(QWidget& view)
        : m_backdrop(view.findChild<AnimatedSurface*>()) {
        if (m_backdrop) {
            m_backdrop->installEventFilter(this);
        }
    }

    double pixels() const { return m_pixels; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_backdrop && event->type() == QEvent::Paint) {
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
                m_pixels += static_cast<double>(rect.width()) * rect.height();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    AnimatedSurface* m_backdrop;
    double m_pixels = 0.0;
};

void fullFrame(benchmark::State& state, const ScreenMaker& make) {
    ShownScreen screen;
    make(screen);
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    // The first frames fill the picture caches.
    for (int i = 0; i < 3; ++i) {
        screen.nextFrame();
        screen.view->render(&frame);
    }
    for (auto _ : state) {
        screen.nextFrame();
        screen.view->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void changedFrame(benchmark::State& state, const ScreenMaker& make) {
    ShownScreen screen;
    make(screen);
    for (int i = 0; i < 3; ++i) {
        screen.nextFrame();
        QCoreApplication::sendPostedEvents();
    }
    RepaintedArea repainted(*screen.view);
    for (auto _ : state) {
        screen.nextFrame();
        QCoreApplication::sendPostedEvents();
    }
    state.counters["changed_share"] = benchmark::Counter(
        repainted.pixels() / (windowSize.width() * windowSize.height()), benchmark::Counter::kAvgIterations);
}

void home(ShownScreen& screen) {
    screen.view = std::make_unique<HomeView>(
        screen.battle, [] {}, screen.clock, screen.cache);
    screen.show();
}

void setup(ShownScreen& screen) {
    screen.battle.setPlayerCount(3);
    screen.view = std::make_unique<BattleSetupView>(
        screen.battle, [] {}, screen.clock, screen.cache);
    screen.show();
}

// Four singers, the first two named and given avatars, the third being named.
void avatars(ShownScreen& screen) {
    BattleController& battle = screen.battle;
    battle.setPlayerCount(4);
    battle.preparePlayers();
    battle.setName(QStringLiteral("Ana"), 0);
    battle.setAvatar(Avatar::all()[0], 0);
    battle.setName(QStringLiteral("Ben"), 1);
    battle.setAvatar(Avatar::all()[7], 1);
    auto view = std::make_unique<AvatarPickView>(
        battle, [] {}, screen.clock, screen.cache);
    AvatarPickView& pick = *view;
    screen.view = std::move(view);
    screen.show();
    pick.selectSlot(2);
    pick.setName(QStringLiteral("Cle"), 2);
}

void roundIntro(ShownScreen& screen) {
    prepareSingers(screen.battle, {"Ana", "Ben", "Cleo"}, 3);
    screen.view = std::make_unique<RoundIntroView>(
        screen.battle, [] {}, screen.clock, screen.cache);
    screen.show();
}

std::unique_ptr<TurnOrderView> fiveSingerTurnOrder(ShownScreen& screen) {
    prepareSingers(screen.battle, {"Ana", "Ben", "Cleo", "Dev", "Eli"});
    return std::make_unique<TurnOrderView>(
        screen.battle, sounds().manager, [] {}, screen.clock, screen.cache);
}

void turnOrderReady(ShownScreen& screen) {
    screen.view = fiveSingerTurnOrder(screen);
    screen.show();
}

// Within the first 1.4 s of a spin every reel scrolls.
void turnOrderSpinning(ShownScreen& screen) {
    auto view = fiveSingerTurnOrder(screen);
    TurnOrderView& order = *view;
    screen.view = std::move(view);
    screen.show();
    order.spin();
    screen.loopSeconds = 1.4;
}

// The lobby open over the round intro, its fade over.
void lobbyOpen(ShownScreen& screen) {
    prepareSingers(screen.battle, {"Nova", "Orion", "Lyra", "Vega"}, 3);
    screen.view = std::make_unique<BattleLobbyControl>(
        screen.battle,
        new RoundIntroView(
            screen.battle, [] {}, screen.clock, screen.cache),
        true, [] {}, screen.clock, screen.cache);
    screen.show();
    screen.battle.setLobbyPresented(true);
    for (int i = 0; i < 30; ++i) {
        screen.nextFrame();
    }
}

// The turn result counting down; the clock runs round before the countdown ends.
void resultCountingDown(ShownScreen& screen) {
    prepareSingers(screen.battle, {"Nova", "Orion", "Lyra"}, 2);
    screen.battle.finishTurn({88, 76, 64});
    screen.view = std::make_unique<ResultView>(screen.battle, sounds().manager, screen.clock, screen.cache);
    screen.show();
    screen.loopSeconds = 4.5;
}

void winners(ShownScreen& screen, const QStringList& names) {
    prepareSingers(screen.battle, names, 1);
    qint64 overall = 60;
    for (qsizetype i = 0; i < names.size(); ++i) {
        screen.battle.finishTurn({overall, overall, overall});
        screen.battle.advanceTurn();
        overall += 7;
    }
    screen.view = std::make_unique<WinnersView>(
        screen.battle, [] {}, screen.clock, screen.cache);
    screen.show();
}

const bool registered = [] {
    const std::vector<std::pair<const char*, ScreenMaker>> screens = {
        {"home", home},
        {"setup", setup},
        {"avatars", avatars},
        {"roundIntro", roundIntro},
        {"turnOrderReady", turnOrderReady},
        {"turnOrderSpinning", turnOrderSpinning},
        {"lobbyOpen", lobbyOpen},
        {"resultCountingDown", resultCountingDown},
        {"winnersThree",
         [](ShownScreen& screen) {
             winners(screen, {"Nova", "Orion", "Lyra"});
         }},
        {"winnersFive",
         [](ShownScreen& screen) {
             winners(screen, {"Nova", "Orion", "Lyra", "Vega", "Sirius"});
         }},
    };
    for (const auto& [name, make] : screens) {
        for (const bool whole : {true, false}) {
            const std::string title = std::string(name) + (whole ? "/full" : "/changed");
            benchmark::RegisterBenchmark(title.c_str(),
                                         [whole, make](benchmark::State& state) {
                                             if (whole) {
                                                 fullFrame(state, make);
                                             } else {
                                                 changedFrame(state, make);
                                             }
                                         })
                ->MeasureProcessCPUTime()
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
    return true;
}();

} // namespace
