#include "app/GameWindow.h"
#include "app/ProgramServices.h"
#include "app/VocalyteApp.h"
#include "audio/SoundManager.h"
#include "library/Song.h"
#include "library/SongStore.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/Resources.h"
#include "support/SimulatedAudioDevice.h"

#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace vocalyte;

namespace {

constexpr int songCount = 10'000;
constexpr int linesPerSong = 60;

std::unique_ptr<SongStore> openStore(const QString& path) {
    QString error;
    auto songs = SongStore::open(path, &error);
    if (!songs) {
        qFatal("%s", qPrintable(error));
    }
    return songs;
}

LyricLines sixtyLines() {
    LyricLines lines;
    for (int i = 0; i < linesPerSong; ++i) {
        lines.push_back({i * 3.5, QStringLiteral("Line %1 of a song that goes on for a while").arg(i)});
    }
    return lines;
}

void fillStore(const QString& path) {
    auto songs = openStore(path);
    const LyricLines lyrics = sixtyLines();
    for (int i = 0; i < songCount; ++i) {
        songs->insert(std::make_unique<Song>(Song::Fields{
            .title = QStringLiteral("Song %1").arg(i),
            .artist = QStringLiteral("Artist %1").arg(i % 100),
            .audioFileName = QStringLiteral("song_%1").arg(i),
            .audioFileExtension = QStringLiteral("mp3"),
            .lyrics = lyrics,
            .sourceKind = SourceKind::imported,
        }));
    }
    songs->save();
}

// From opening a store of 10,000 songs of 60 lyric lines each to the first game window on screen, catalogue
// sync included.
void BM_StartToFirstShownWindow(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("songs.sqlite"));
    fillStore(path);
    QTemporaryDir noSounds;
    const files::Resources resources({noSounds.path()});
    SoundManager sounds(std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>()),
                        resources);
    ProgramServices services(ProgramServices::Cameras::system());
    for (auto _ : state) {
        auto app = std::make_unique<VocalyteApp>(openStore(path), sounds, services.http(),
                                                 services.songPickServices(),
                                                 [&services] { return services.engineServices(); });
        GameWindow* window = app->openWindow();
        if (!QTest::qWaitForWindowExposed(window)) {
            state.SkipWithError("the window was not shown");
        }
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
