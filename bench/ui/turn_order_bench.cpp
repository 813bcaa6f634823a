// Frames of the turn-order screen while its five reels spin, the clock moving on by one 60 Hz frame
// each time: the reels alone at pixel ratios 1 and 2 (each reel's strip, scaled and faded items and its
// fading layer), and the whole screen at 1280 × 800 with its backdrop.

#include "audio/SoundManager.h"
#include "game/Avatar.h"
#include "game/BattleController.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/Resources.h"
#include "support/SimulatedAudioDevice.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"
#include "ui/screens/turnorder/SlotReelView.h"
#include "ui/screens/turnorder/TurnOrderView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace vocalyte;

/// Five named singers with avatars and a turn-order screen spinning its reels.
struct SpinningScreen {
    SpinningScreen() {
        battle.setPlayerCount(5);
        battle.preparePlayers();
        for (int i = 0; i < 5; ++i) {
            battle.setName(QStringLiteral("Singer %1").arg(i + 1), i);
            battle.setAvatar(Avatar::all()[static_cast<size_t>(i)], i);
        }
        view.resize(1280, 800);
        view.show();
        QCoreApplication::processEvents();
        view.spin();
    }

    ManualAnimationClock clock;
    RenderCache cache;
    BattleController battle;
    QTemporaryDir noSounds;
    files::Resources resources{QStringList{noSounds.path()}};
    SoundManager sounds{std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>()),
                        resources};
    TurnOrderView view{battle, sounds, [] {}, clock, cache};
};

void fiveReelsSpinningFrame(benchmark::State& state) {
    const qreal ratio = static_cast<qreal>(state.range(0));
    SpinningScreen screen;
    QImage frame(QSize(128, 150) * ratio, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        // Frames within the first 1.4 s, while every reel scrolls.
        screen.clock.set(std::fmod(screen.clock.now() + 1.0 / 60.0, 1.4));
        for (SlotReelView* reel : screen.view.reels()) {
            frame.fill(Qt::transparent);
            QPainter painter(&frame);
            reel->drawContents(painter);
        }
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void turnOrderScreenFrame(benchmark::State& state) {
    SpinningScreen screen;
    QImage frame(screen.view.size(), QImage::Format_ARGB32_Premultiplied);
    screen.view.render(&frame);
    for (auto _ : state) {
        screen.clock.set(std::fmod(screen.clock.now() + 1.0 / 60.0, 1.4));
        screen.view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

} // namespace

BENCHMARK(fiveReelsSpinningFrame)
    ->Arg(1)
    ->Arg(2)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(turnOrderScreenFrame)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
