/*
 * Times one pitch detection on a fixed 2048-sample window of a 233 Hz tone with two overtones at
 * 48 kHz. The window is built once and the same detector, sized for 2048 samples, is reused on
 * every iteration.
 */
#include "audio/PitchDetector.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <vector>

using namespace vocalyte;

namespace {

// One 2048-sample window of a voice-like tone at 48 kHz: a fundamental and two overtones.
std::vector<float> voiceWindow() {
    std::vector<float> samples(2048);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2.0 * std::numbers::pi * 233.0 * static_cast<double>(i) / 48000.0;
        samples[i] = static_cast<float>(0.3 * std::sin(phase) + 0.15 * std::sin(2 * phase) +
                                        0.07 * std::sin(3 * phase));
    }
    return samples;
}

void BM_Detect2048At48kHz(benchmark::State& state) {
    const auto samples = voiceWindow();
    PitchDetector detector(2048);
    for (auto _ : state) {
        // DoNotOptimize keeps the result live so the call cannot be dropped.
        benchmark::DoNotOptimize(detector.detect(samples.data(), 2048, 48000.0));
    }
}
BENCHMARK(BM_Detect2048At48kHz)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
