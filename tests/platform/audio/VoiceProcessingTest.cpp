/*
 * Plays six seconds of seeded noise through a PlayerNode while the simulated microphone receives a
 * prepared signal: the track's echo at half level 1440 frames late, a synthetic melody, or both.
 * runWithEcho keeps that microphone signal as raw and collects what the input tap receives as
 * tapped. With voice processing off the tap must match raw sample for sample. With it on, RMS over
 * the last two seconds must show the echo cut below a fifth and a lone voice kept above a quarter.
 */
#include "AudioTestSignals.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/PlayerNode.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

namespace vocalyte::audio {
namespace {

constexpr double rate = 48000;
constexpr std::uint32_t seconds = 6;
// 1440 frames at 48 kHz is 30 ms.
constexpr std::uint32_t echoDelayFrames = 1440;

/// Broadband music stand-in for the loudspeaker.
std::shared_ptr<PcmBuffer> backingTrack() {
    // A fixed seed makes every run produce the same track.
    std::minstd_rand random(7);
    std::uniform_real_distribution<float> noise(-0.3F, 0.3F);
    return testing::makeBuffer({rate, 1}, static_cast<std::uint32_t>(rate) * seconds,
                               [&](int, std::uint32_t) { return noise(random); });
}

/// A sung melody: notes of half a second climbing a scale from 220 Hz, each a few harmonics with vibrato
/// that swell and fade.
float voiceAt(std::uint32_t frame) {
    static constexpr int scale[] = {0, 2, 4, 5, 7, 9, 11, 12, 7, 4, 5, 2};
    const double t = frame / rate;
    // Half-second notes: at t = 1.2 s, note 2 starts at 1.0 s and inNote is 0.2.
    const auto note = static_cast<std::size_t>(t / 0.5);
    const double inNote = t - static_cast<double>(note) * 0.5;
    // Semitone steps above 220 Hz, e.g. step 12 gives 440 Hz; the scale repeats after twelve
    // notes.
    const double frequency = 220 * std::pow(2.0, scale[note % std::size(scale)] / 12.0);
    // Zero at both ends of a note, peaking mid-note.
    const double envelope = std::sin(std::numbers::pi * inNote / 0.5);
    // The cosine term makes the instantaneous frequency f(1 + 0.02 sin(2π·5.5·t)), a 5.5 Hz
    // vibrato of ±2%.
    const double phase = 2 * std::numbers::pi * frequency * inNote -
                         0.02 * frequency / 5.5 * std::cos(2 * std::numbers::pi * 5.5 * inNote);
    double value = 0;
    for (int harmonic = 1; harmonic <= 4; ++harmonic) {
        value += std::sin(harmonic * phase) / harmonic;
    }
    return static_cast<float>(0.2 * envelope * value);
}

// RMS over [from, to); to must exceed from.
double rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

struct EchoRun {
    std::vector<float> raw;
    std::vector<float> tapped;
};

/// Plays the backing track while the microphone hears it back, delayed and quieter, plus `voice`.
EchoRun runWithEcho(bool voiceProcessing, bool echo, bool voice) {
    testing::SimulatedEngine simulated(
        {.output = {rate, 1}, .outputBlockFrames = 480, .inputBlockFrames = 480});
    const auto track = backingTrack();
    EchoRun run;
    // Echo only starts once a full delay has passed, so the first 1440 frames carry voice or
    // silence.
    auto heard = testing::makeBuffer({rate, 1}, track->frameLength(), [&](int, std::uint32_t f) {
        const float reflected =
            echo && f >= echoDelayFrames ? 0.5F * track->channel(0)[f - echoDelayFrames] : 0.0F;
        return reflected + (voice ? voiceAt(f) : 0.0F);
    });
    run.raw.assign(heard->channel(0), heard->channel(0) + heard->frameLength());
    simulated.device->setInputSignal(heard);

    PlayerNode node;
    simulated.engine->attach(node);
    node.scheduleBuffer(track);
    // Set before start, so the whole run is processed or the whole run is raw.
    EXPECT_TRUE(simulated.engine->setVoiceProcessingEnabled(voiceProcessing));
    simulated.engine->installInputTap([&](const PcmBuffer& buffer, double) {
        run.tapped.insert(run.tapped.end(), buffer.channel(0), buffer.channel(0) + buffer.frameLength());
    });
    node.play();
    EXPECT_TRUE(simulated.engine->start());
    simulated.advance(seconds);
    return run;
}

TEST(VoiceProcessingTest, OffHandsTheRawMicrophoneToTheTap) {
    const EchoRun run = runWithEcho(false, true, true);
    // The tap must deliver over five seconds, each sample equal to the raw one at the same index,
    // so no delay is allowed.
    ASSERT_GT(run.tapped.size(), rate * (seconds - 1));
    for (std::size_t i = 0; i < run.tapped.size(); ++i) {
        ASSERT_EQ(run.tapped[i], run.raw[i]) << "at frame " << i;
    }
}

TEST(VoiceProcessingTest, OnCancelsTheEchoOfWhatIsPlayed) {
    const EchoRun run = runWithEcho(true, true, false);
    const std::size_t end = run.tapped.size();
    // Measured over the last 96000 frames only.
    const std::size_t from = end - static_cast<std::size_t>(2 * rate);
    EXPECT_LT(rms(run.tapped, from, end), 0.2 * rms(run.raw, from, end));
}

// Noise suppression takes some level off held notes (about 10 dB here), but the voice stays well above
// the floor a pitch detector needs.
TEST(VoiceProcessingTest, OnKeepsTheSingerAudible) {
    const EchoRun run = runWithEcho(true, false, true);
    const std::size_t end = run.tapped.size();
    const std::size_t from = end - static_cast<std::size_t>(2 * rate);
    EXPECT_GT(rms(run.tapped, from, end), 0.25 * rms(run.raw, from, end));
}

} // namespace
} // namespace vocalyte::audio
