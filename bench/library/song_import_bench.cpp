#include "library/SongImporter.h"
#include "library/SongStore.h"
#include "platform/media/MetadataReader.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <filesystem>

using namespace vocalyte;

namespace {

const char* const fixtureNames[] = {"tone-id3.mp3", "tone-itunes.m4a", "tone.wav", "tone.aiff",
                                    "not-audio.mp3"};

QString fixture(const char* name) {
    static const std::filesystem::path folder = VOCALYTE_BENCH_FIXTURES_DIR "/library";
    return QString::fromStdString((folder / name).lexically_normal().string());
}

void BM_ReadMetadata(benchmark::State& state) {
    const char* name = fixtureNames[state.range(0)];
    const QString path = fixture(name);
    state.SetLabel(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(media::readMetadataNow(path));
    }
}
BENCHMARK(BM_ReadMetadata)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// 200 picked files: 150 audio files of four kinds, every other one with a sibling .lrc, and 50
// picked .lrc files matched to them; each run imports them into a new store.
void BM_ImportFiles200(benchmark::State& state) {
    QTemporaryDir files;
    QStringList picked;
    for (int i = 0; i < 150; ++i) {
        const char* name = fixtureNames[i % 4];
        const QString base = QStringLiteral("song%1").arg(i);
        const QString path = files.filePath(base + u'.' + QFileInfo(QString::fromUtf8(name)).suffix());
        QFile::copy(fixture(name), path);
        picked << path;
        if (i % 2 == 0) {
            QFile sibling(files.filePath(base + QStringLiteral(".lrc")));
            sibling.open(QIODevice::WriteOnly);
            sibling.write("[00:00.10]sibling line\n[00:00.30]another\n");
        }
    }
    QDir().mkpath(files.filePath(QStringLiteral("lyrics")));
    for (int i = 0; i < 50; ++i) {
        const QString path = files.filePath(QStringLiteral("lyrics/song%1.lrc").arg(i * 3));
        QFile lrc(path);
        lrc.open(QIODevice::WriteOnly);
        lrc.write("[00:00.10]picked line\n[00:00.20]and more\n");
        picked << path;
    }

    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir storeDir;
        QString error;
        auto songs = SongStore::open(storeDir.filePath(QStringLiteral("songs.sqlite")), &error);
        state.ResumeTiming();
        const SongImporter::ImportResult result = QCoro::waitFor(SongImporter::importFiles(picked, *songs));
        benchmark::DoNotOptimize(result.importedSongs.size());
        state.PauseTiming();
        songs.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportFiles200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Reading, decoding and parsing a 15 MB .lrc of 3.1 million empty time tags, up to the line limit.
void BM_ReadHugeLyricsFile(benchmark::State& state) {
    QTemporaryDir files;
    QFile lyrics(files.filePath(QStringLiteral("huge.lrc")));
    lyrics.open(QIODevice::WriteOnly);
    lyrics.write(QByteArray("[0:0]").repeated(3'100'000));
    lyrics.close();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SongImporter::readLyricsFile(lyrics.fileName()));
    }
}
BENCHMARK(BM_ReadHugeLyricsFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Imports one audio file picked together with a .lrc of `lyricsBytes` into a new store each run.
void importWithPickedLyrics(benchmark::State& state, const QByteArray& lyricsBytes) {
    QTemporaryDir files;
    const QString audio = files.filePath(QStringLiteral("big.mp3"));
    QFile::copy(fixture("tone-id3.mp3"), audio);
    QFile lyrics(files.filePath(QStringLiteral("big.lrc")));
    lyrics.open(QIODevice::WriteOnly);
    lyrics.write(lyricsBytes);
    lyrics.close();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir storeDir;
        QString error;
        auto songs = SongStore::open(storeDir.filePath(QStringLiteral("songs.sqlite")), &error);
        state.ResumeTiming();
        const SongImporter::ImportResult result =
            QCoro::waitFor(SongImporter::importFiles({audio, lyrics.fileName()}, *songs));
        benchmark::DoNotOptimize(result.unreadable.size());
        state.PauseTiming();
        songs.reset();
        state.ResumeTiming();
    }
}

// A 15 MB .lrc of 3.1 million empty time tags, far beyond what a song holds.
void BM_ImportHugeLyricsFile(benchmark::State& state) {
    importWithPickedLyrics(state, QByteArray("[0:0]").repeated(3'100'000));
}
BENCHMARK(BM_ImportHugeLyricsFile)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A 224 KB .lrc whose one line carries 5,000 time tags and 174 KB of words: every tag's line would
// keep the words again, 870 MB in all.
void BM_ImportManyTagsOnOneLine(benchmark::State& state) {
    importWithPickedLyrics(state, QByteArray("[00:01.00]").repeated(5000) + QByteArray(174 * 1024, 'w'));
}
BENCHMARK(BM_ImportManyTagsOnOneLine)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// An audio file of 50 GB of zeros that takes no disk space: its reader would read on for minutes.
void BM_ImportFiftyGigabytesOfZeros(benchmark::State& state) {
    QTemporaryDir files;
    QFile zeros(files.filePath(QStringLiteral("zeros.mp3")));
    zeros.open(QIODevice::WriteOnly);
    zeros.resize(50LL << 30);
    zeros.close();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir storeDir;
        QString error;
        auto songs = SongStore::open(storeDir.filePath(QStringLiteral("songs.sqlite")), &error);
        state.ResumeTiming();
        benchmark::DoNotOptimize(QCoro::waitFor(SongImporter::importFiles({zeros.fileName()}, *songs)));
        state.PauseTiming();
        songs.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportFiftyGigabytesOfZeros)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
