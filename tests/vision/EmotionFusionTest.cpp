/*
 * Tests EmotionFusion with the engine's parameters. As the expected numbers show, each face
 * confidence is scaled by its emotion's sensitivity, happy is further weighted by 0.4 and gets 0.6
 * times the smile when the smile reaches 0.35, the values are normalised, and later readings blend
 * in with weight 0.45 against 0.55 for the stored state. The first fuse on an empty state returns
 * the normalised values unblended and stores them as smoothed.
 */
#include "vision/EmotionFusion.h"

#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

/// The fusion as the turn engine sets it up.
EmotionFusion engineFusion() {
    return EmotionFusion{
        {{Emotion::happy, 1.2}, {Emotion::energetic, 1.3}, {Emotion::sad, 1.1}, {Emotion::neutral, 1.0}},
        0.4,
        0.6,
        0.35,
        0.45,
        {}};
}

EmotionReading faceReading(std::map<Emotion, double> confidences, double smile) {
    // dominant is given as neutral, and the first test expects the fused reading to name its own
    // dominant emotion.
    return EmotionReading{Emotion::neutral, std::move(confidences), true, smile};
}

void expectValues(const std::map<Emotion, double>& actual, double happy, double sad, double energetic,
                  double neutral) {
    // Asserts that all four emotions are present, even those absent from the input.
    ASSERT_EQ(actual.size(), 4u);
    EXPECT_NEAR(actual.at(Emotion::happy), happy, 1e-12);
    EXPECT_NEAR(actual.at(Emotion::sad), sad, 1e-12);
    EXPECT_NEAR(actual.at(Emotion::energetic), energetic, 1e-12);
    EXPECT_NEAR(actual.at(Emotion::neutral), neutral, 1e-12);
}

} // namespace

TEST(EmotionFusionTest, FirstFusionWeightsMixesTheSmileAndNormalises) {
    EmotionFusion fusion = engineFusion();
    const EmotionReading fused = fusion.fuse(faceReading(
        {{Emotion::happy, 0.5}, {Emotion::sad, 0.1}, {Emotion::energetic, 0.2}, {Emotion::neutral, 0.2}},
        0.5));
    // Before normalising: happy 0.5*1.2*0.4 + 0.5*0.6 = 0.54, sad 0.11, energetic 0.26, neutral 0.2.
    expectValues(fused.confidences, 0.54 / 1.11, 0.11 / 1.11, 0.26 / 1.11, 0.2 / 1.11);
    EXPECT_EQ(fusion.smoothed, fused.confidences);
    EXPECT_EQ(fused.dominant, Emotion::happy);
    EXPECT_TRUE(fused.faceDetected);
    EXPECT_EQ(fused.smile, 0.5);

    // Worked: the new reading is neutral 1.0 after normalising, since smile 0.2 is below the gate,
    // so each old value is multiplied by 0.55 and neutral gains 0.45.
    const EmotionReading next = fusion.fuse(faceReading({{Emotion::neutral, 1.0}}, 0.2));
    expectValues(next.confidences, 0.55 * 0.54 / 1.11, 0.55 * 0.11 / 1.11, 0.55 * 0.26 / 1.11,
                 0.55 * 0.2 / 1.11 + 0.45);
    EXPECT_EQ(next.dominant, Emotion::neutral);
    EXPECT_EQ(next.smile, 0.2);
}

TEST(EmotionFusionTest, SmileGateIsInclusive) {
    const struct {
        double smile;
        double expectedHappy;
    } cases[] = {
        // happy = 0.5*1.2*0.4 = 0.24 plus 0.6 times a counted smile; neutral 0.5.
        {0.35, (0.24 + 0.21) / (0.24 + 0.21 + 0.5)},
        {0.34, 0.24 / (0.24 + 0.5)},
    };
    for (const auto& c : cases) {
        EmotionFusion fusion = engineFusion();
        const EmotionReading fused =
            fusion.fuse(faceReading({{Emotion::happy, 0.5}, {Emotion::neutral, 0.5}}, c.smile));
        EXPECT_NEAR(fused.confidences.at(Emotion::happy), c.expectedHappy, 1e-12) << c.smile;
    }
}

TEST(EmotionFusionTest, SmileAloneOnEmptyStateIsAllHappy) {
    EmotionFusion fusion = engineFusion();
    // No face confidences: the smile term 0.6 * 0.8 = 0.48 is the only value, which normalises to
    // happy 1.0.
    const EmotionReading fused = fusion.fuse(faceReading({}, 0.8));
    expectValues(fused.confidences, 1.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(fused.dominant, Emotion::happy);
}

TEST(EmotionFusionTest, AllZeroWithoutSmileDecaysTowardZero) {
    EmotionFusion fusion = engineFusion();
    fusion.fuse(faceReading({{Emotion::sad, 1.0}}, 0.0));
    // With smile 0.1 below the gate every new value is 0; nothing is normalised, and the blend
    // leaves 0.55 * 1.0 for sad.
    const EmotionReading fused = fusion.fuse(faceReading({}, 0.1));
    expectValues(fused.confidences, 0.0, 0.55, 0.0, 0.0);
    EXPECT_EQ(fused.dominant, Emotion::sad);
}

TEST(EmotionFusionTest, MissingSensitivityCountsAsOne) {
    // No sensitivities, happy weight 1, smile weight 0 and full weight on the new reading, so the
    // input passes through unchanged.
    EmotionFusion fusion{{}, 1.0, 0.0, 0.35, 1.0, {}};
    const EmotionReading fused =
        fusion.fuse(faceReading({{Emotion::sad, 0.25}, {Emotion::energetic, 0.75}}, 0.0));
    expectValues(fused.confidences, 0.0, 0.25, 0.75, 0.0);
}
