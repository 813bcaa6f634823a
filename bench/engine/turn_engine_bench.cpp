/*
 * Benchmarks the game engine during a turn. A clock tick, a voice reading and an expression
 * reading are each timed on an engine already fed five minutes of readings and seeked near the end
 * of a 200-line song. A separate benchmark measures the peak memory of a whole three-minute turn
 * on simulated devices. The busy engine is built once per benchmark, outside the timed loop, and
 * every timed call goes to that same engine, so readings keep piling up across iterations. The
 * memory benchmark reads the process's high-water mark from /proc after its single iteration.
 */
#include "engine/VocalyteEngine.h"
#include "library/Song.h"
#include "platform/audio/PcmBuffer.h"
#include "platform/files/FileReference.h"
#include "platform/files/Resources.h"
#include "support/ProgramResources.h"
#include "support/TestEngineServices.h"

#include <QFile>
#include <QTest>

#include <benchmark/benchmark.h>
#include <cmath>

using namespace vocalyte;

namespace {

constexpr int lyricLineCount = 200;
// 9,000 readings: 30 a second for five minutes.
constexpr int fiveMinutesOfReadings = 5 * 60 * 30;

/// An imported song that plays a bundled track and carries 200 lyric lines of its own.
std::unique_ptr<Song> songWithManyLines(const QString& trackName, double trackSeconds) {
    LyricLines lines;
    for (int i = 0; i < lyricLineCount; ++i) {
        lines.push_back({trackSeconds * i / lyricLineCount, QStringLiteral("line %1").arg(i)});
    }
    // The optional path is dereferenced without a check, so the named bundled track must exist.
    const QString track = *vocalyte::testsupport::programResources().path(trackName, u"m4a");
    return std::make_unique<Song>(Song::Fields{.title = QStringLiteral("Many lines"),
                                               .artist = QStringLiteral("Bench"),
                                               .audioFileName = QStringLiteral("no such bundled name"),
                                               .audioFileExtension = QStringLiteral("m4a"),
                                               .lyrics = lines,
                                               .sourceKind = SourceKind::imported,
                                               .fileReference = files::FileReference::create(track)});
}

VoiceReading voiced(int i) {
    VoiceReading reading;
    reading.f0 = 262.0;
    // The fields cycle with i: notes 60 to 64, cents −10 to +10, levels −30 to −19 dB, and every
    // seventh reading (i = 0, 7, 14, …) is unvoiced.
    reading.nearestNote = 60 + i % 5;
    reading.centsOff = (i % 21) - 10.0;
    reading.db = -30.0 + i % 12;
    reading.confidence = 0.9;
    reading.isVoiced = i % 7 != 0;
    return reading;
}

/// A performing engine near the end of a song with 200 lines, after five minutes of readings.
struct BusyTurn {
    testsupport::TestEngineServices services;
    std::unique_ptr<VocalyteEngine> engine;
    std::unique_ptr<Song> song = songWithManyLines(QStringLiteral("StarlightParade"), 149.0);

    BusyTurn() {
        services.camera.access =
            std::make_shared<camera::TestCameraAccess>(camera::AuthorizationStatus::denied);
        engine = std::make_unique<VocalyteEngine>(services.make());
        // Blocks until the engine's asynchronous start has finished.
        QCoro::waitFor(engine->start(*song));
        for (int i = 0; i < fiveMinutesOfReadings; ++i) {
            engine->takeVoiceReading(voiced(i));
        }
        engine->seek(147.0);
    }
};

void BM_ClockTickWith200LinesNearTheEnd(benchmark::State& state) {
    BusyTurn turn;
    for (auto _ : state) {
        turn.engine->tick();
        benchmark::DoNotOptimize(turn.engine->currentLyricIndex());
    }
    // value_or(-1) reports −1 when no lyric line is current.
    state.counters["lyricIndex"] = static_cast<double>(turn.engine->currentLyricIndex().value_or(-1));
}

void BM_VoiceReadingAfterFiveMinutes(benchmark::State& state) {
    BusyTurn turn;
    int i = 0;
    for (auto _ : state) {
        // i keeps rising, so the timed readings continue the same cycle of values as the setup.
        turn.engine->takeVoiceReading(voiced(i++));
    }
}

void BM_ExpressionReadingAfterFiveMinutes(benchmark::State& state) {
    BusyTurn turn;
    const EmotionReading face{Emotion::happy, {{Emotion::happy, 0.8}, {Emotion::neutral, 0.2}}, true, 0.6};
    for (auto _ : state) {
        turn.engine->takeExpressionReading(face);
    }
}

/// A steady middle C, `seconds` long, as the singer.
std::shared_ptr<audio::PcmBuffer> sungTone(double seconds) {
    constexpr double rate = 48000.0;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    auto buffer = audio::PcmBuffer::create({rate, 1}, frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        buffer->channel(0)[i] = static_cast<float>(0.3 * std::sin(2.0 * M_PI * 261.63 * i / rate));
    }
    buffer->setFrameLength(frames);
    return buffer;
}

// Returns the VmHWM field of /proc/self/status, the process's peak resident size in kilobytes. For
// example, "VmHWM:   123456 kB" gives 123456. Returns −1 when the file cannot be opened or has no
// such line.
long peakResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // mid(6) drops "VmHWM:", trimming removes the padding, and the first space-separated
            // field is the number before "kB".
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

// A whole three-minute turn on simulated devices: the track plays, a singer sings, the camera films.
void BM_PeakMemoryOfAThreeMinuteTurn(benchmark::State& state) {
    for (auto _ : state) {
        testsupport::TestEngineServices services;
        services.camera.images = {QStringLiteral(VOCALYTE_BENCH_FIXTURES_DIR "/faces/astronaut.jpg")};
        // 180 s of tone, enough to cover the whole turn.
        services.device->setInputSignal(sungTone(180.0));
        VocalyteEngine engine(services.make());
        auto song = songWithManyLines(QStringLiteral("QuietHours_NightOwl"), 164.0);
        QCoro::waitFor(engine.start(*song));
        // Steps 0.1 s at a time, for at most 1,800 steps (180 s), stopping early once the engine
        // reports the song finished; the track is 164 s.
        for (int i = 0; i < 180 * 10 && !engine.didFinish(); ++i) {
            services.device->advance(0.1);
            // Clearing each step keeps the device's rendered output from growing over the turn.
            services.device->clearRenderedOutput();
            QCoreApplication::processEvents();
            if (i % 10 == 0) {
                // Every tenth step, one simulated second, lets timers and queued events run for 55
                // ms of real time.
                QTest::qWait(55);
            }
        }
        engine.stop();
    }
    // Read after all iterations, so this is the process's peak since it started, including setup
    // and any benchmarks run earlier.
    state.counters["peakMB"] = static_cast<double>(peakResidentKilobytes()) / 1024.0;
}

} // namespace

BENCHMARK(BM_ClockTickWith200LinesNearTheEnd);
BENCHMARK(BM_VoiceReadingAfterFiveMinutes);
BENCHMARK(BM_ExpressionReadingAfterFiveMinutes);
// A single iteration of the whole turn, reported in seconds.
BENCHMARK(BM_PeakMemoryOfAThreeMinuteTurn)->Unit(benchmark::kSecond)->Iterations(1);
