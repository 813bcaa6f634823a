#include "audio/MicController.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/PulseAudioDevice.h"
#include "platform/audio/SteadyClock.h"
#include "support/PipeMicrophone.h"
#include "support/PrivatePulseDevices.h"

#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>

using namespace vocalyte;

namespace {

constexpr double kRate = 48000.0;
constexpr double kNoteSeconds = 0.3;
constexpr double kLoudDb = -40.0;

// From the first sample of a sung note entering the sound server's microphone to its first loud
// reading on the main thread, through the real device backend on the private PulseAudio server of
// scripts/test-services.sh. Each iteration sings one note after a stretch of silence.
void BM_OnsetToReadingOnTheMainThread(benchmark::State& state) {
    testsupport::PrivatePulseDevices devices(QStringLiteral("onset"));
    auto device = std::make_shared<audio::PulseAudioDevice>(
        audio::PulseAudioDevice::Devices{devices.speakerId(), devices.microphoneId()},
        QStringLiteral("audio"));
    if (!devices.load()) {
        state.SkipWithError(
            "no test PulseAudio server (source scripts/test-services.sh; start_test_services)");
        return;
    }
    std::atomic<std::int64_t> onset{-1};
    testsupport::PipeMicrophone singer(
        devices.microphonePipe(),
        [&onset](std::int64_t index) {
            const std::int64_t start = onset.load();
            if (start < 0 || index < start ||
                index >= start + static_cast<std::int64_t>(kNoteSeconds * kRate)) {
                return 0.0F;
            }
            return static_cast<float>(
                0.3 * std::sin(2.0 * std::numbers::pi * 330.0 * static_cast<double>(index) / kRate));
        },
        testsupport::PipeMicrophone::WhenFull::wait);
    MicController mic(std::make_shared<audio::AudioEngine>(device), &audio::steadyClockSeconds);
    double loudAt = 0;
    mic.setOnReading([&loudAt](const VoiceReading& reading, double) {
        if (loudAt == 0 && reading.db > kLoudDb) {
            loudAt = audio::steadyClockSeconds();
        }
    });
    mic.start(false);
    if (!mic.isRunning()) {
        state.SkipWithError("the microphone did not start");
        return;
    }
    QTest::qWait(500);
    for (auto _ : state) {
        loudAt = 0;
        const auto index = static_cast<std::int64_t>(
            std::ceil((audio::steadyClockSeconds() + 0.1 - singer.sungAt(0)) * kRate));
        onset = index;
        const bool heard = QTest::qWaitFor([&loudAt] { return loudAt != 0; }, 2000);
        if (!heard) {
            state.SkipWithError("the note was never read");
            break;
        }
        state.SetIterationTime(loudAt - singer.sungAt(index));
        // The note ends and the windows that hold it pass before the next one.
        QTest::qWait(static_cast<int>(kNoteSeconds * 1000) + 300);
    }
    mic.stop();
}
BENCHMARK(BM_OnsetToReadingOnTheMainThread)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->UseManualTime()
    ->ReportAggregatesOnly(true);

} // namespace
