// Shows one game-flow screen at 1280 × 800 in a real window and reports how much of one core the process
// (and its GUI thread) kept busy while it was shown.
//
//   vocalyte_screen_cpu [--screen NAME] [--seconds N] [--hide | --minimise]
//
// NAME is one of: backdrop (the home screen's backdrop alone), home (the default), setup, avatars, intro,
// order, order-spin (five reels spinning again and again), lobby (open over the round intro), result
// (counting down from 5, then still) and winners (five singers).
// After one second of warm-up (the first frames fill the picture caches) it measures for N seconds (10 by
// default). With --hide the window is hidden for the measured time, with --minimise it is minimised; either
// should cost next to nothing. Run it on a display, for example under Xvfb.

#include "audio/SoundManager.h"
#include "game/Avatar.h"
#include "game/BattleController.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/Resources.h"
#include "support/SimulatedAudioDevice.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/screens/avatars/AvatarPickView.h"
#include "ui/screens/home/HomeView.h"
#include "ui/screens/lobby/BattleLobbyControl.h"
#include "ui/screens/result/ResultView.h"
#include "ui/screens/roundintro/RoundIntroView.h"
#include "ui/screens/setup/BattleSetupView.h"
#include "ui/screens/turnorder/TurnOrderView.h"
#include "ui/screens/winners/WinnersView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

using namespace vocalyte;

namespace {

double seconds(clockid_t clock) {
    timespec spent{};
    clock_gettime(clock, &spent);
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

struct Arguments {
    QString screen = QStringLiteral("home");
    double seconds = 10.0;
    bool hide = false;
    bool minimise = false;
};

Arguments parse(const QStringList& arguments) {
    Arguments parsed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--screen" && i + 1 < arguments.size()) {
            parsed.screen = arguments[++i];
        } else if (arguments[i] == u"--seconds" && i + 1 < arguments.size()) {
            parsed.seconds = arguments[++i].toDouble();
        } else if (arguments[i] == u"--hide") {
            parsed.hide = true;
        } else if (arguments[i] == u"--minimise") {
            parsed.minimise = true;
        }
    }
    return parsed;
}

/// Singers with names and avatars; the battle started when `rounds` is not 0.
void prepareSingers(BattleController& battle, qint64 count, qint64 rounds) {
    battle.setPlayerCount(count);
    battle.setRoundCount(std::max<qint64>(1, rounds));
    battle.preparePlayers();
    for (qint64 i = 0; i < count; ++i) {
        battle.setName(QStringLiteral("Singer %1").arg(i + 1), i);
        battle.setAvatar(Avatar::all()[static_cast<size_t>((i * 5 + 3) % 12)], i);
    }
    if (rounds > 0) {
        battle.startBattle();
    }
}

/// What a screen needs, and the screen.
struct Stage {
    BattleController battle;
    QTemporaryDir noSounds;
    files::Resources resources{QStringList{noSounds.path()}};
    SoundManager sounds{std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>()),
                        resources};
    std::unique_ptr<QWidget> window;

    bool build(const QString& screen) {
        if (screen == u"backdrop") {
            window = std::make_unique<SpaceBackgroundView>(
                SpaceBackgroundView::Options{true, false, true, UFOStyle::purpleRed});
        } else if (screen == u"home") {
            window = std::make_unique<HomeView>(battle, [] {});
        } else if (screen == u"setup") {
            window = std::make_unique<BattleSetupView>(battle, [] {});
        } else if (screen == u"avatars") {
            battle.setPlayerCount(4);
            battle.preparePlayers();
            battle.setName(QStringLiteral("Ana"), 0);
            battle.setAvatar(Avatar::all()[0], 0);
            window = std::make_unique<AvatarPickView>(battle, [] {});
        } else if (screen == u"intro") {
            prepareSingers(battle, 3, 2);
            window = std::make_unique<RoundIntroView>(battle, [] {});
        } else if (screen == u"order" || screen == u"order-spin") {
            prepareSingers(battle, 5, 0);
            window = std::make_unique<TurnOrderView>(battle, sounds, [] {});
        } else if (screen == u"lobby") {
            prepareSingers(battle, 4, 2);
            window =
                std::make_unique<BattleLobbyControl>(battle, new RoundIntroView(battle, [] {}), true, [] {});
            battle.setLobbyPresented(true);
        } else if (screen == u"result") {
            prepareSingers(battle, 3, 2);
            battle.finishTurn({88, 76, 64});
            window = std::make_unique<ResultView>(battle, sounds);
        } else if (screen == u"winners") {
            prepareSingers(battle, 5, 1);
            for (qint64 i = 0; i < 5; ++i) {
                battle.finishTurn({60 + 7 * i, 60, 60});
                battle.advanceTurn();
            }
            window = std::make_unique<WinnersView>(battle, [] {});
        }
        return window != nullptr;
    }

    /// Keeps the reels spinning: a new spin as soon as one ends.
    void keepSpinning() {
        auto* order = qobject_cast<TurnOrderView*>(window.get());
        auto* respin = new QTimer(order);
        QObject::connect(respin, &QTimer::timeout, order, [order] {
            if (!order->isSpinning()) {
                order->spin();
            }
        });
        respin->start(50);
    }
};

/// Counts the window's repaints.
class RepaintCounter : public QObject {
public:
    explicit RepaintCounter(QWidget& window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest) {
            ++count;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const Arguments arguments = parse(QApplication::arguments());
    fonts::load();

    Stage stage;
    if (!stage.build(arguments.screen)) {
        std::fprintf(stderr, "unknown screen: %s\n", qPrintable(arguments.screen));
        return 2;
    }
    QWidget& window = *stage.window;
    window.resize(1280, 800);
    window.show();
    if (arguments.screen == u"order-spin") {
        stage.keepSpinning();
    }

    RepaintCounter repaints(window);
    int repaintsStart = 0;
    double processStart = 0.0;
    double threadStart = 0.0;
    double wallStart = 0.0;
    QTimer::singleShot(1000, &app, [&] {
        if (arguments.hide) {
            window.hide();
        } else if (arguments.minimise) {
            window.showMinimized();
        }
        repaintsStart = repaints.count;
        processStart = seconds(CLOCK_PROCESS_CPUTIME_ID);
        threadStart = seconds(CLOCK_THREAD_CPUTIME_ID);
        wallStart = seconds(CLOCK_MONOTONIC);
        QTimer::singleShot(static_cast<int>(arguments.seconds * 1000.0), &app, [&] {
            const double process = seconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
            const double thread = seconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
            const double wall = seconds(CLOCK_MONOTONIC) - wallStart;
            const int frames = repaints.count - repaintsStart;
            std::printf(
                "%s%s: %.2f s CPU in %.2f s = %.1f %% of one core (GUI thread %.1f %%), %.1f repaints a "
                "second, %.2f ms CPU each\n",
                qPrintable(arguments.screen),
                arguments.hide ? " (hidden)" : (arguments.minimise ? " (minimised)" : ""), process, wall,
                100.0 * process / wall, 100.0 * thread / wall, frames / wall,
                frames > 0 ? 1000.0 * process / frames : 0.0);
            QApplication::quit();
        });
    });
    return QApplication::exec();
}
