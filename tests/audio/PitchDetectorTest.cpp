/*
 * Tests PitchDetector from whole sine tones down to its two static steps. Generated sines check
 * the f0 and confidence that detect returns, and the cases where it returns nothing. Bad rates,
 * bad samples, null buffers and wrong lengths must all yield nothing. The constructor fixes one
 * window length and its FFT size for good. pickPeak and parabolicPeak are fed hand-made
 * autocorrelations to pin down the peak rule and the sub-sample refinement.
 */
#include "audio/PitchDetector.h"

#include "support/GeneratedSignals.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace vocalyte;

namespace {

// Every tone is generated and analysed at this rate, so a lag of L samples means 48000 / L Hz; 440
// Hz, for instance, is a period of about 109 samples.
constexpr double kRate = 48000.0;

} // namespace

TEST(PitchDetectorTest, SinesAt48kHz) {
    const struct {
        double frequency;
        // Samples generated, and also the window length the detector is built for; 255 gives a
        // detector with no window, so that case yields nothing.
        qsizetype count;
        // Expected f0, or nullopt where detect must return nothing.
        std::optional<double> f0;
        double f0Tolerance;
        // Compared to within 0.01 only when given.
        std::optional<double> confidence;
    } cases[] = {
        // The lag of 220 Hz (218.2 samples) peaks at 217, above 0.9, and the parabola pulls it a little
        // short.
        {220.0, 2048, 221.0, 1.0, 0.93},
        {440.0, 2048, 440.0, 1.0, 0.98},
        // A period of 32 samples is shorter than the shortest lag (43): the second period is found.
        {1500.0, 2048, 750.0, 2.0, std::nullopt},
        // The shortest lag wins and refines to a pitch outside 70 to 1100 Hz.
        {60.0, 2048, std::nullopt, 0.0, std::nullopt},
        {110.0, 2048, std::nullopt, 0.0, std::nullopt},
        {1000.0, 256, 1000.0, 15.0, std::nullopt},
        {1000.0, 255, std::nullopt, 0.0, std::nullopt},
        {300.0, 1500, 300.0, 2.0, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each failure names the tone's frequency and length, since all cases run inside one test.
        SCOPED_TRACE(::testing::Message() << c.frequency << " Hz over " << c.count << " samples");
        // The detector is planned for exactly this count, since detect refuses any length it was
        // not built for.
        PitchDetector detector(c.count);
        const auto samples = test::sine(c.frequency, kRate, c.count);
        const auto estimate = detector.detect(samples.data(), c.count, kRate);
        // Presence must match before values are compared; being an ASSERT, a mismatch ends the
        // whole test, not just this case.
        ASSERT_EQ(estimate.has_value(), c.f0.has_value());
        if (!estimate) {
            continue;
        }
        EXPECT_NEAR(estimate->f0, *c.f0, c.f0Tolerance);
        // Whatever the tone, a returned confidence lies in (0, 1].
        EXPECT_GT(estimate->confidence, 0.0);
        EXPECT_LE(estimate->confidence, 1.0);
        if (c.confidence) {
            EXPECT_NEAR(estimate->confidence, *c.confidence, 0.01);
        }
    }
}

TEST(PitchDetectorTest, NothingWhereNothingCanBeMeasured) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const auto tone = test::sine(440.0, kRate, 2048);
    auto withNaN = tone;
    // One bad sample anywhere in the window is enough to make detect give up.
    withNaN[100] = nan;
    auto withInfinity = tone;
    withInfinity[1000] = -inf;
    const struct {
        const char* name;
        std::vector<float> samples;
        double sampleRate;
    } cases[] = {
        {"zeros", std::vector<float>(2048, 0.0f), kRate},
        {"rate 0", tone, 0.0},
        {"negative rate", tone, -48000.0},
        {"NaN rate", tone, std::numeric_limits<double>::quiet_NaN()},
        {"infinite rate", tone, std::numeric_limits<double>::infinity()},
        // So few samples per second that the shortest lag is not below the longest.
        {"rate 1000", tone, 1000.0},
        {"NaN sample", withNaN, kRate},
        {"infinite sample", withInfinity, kRate},
    };
    for (const auto& c : cases) {
        // Sized to each case, so that only the rate or the samples can be what makes detect fail.
        PitchDetector detector(static_cast<qsizetype>(c.samples.size()));
        EXPECT_FALSE(
            detector.detect(c.samples.data(), static_cast<qsizetype>(c.samples.size()), c.sampleRate))
            << c.name;
    }
    PitchDetector detector(2048);
    // A null buffer and a negative count also yield nothing.
    EXPECT_FALSE(detector.detect(nullptr, 2048, kRate));
    EXPECT_FALSE(detector.detect(tone.data(), -1, kRate));
}

TEST(PitchDetectorTest, FullScaleClippedToneKeepsItsPitch) {
    // The tone is clamped to [-1, 1] below, flattening its peaks; the pitch must still come out
    // within 2 Hz of 196.
    auto samples = test::sine(196.0, kRate, 2048, 20.0);
    for (float& sample : samples) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    PitchDetector detector(2048);
    const auto estimate = detector.detect(samples.data(), 2048, kRate);
    ASSERT_TRUE(estimate);
    EXPECT_NEAR(estimate->f0, 196.0, 2.0);
}

TEST(PitchDetectorTest, PlansAtConstructionForItsOneWindowLength) {
    const auto tone = test::sine(330.0, kRate, 2048);
    PitchDetector detector(2048);
    EXPECT_EQ(detector.windowLength(), 2048);
    // For these windows the FFT is twice the window: 2048 gives 4096, whose log2 is 12, and 1024
    // below gives 2048.
    EXPECT_EQ(detector.fftLength(), 4096);
    EXPECT_EQ(detector.log2FftLength(), 12u);
    const auto first = detector.detect(tone.data(), 2048, kRate);
    ASSERT_TRUE(first);
    EXPECT_FALSE(detector.detect(tone.data(), 1024, kRate))
        << "another length is never planned for on the fly";
    // The refused call must leave the plan untouched: the same input gives exactly the same f0 and
    // confidence as the first time.
    const auto again = detector.detect(tone.data(), 2048, kRate);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->f0, first->f0);
    EXPECT_EQ(again->confidence, first->confidence);

    PitchDetector shorter(1024);
    EXPECT_EQ(shorter.fftLength(), 2048);
    // Only the first 1024 samples of the 2048-sample tone are analysed.
    const auto estimate = shorter.detect(tone.data(), 1024, kRate);
    ASSERT_TRUE(estimate);
    EXPECT_NEAR(estimate->f0, 330.0, 3.0);

    // 255 samples is too short to plan for: the detector keeps a window length of 0 and detects
    // nothing.
    PitchDetector tooShort(255);
    EXPECT_EQ(tooShort.windowLength(), 0);
    EXPECT_FALSE(tooShort.detect(tone.data(), 255, kRate));
}

TEST(PitchDetectorTest, PeakChoice) {
    // Autocorrelations given from lag 0 with r0 = 2, so every value is twice its normalised height.
    const struct {
        const char* name;
        std::vector<float> normalised;
        // Lag bounds for the search; a lag equal to longest is never chosen, as the sixth case
        // shows.
        qsizetype shortest;
        qsizetype longest;
        // Expected lag, or nullopt when no lag qualifies.
        std::optional<qsizetype> lag;
    } cases[] = {
        {"first peak above 0.9 wins over a higher later one",
         {1, 0.5f, 0.95f, 0.5f, 0.98f, 0.5f, 0.2f},
         1,
         6,
         2},
        {"equal highest peaks below 0.9: the earlier",
         {1, 0.2f, 0.6f, 0.1f, 0.8f, 0.1f, 0.8f, 0.1f},
         1,
         7,
         4},
        {"a later peak must be strictly higher", {1, 0.2f, 0.7f, 0.1f, 0.7f, 0.1f, 0.3f}, 1, 6, 2},
        {"the shortest lag on the falling slope after lag 0", {1, 0.8f, 0.5f, 0.3f, 0.6f, 0.2f}, 1, 5, 1},
        {"a higher later peak beats the shortest lag", {1, 0.5f, 0.4f, 0.3f, 0.6f, 0.2f}, 1, 5, 4},
        {"the longest lag is never a candidate", {1, 0.1f, 0.2f, 0.3f, 0.4f}, 1, 4, std::nullopt},
        {"the first lag of a flat top is a maximum", {1, 0.1f, 0.5f, 0.5f, 0.6f}, 1, 4, 2},
        {"negative peaks are not candidates", {1, -0.5f, -0.2f, -0.4f, -0.3f}, 1, 4, std::nullopt},
    };
    for (const auto& c : cases) {
        std::vector<float> r;
        for (float value : c.normalised) {
            // Doubled to r0 = 2, so pickPeak must divide by r0 to report the normalised height
            // checked below.
            r.push_back(2.0f * value);
        }
        // In the first case, lag 2 at 0.95 is the first maximum above 0.9, so it is taken although
        // lag 4 reaches 0.98.
        const auto peak = PitchDetector::pickPeak(r.data(), 2.0f, c.shortest, c.longest);
        ASSERT_EQ(peak.has_value(), c.lag.has_value()) << c.name;
        if (peak) {
            EXPECT_EQ(peak->lag, *c.lag) << c.name;
            EXPECT_EQ(peak->value, c.normalised[static_cast<std::size_t>(*c.lag)]) << c.name;
        }
    }
}

TEST(PitchDetectorTest, ParabolicRefinement) {
    const struct {
        std::vector<float> r;
        double lag;
    } cases[] = {
        {{0.5f, 0.9f, 0.5f}, 1.0},
        {{0.8f, 0.9f, 0.6f}, 1.0 + 0.5 * 0.2 / (0.8 - 1.8 + 0.6)},
        // A flat top has no curvature: the integer lag stays.
        {{0.5f, 0.5f, 0.5f}, 1.0},
    };
    for (const auto& c : cases) {
        // Refined around integer lag 1. For 0.8, 0.9, 0.6 the offset is 0.5 * (0.8 - 0.6) / (0.8 -
        // 1.8 + 0.6) = 0.1 / -0.4 = -0.25, so the lag becomes 0.75, toward the higher neighbour;
        // equal neighbours leave it at 1.
        EXPECT_NEAR(PitchDetector::parabolicPeak(c.r.data(), 1, 1.0f), c.lag, 1e-6);
    }
}
