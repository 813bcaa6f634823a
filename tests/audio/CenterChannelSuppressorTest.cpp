/*
 * Checks the vocal separation that fills every output channel with half the difference of the
 * first two input channels, which cancels anything panned equally to both sides. bufferOf builds a
 * buffer from per-channel vectors, samplesOf reads one channel back, and sine makes test tones.
 * The tests cover exact values on a three-channel track, mono and empty input, a centred melody
 * over side instruments, and a track long enough to be shared between threads.
 */
#include "audio/CenterChannelSuppressor.h"

#include "platform/audio/PcmBuffer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using vocalyte::CenterChannelSuppressor;
using vocalyte::audio::AudioFormat;
using vocalyte::audio::PcmBuffer;

namespace {

std::shared_ptr<PcmBuffer> bufferOf(const std::vector<std::vector<float>>& channels,
                                    double sampleRate = 48000) {
    // The frame count comes from the first channel; every other channel must be at least that
    // long.
    const auto frames = static_cast<std::uint32_t>(channels.front().size());
    auto buffer = PcmBuffer::create(AudioFormat{sampleRate, static_cast<int>(channels.size())}, frames);
    for (std::size_t channel = 0; channel < channels.size(); ++channel) {
        std::copy(channels[channel].begin(), channels[channel].end(),
                  buffer->channel(static_cast<int>(channel)));
    }
    buffer->setFrameLength(frames);
    return buffer;
}

std::vector<float> samplesOf(const PcmBuffer& buffer, int channel) {
    // Reads only up to frameLength, not the buffer's whole capacity.
    return {buffer.channel(channel), buffer.channel(channel) + buffer.frameLength()};
}

std::vector<float> sine(double frequency, double amplitude, std::size_t frames, double sampleRate = 48000) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * frequency * i / sampleRate));
    }
    return samples;
}

} // namespace

TEST(CenterChannelSuppressorTest, GivesEveryChannelOfAThreeChannelTrackHalfTheDifferenceOfTheFirstTwo) {
    // Frame 0 gives (1.0 − 0.5) / 2 = 0.25 and frame 3 gives (0.0 − (−1.0)) / 2 = 0.5; the third
    // channel of 9s plays no part and is overwritten too.
    const auto source =
        bufferOf({{1.0F, 0.5F, -0.25F, 0.0F}, {0.5F, 0.5F, 0.25F, -1.0F}, {9.0F, 9.0F, 9.0F, 9.0F}});

    const auto result = CenterChannelSuppressor().separate(*source);

    ASSERT_TRUE(result);
    EXPECT_EQ(result->format(), source->format());
    EXPECT_EQ(result->frameLength(), 4U);
    const std::vector<float> expected{0.25F, 0.0F, -0.25F, 0.5F};
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_EQ(samplesOf(*result, channel), expected) << "channel " << channel;
    }
}

TEST(CenterChannelSuppressorTest, CannotSeparateAMonoOrEmptyTrack) {
    // One channel has nothing to subtract from, so there is no result.
    EXPECT_FALSE(CenterChannelSuppressor().separate(*bufferOf({{0.1F, 0.2F, 0.3F}})));

    // Room for 16 frames, but frameLength is never set.
    auto empty = PcmBuffer::create(AudioFormat{48000, 2}, 16);
    EXPECT_FALSE(CenterChannelSuppressor().separate(*empty));
}

TEST(CenterChannelSuppressorTest, RemovesACentrePannedMelodyAndKeepsTheSideAccompaniment) {
    constexpr std::size_t frames = 48000;
    const auto melody = sine(440, 0.5, frames);
    const auto leftGuitar = sine(110, 0.3, frames);
    const auto rightKeys = sine(165, 0.2, frames);
    std::vector<float> left(frames);
    std::vector<float> right(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        left[i] = melody[i] + leftGuitar[i];
        right[i] = melody[i] + rightKeys[i];
    }

    // Left minus right cancels the shared melody, leaving (guitar − keys) / 2 in each sample.
    const auto result = CenterChannelSuppressor().separate(*bufferOf({left, right}));

    ASSERT_TRUE(result);
    double melodyCorrelation = 0;
    double melodyEnergy = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float sample = result->channel(0)[i];
        EXPECT_NEAR(sample, 0.5F * (leftGuitar[i] - rightKeys[i]), 1e-6F);
        melodyCorrelation += sample * melody[i];
        melodyEnergy += melody[i] * melody[i];
    }
    // The melody's correlation with the result, divided by the melody's energy, stays under 0.001.
    EXPECT_LT(std::abs(melodyCorrelation) / melodyEnergy, 1e-3);
}

TEST(CenterChannelSuppressorTest, SeparatesEveryFrameOfALongTrack) {
    // Long enough to be shared out between threads, with a length that fits no block size.
    constexpr std::uint32_t frames = (1U << 22) + 12345;
    auto source = PcmBuffer::create(AudioFormat{48000, 2}, frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // Values stay below 1000, so each difference and its half are exact in float and ASSERT_EQ
        // can compare them.
        source->channel(0)[i] = static_cast<float>(i % 1000);
        source->channel(1)[i] = static_cast<float>(i % 7);
    }
    source->setFrameLength(frames);

    const auto result = CenterChannelSuppressor().separate(*source);

    ASSERT_TRUE(result);
    ASSERT_EQ(result->frameLength(), frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const float expected = (static_cast<float>(i % 1000) - static_cast<float>(i % 7)) * 0.5F;
        ASSERT_EQ(result->channel(0)[i], expected) << "frame " << i;
        ASSERT_EQ(result->channel(1)[i], expected) << "frame " << i;
    }
}
