/*
 * Times separating a three-minute stereo track with the centre-channel suppressor. The track is
 * filled once, with a sine of different frequency in each channel, and the same suppressor
 * separates it on every iteration.
 */
#include "audio/CenterChannelSuppressor.h"
#include "platform/audio/PcmBuffer.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// Three minutes of 48 kHz stereo: the length of a typical backing track.
void BM_SeparateThreeMinutesOfStereo(benchmark::State& state) {
    // 3 × 60 × 48,000 = 8,640,000 frames per channel.
    constexpr std::uint32_t frames = 3 * 60 * 48000;
    auto track = vocalyte::audio::PcmBuffer::create({48000, 2}, frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        track->channel(0)[i] = std::sin(static_cast<float>(i) * 0.01F);
        track->channel(1)[i] = std::sin(static_cast<float>(i) * 0.013F);
    }
    track->setFrameLength(frames);
    const vocalyte::CenterChannelSuppressor suppressor;
    for (auto _ : state) {
        auto separated = suppressor.separate(*track);
        // Touching the second channel keeps the result from being optimised away.
        benchmark::DoNotOptimize(separated->channel(1));
    }
}
BENCHMARK(BM_SeparateThreeMinutesOfStereo)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

} // namespace
