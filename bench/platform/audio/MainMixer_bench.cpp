#include "platform/audio/AudioEngine.h"
#include "platform/audio/MainMixer.h"
#include "platform/audio/PlayerCore.h"
#include "platform/audio/PlayerNode.h"
#include "support/SimulatedAudioDevice.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace vocalyte::audio;

constexpr AudioFormat device{48000, 2};
constexpr std::uint32_t blockFrames = 480; // 10 ms

std::shared_ptr<PcmBuffer> noise(AudioFormat format, std::uint32_t frames) {
    auto buffer = PcmBuffer::create(format, frames);
    std::minstd_rand random(1);
    std::uniform_real_distribution<float> sample(-0.2F, 0.2F);
    for (int c = 0; c < format.channelCount; ++c) {
        for (std::uint32_t f = 0; f < frames; ++f) {
            buffer->channel(c)[f] = sample(random);
        }
    }
    buffer->setFrameLength(frames);
    return buffer;
}

/// What the mixer plays: a three-minute 44.1 kHz stereo backing track (resampled to the device) and
/// three 48 kHz cues, all looping.
struct PlayingNodes {
    PlayingNodes() {
        buffers.push_back(noise({44100, 2}, 44100 * 180));
        for (int i = 0; i < 3; ++i) {
            buffers.push_back(noise({48000, i == 0 ? 1 : 2}, 24000));
        }
        for (std::size_t i = 0; i < buffers.size(); ++i) {
            const PcmBuffer& buffer = *buffers[i];
            nodes[i].apply(PlayerCore::Command::scheduling(
                {.buffer = &buffer, .start = 0, .count = buffer.frameLength(), .loopsLeft = -1, .id = 1}));
            nodes[i].apply(PlayerCore::Command::of(PlayerCore::Command::Kind::play));
        }
    }

    std::vector<std::shared_ptr<PcmBuffer>> buffers;
    std::array<PlayerCore, 4> nodes;
};

/// The mixer alone, as the audio thread runs it: one 10 ms block of the backing track and three cues,
/// with the positions published for the main thread.
void BM_MixerBlockWithTrackAndThreeCues(benchmark::State& state) {
    MainMixer mixer;
    mixer.setOutputFormat(device);
    PlayingNodes playing;
    for (PlayerCore& node : playing.nodes) {
        mixer.add(&node);
    }
    std::vector<float> block(blockFrames * 2);
    std::int64_t rendered = 0;
    for (auto _ : state) {
        mixer.render(block.data(), blockFrames, rendered);
        mixer.reportPlayedBack(static_cast<double>(rendered),
                               [](PlayerCore*, std::uint64_t) { return true; });
        rendered += blockFrames;
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MixerBlockWithTrackAndThreeCues)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

/// The whole engine for 10 ms with voice processing on: the same mix, its analysis as the echo
/// reference, and 10 ms of microphone through echo cancellation and noise suppression to the tap.
void BM_EngineBlockWithVoiceProcessing(benchmark::State& state) {
    auto simulated = std::make_shared<SimulatedAudioDevice>(
        SimulatedAudioDevice::Configuration{.output = device,
                                            .inputSampleRate = 48000,
                                            .outputBlockFrames = blockFrames,
                                            .inputBlockFrames = blockFrames});
    simulated->setInputSignal(noise({48000, 1}, 48000 * 60));
    auto engine = std::make_shared<AudioEngine>(simulated);
    std::vector<std::unique_ptr<PlayerNode>> nodes;
    const auto track = noise({44100, 2}, 44100 * 180);
    const auto cue = noise({48000, 2}, 24000);
    for (int i = 0; i < 4; ++i) {
        auto node = std::make_unique<PlayerNode>();
        engine->attach(*node);
        node->scheduleBuffer(i == 0 ? track : cue, {}, -1);
        node->play();
        nodes.push_back(std::move(node));
    }
    engine->setVoiceProcessingEnabled(true);
    std::size_t taps = 0;
    engine->installInputTap([&](const PcmBuffer&, double) { ++taps; });
    engine->start();
    for (auto _ : state) {
        simulated->advance(0.01);
        simulated->clearRenderedOutput();
    }
    benchmark::DoNotOptimize(taps);
}
BENCHMARK(BM_EngineBlockWithVoiceProcessing)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
