/*
 * Measures the microphone controller's analysis in two ways: a single analysis window in a tight
 * loop, and a three-minute synthetic recording fed through a simulated input device and the audio
 * engine. The recording is built lazily and shared by both argument runs of the offline benchmark.
 * Each offline iteration builds a fresh device, engine and controller, advances the device one tap
 * buffer at a time, and pumps the event loop so readings reach the callback.
 */
#include "audio/MicController.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/PcmBuffer.h"
#include "platform/audio/SteadyClock.h"
#include "support/SimulatedAudioDevice.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

using namespace vocalyte;

namespace {

constexpr double kRate = 48000.0;
constexpr double kRecordingSeconds = 180.0;

// A singer going up and down a scale, half a second a note with short breaths, over a little noise.
const std::shared_ptr<audio::PcmBuffer>& recording() {
    // Built on the first call and kept for the life of the process, so the 8,640,000 frames (180 s
    // × 48,000) are generated only once.
    static const std::shared_ptr<audio::PcmBuffer> buffer = [] {
        const auto frames = static_cast<std::uint32_t>(kRecordingSeconds * kRate);
        auto pcm = audio::PcmBuffer::create({kRate, 1}, frames);
        pcm->setFrameLength(frames);
        float* samples = pcm->channel(0);
        // A fixed seed keeps the noise identical from run to run.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> noise(-0.01f, 0.01f);
        const int scale[] = {0, 2, 4, 5, 7, 9, 11, 12, 11, 9, 7, 5, 4, 2};
        double phase = 0.0;
        for (std::uint32_t i = 0; i < frames; ++i) {
            const double t = i / kRate;
            // Each note slot is 0.6 s and the scale has 14 steps. At t = 1.3 s the note is 2,
            // giving scale[2] = 4 semitones above 220 Hz, about 277 Hz.
            const auto note = static_cast<std::size_t>(t / 0.6);
            // The last 0.1 s of every 0.6 s slot is a breath, leaving 0.5 s of tone.
            const bool breath = std::fmod(t, 0.6) > 0.5;
            const double frequency = 220.0 * std::pow(2.0, scale[note % std::size(scale)] / 12.0);
            // Phase is accumulated instead of computed from t, so the sine stays continuous when
            // the frequency jumps between notes.
            phase += 2.0 * std::numbers::pi * frequency / kRate;
            const double voice = breath ? 0.0 : 0.2 * std::sin(phase) + 0.1 * std::sin(2 * phase);
            samples[i] = static_cast<float>(voice) + noise(random);
        }
        return pcm;
    }();
    return buffer;
}

void BM_AnalyzeWindow(benchmark::State& state) {
    std::vector<float> window(MicController::windowSize);
    for (std::size_t i = 0; i < window.size(); ++i) {
        window[i] = static_cast<float>(
            0.3 * std::sin(2.0 * std::numbers::pi * 233.0 * static_cast<double>(i) / kRate));
    }
    auto device = std::make_shared<audio::SimulatedAudioDevice>();
    MicController mic(std::make_shared<audio::AudioEngine>(device), &audio::steadyClockSeconds);
    // One call before the loop, so any work done only on the first call is not timed.
    mic.analyzeWindow(window.data(), kRate);
    for (auto _ : state) {
        benchmark::DoNotOptimize(mic.analyzeWindow(window.data(), kRate));
    }
}
BENCHMARK(BM_AnalyzeWindow)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Three minutes of singing through the simulated input, the engine's input path and tap, the controller's
// analysis and the hand-over of readings; the counter is how many times faster than real time.
void BM_OfflineAnalysisOfThreeMinutes(benchmark::State& state) {
    const bool voiceProcessing = state.range(0) != 0;
    const auto& signal = recording();
    std::size_t readings = 0;
    for (auto _ : state) {
        audio::SimulatedAudioDevice::Configuration configuration;
        configuration.output = {};
        auto device = std::make_shared<audio::SimulatedAudioDevice>(configuration);
        device->setInputSignal(signal);
        MicController mic(std::make_shared<audio::AudioEngine>(device),
                          [&device] { return device->currentTime(); });
        mic.setOnReading([&readings](const VoiceReading&, double) { ++readings; });
        mic.start(voiceProcessing);
        // Time moves one tap buffer at a time, so the media clock keeps pace with the samples as on a device.
        const double step = static_cast<double>(audio::AudioEngine::tapBufferFrames) / kRate;
        // Stops at the last whole step that does not pass 180 s.
        for (int buffer = 1; buffer * step <= kRecordingSeconds; ++buffer) {
            device->advance(step);
            // Events are pumped every 16 buffers and once more after the loop, so readings handed
            // over through the event loop reach the counting callback.
            if (buffer % 16 == 0) {
                QCoreApplication::processEvents();
            }
        }
        QCoreApplication::processEvents();
    }
    // The rate divides 180 s per iteration by the elapsed time. A value of 30 means the three
    // minutes were analysed thirty times faster than real time.
    state.counters["xRealTime"] =
        benchmark::Counter(kRecordingSeconds, benchmark::Counter::kIsIterationInvariantRate);
    // readings accumulates across all iterations; kAvgIterations divides it by the iteration
    // count, giving readings per three minutes.
    state.counters["readings"] =
        benchmark::Counter(static_cast<double>(readings), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OfflineAnalysisOfThreeMinutes)
    ->ArgName("voiceProcessing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

} // namespace
