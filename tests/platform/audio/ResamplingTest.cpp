/*
 * Plays half a second of a sine from a buffer at sourceRate through a mono device at deviceRate
 * with 441-frame blocks. It then checks three things: completion on exactly the device frame that
 * ends the half second, a position reported in source frames at the source rate, and each rendered
 * sample within tolerance of the ideal sine.
 */
#include "AudioTestSignals.h"
#include "platform/audio/PlayerNode.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace vocalyte::audio {
namespace {

struct RateCase {
    double sourceRate;
    double deviceRate;
    double frequency;
    // Largest allowed absolute difference from the ideal sine.
    double tolerance;
};

// Lets gtest name each case by its two rates.
void PrintTo(const RateCase& rates, std::ostream* out) {
    *out << rates.sourceRate << " Hz to " << rates.deviceRate << " Hz";
}

class ResamplingTest : public ::testing::TestWithParam<RateCase> {};

// A sine played from a buffer at one rate comes out of a device at another as the same sine, in the
// same time, and the node reports its position in the buffer's frames.
TEST_P(ResamplingTest, SineKeepsItsPitchAndDuration) {
    const RateCase rates = GetParam();
    testing::SimulatedEngine simulated({.output = {rates.deviceRate, 1}, .outputBlockFrames = 441});
    PlayerNode node;
    simulated.engine->attach(node);
    const auto sourceFrames = static_cast<std::uint32_t>(rates.sourceRate / 2);
    bool completed = false;
    node.scheduleBuffer(testing::sineBuffer({rates.sourceRate, 1}, sourceFrames, rates.frequency),
                        [&] { completed = true; });
    node.play();
    simulated.engine->start();

    // Half a second in device frames, e.g. 24000 at 48 kHz; the frame before must not complete the
    // segment.
    const auto deviceFrames = static_cast<std::uint64_t>(std::ceil(rates.deviceRate / 2));
    simulated.advanceFrames(deviceFrames - 1);
    EXPECT_FALSE(completed);
    simulated.advanceFrames(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(node.audibleTime()->sampleTime, sourceFrames);
    EXPECT_EQ(node.audibleTime()->sampleRate, rates.sourceRate);

    const auto played = simulated.device->renderedChannel(0);
    double worst = 0;
    // Two samples at each end are left out; the ideal sine assumes amplitude 0.5.
    for (std::size_t i = 2; i + 2 < played.size(); ++i) {
        const double expected = 0.5 * std::sin(2 * std::numbers::pi * rates.frequency * i / rates.deviceRate);
        worst = std::max(worst, std::abs(played[i] - expected));
    }
    EXPECT_LT(worst, rates.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Rates, ResamplingTest,
                         ::testing::Values(RateCase{44100, 48000, 440, 1e-3},
                                           RateCase{48000, 44100, 440, 1e-3},
                                           RateCase{22050, 48000, 1000, 1.5e-2},
                                           RateCase{96000, 48000, 440, 1e-3},
                                           RateCase{48000, 48000, 440, 1e-6}));

} // namespace
} // namespace vocalyte::audio
