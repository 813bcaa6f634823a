/*
 * Times the song store's heavy paths on 10,000 generated songs: one save after inserting them all,
 * and a full fetch from a store reopened from disk. It also times encoding and decoding of the
 * largest lyrics. Opening and destroying the store happen with timing paused, so each iteration
 * measures only the insert-and-save or the fetch. The fetch benchmarks fill their database once
 * before the loop and reopen it every iteration, so nothing the writing store held carries over.
 */
#include "library/Song.h"
#include "library/SongStore.h"
#include "library/StoredLyrics.h"
#include "support/BenchSongStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vocalyte;

namespace {

constexpr int songCount = 10'000;

// Every field is derived from i: artists repeat every 100 songs, and durations run from 180 to 239
// seconds. Only songs with i divisible by 10 carry two lyric lines, so 1,000 of the 10,000 have
// lyrics.
std::unique_ptr<Song> makeSong(int i) {
    return std::make_unique<Song>(Song::Fields{
        .title = QStringLiteral("Song number %1").arg(i),
        .artist = QStringLiteral("Artist %1").arg(i % 100),
        .audioFileName = QStringLiteral("song_%1").arg(i),
        .audioFileExtension = QStringLiteral("m4a"),
        .genre = MoodGenre::popEnergetic,
        .lyrics = i % 10 == 0 ? LyricLines{{1.0, QStringLiteral("one")}, {2.5, QStringLiteral("two")}}
                              : LyricLines{},
        .sourceKind = SourceKind::imported,
        .fileReference = QByteArray(64, 'b'),
        .durationSeconds = 180.0 + i % 60,
        .displayGenre = DisplayGenre::rock,
    });
}

void BM_InsertTenThousandSongsInOneSave(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new directory per iteration means every run inserts into an empty store, not one
        // already holding the previous run's songs.
        QTemporaryDir dir;
        auto songs = bench::openStore(dir.filePath(QStringLiteral("songs.sqlite")));
        state.ResumeTiming();
        for (int i = 0; i < songCount; ++i) {
            songs->insert(makeSong(i));
        }
        // One save covers all 10,000 inserts; if it fails, the run is reported as an error instead
        // of a time.
        if (!songs->save()) {
            state.SkipWithError("save failed");
        }
        state.PauseTiming();
        songs.reset();
        state.ResumeTiming();
    }
}

void BM_FetchTenThousandSongsFromAFreshlyOpenedStore(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("songs.sqlite"));
    {
        auto songs = bench::openStore(path);
        for (int i = 0; i < songCount; ++i) {
            songs->insert(makeSong(i));
        }
        songs->save();
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto songs = bench::openStore(path);
        state.ResumeTiming();
        const auto fetched = songs->fetchAll();
        // A missing result or any count other than 10,000 marks the run failed instead of timing a
        // partial fetch.
        if (!fetched || fetched->size() != songCount) {
            state.SkipWithError("fetch failed");
        }
        state.PauseTiming();
        songs.reset();
        state.ResumeTiming();
    }
}

// Every song with 60 lyric lines: opening the library, then the one song a turn needs.
void BM_FetchTenThousandSongsOfSixtyLinesAndReadOnesLyrics(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("songs.sqlite"));
    {
        auto songs = bench::openStore(path);
        const LyricLines lyrics = bench::sixtyLyricLines();
        for (int i = 0; i < songCount; ++i) {
            songs->insert(makeSong(i))->setLyrics(lyrics);
        }
        songs->save();
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto songs = bench::openStore(path);
        state.ResumeTiming();
        const auto fetched = songs->fetchAll();
        // Checking the last song's 60 lines confirms that lyrics were read back, not only the song
        // rows.
        if (!fetched || fetched->size() != songCount || fetched->back()->lyrics().size() != 60) {
            state.SkipWithError("fetch failed");
        }
        state.PauseTiming();
        songs.reset();
        state.ResumeTiming();
    }
}

// The largest lyrics a song keeps: 5,000 lines holding 1 MB of words in all.
LyricLines largestLyrics() {
    LyricLines lines;
    for (int i = 0; i < 5000; ++i) {
        // 209 characters on each of 5,000 lines gives 1,045,000 characters, the roughly 1 MB of
        // words.
        lines.push_back({i * 0.5, QString(209, u'w')});
    }
    return lines;
}

void BM_EncodeTheLargestLyrics(benchmark::State& state) {
    const LyricLines lines = largestLyrics();
    for (auto _ : state) {
        benchmark::DoNotOptimize(StoredLyrics::encode(lines));
    }
}

void BM_DecodeTheLargestLyrics(benchmark::State& state) {
    // Encoded once before the loop, so only decoding is timed.
    const QByteArray stored = StoredLyrics::encode(largestLyrics());
    for (auto _ : state) {
        benchmark::DoNotOptimize(StoredLyrics::decode(stored));
    }
}

} // namespace

BENCHMARK(BM_EncodeTheLargestLyrics)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DecodeTheLargestLyrics)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// Three fixed iterations per repetition, since each one writes 10,000 songs; only the aggregates
// of the five repetitions are reported.
BENCHMARK(BM_InsertTenThousandSongsInOneSave)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FetchTenThousandSongsFromAFreshlyOpenedStore)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FetchTenThousandSongsOfSixtyLinesAndReadOnesLyrics)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
