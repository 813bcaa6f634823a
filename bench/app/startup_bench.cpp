/*
 * Times how long the program takes from opening a filled song store to showing its first game
 * window, with sounds going to a simulated device. The store file, sound manager and program
 * services are built once, outside the timed loop, and shared by every iteration. Each iteration
 * builds a fresh app over a newly opened store, waits for its window to be exposed, and then tears
 * both down untimed.
 */
#include "app/GameWindow.h"
#include "app/ProgramServices.h"
#include "app/VocalyteApp.h"
#include "audio/SoundManager.h"
#include "library/Song.h"
#include "library/SongStore.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/Resources.h"
#include "support/BenchSongStore.h"
#include "support/SimulatedAudioDevice.h"

#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace vocalyte;

namespace {

constexpr int songCount = 10'000;

// From opening a store of 10,000 songs of 60 lyric lines each to the first game window on screen, catalogue
// sync included.
void BM_StartToFirstShownWindow(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("songs.sqlite"));
    bench::fillWithSongs(path, songCount);
    // An empty temporary folder is the only resource path, so the sound manager has no sound files
    // to find.
    QTemporaryDir noSounds;
    const files::Resources resources({noSounds.path()});
    SoundManager sounds(std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>()),
                        resources);
    ProgramServices services(ProgramServices::Cameras::system());
    for (auto _ : state) {
        auto app = std::make_unique<VocalyteApp>(
            bench::openStore(path), sounds, services.http(), services.clock(), services.renderCache(),
            services.songPickServices(), [&services] { return services.engineServices(); });
        GameWindow* window = app->openWindow();
        if (!QTest::qWaitForWindowExposed(window)) {
            state.SkipWithError("the window was not shown");
        }
        // Teardown is paused out of the timing, and the window is deleted before the app that
        // opened it is reset.
        state.PauseTiming();
        delete window;
        app.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_StartToFirstShownWindow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
