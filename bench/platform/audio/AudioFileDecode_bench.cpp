/*
 * Times decoding a whole three-minute AAC file with AudioFile::read. ffmpeg renders the stereo
 * file once per benchmark run by merging a 220 Hz sine and pink noise into two channels. The file
 * is made before the loop, so only reading and decoding are timed, and the decoded length is
 * reported as a counter.
 */
#include "platform/audio/AudioFile.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using vocalyte::audio::AudioFile;

/// Decodes a three-minute stereo AAC song, made with ffmpeg once per run, into one buffer.
void BM_DecodeThreeMinuteM4a(benchmark::State& state) {
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("song.m4a"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"),
                  QStringLiteral("-loglevel"),
                  QStringLiteral("error"),
                  QStringLiteral("-y"),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=220:sample_rate=44100:duration=180"),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("anoisesrc=color=pink:sample_rate=44100:duration=180:amplitude=0.2"),
                  QStringLiteral("-filter_complex"),
                  QStringLiteral("[0][1]amerge=inputs=2[a]"),
                  QStringLiteral("-map"),
                  QStringLiteral("[a]"),
                  QStringLiteral("-c:a"),
                  QStringLiteral("aac"),
                  QStringLiteral("-b:a"),
                  QStringLiteral("192k"),
                  path});
    // ffmpeg gets up to five minutes; a timeout, a failure to start or a non-zero exit skips the
    // benchmark instead of timing a missing file.
    if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0) {
        state.SkipWithError("ffmpeg could not make the test song");
        return;
    }
    std::uint32_t frames = 0;
    for (auto _ : state) {
        const auto file = AudioFile::read(path);
        if (!file) {
            state.SkipWithError("the test song did not decode");
            return;
        }
        frames = file->length();
        // Passing channel 0 through DoNotOptimize keeps the decoded buffer from being optimized
        // away.
        benchmark::DoNotOptimize(file->buffer()->channel(0));
    }
    // The frame count from the last decode is reported to show how long the decoded song was.
    state.counters["frames"] = frames;
}
BENCHMARK(BM_DecodeThreeMinuteM4a)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
