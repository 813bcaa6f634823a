/*
 * Tests face-expression scoring: the cosine similarity between an emotion profile and each mood's
 * target profile, the target profiles themselves, and how ScoringMatrix turns per-reading
 * similarities into a rounded 0 to 100 face score.
 */
#include "engine/ScoringMatrix.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace vocalyte;

TEST(ScoringMatrixTest, CosineSimilarityAgainstTargetProfiles) {
    // Worked values: the pop target {energetic 1, happy 0.6} has norm √1.36, so a pure energetic
    // reading scores 1/√1.36. A half-happy, half-sad reading has norm √0.5 and dot product 0.5
    // against the ballad target {sad 1}. The chill target {neutral 1, happy 0.3} has norm √1.09.
    const struct {
        const char* name;
        ExpressionProfile reading;
        MoodGenre genre;
        double expected;
    } cases[] = {
        {"energetic on pop", {{Emotion::energetic, 1.0}}, MoodGenre::popEnergetic, 1.0 / std::sqrt(1.36)},
        {"neutral on ballad", {{Emotion::neutral, 1.0}}, MoodGenre::balladSad, 0.0},
        {"happy and sad on ballad",
         {{Emotion::happy, 0.5}, {Emotion::sad, 0.5}},
         MoodGenre::balladSad,
         0.5 / std::sqrt(0.5)},
        {"all zero", {{Emotion::happy, 0.0}, {Emotion::neutral, 0.0}}, MoodGenre::chill, 0.0},
        {"empty", {}, MoodGenre::upliftingJoy, 0.0},
        {"the target itself",
         {{Emotion::happy, 1.0}, {Emotion::energetic, 0.4}},
         MoodGenre::upliftingJoy,
         1.0},
        {"neutral on chill", {{Emotion::neutral, 1.0}}, MoodGenre::chill, 1.0 / std::sqrt(1.09)},
    };
    for (const auto& c : cases) {
        // The all-zero and empty cases expect 0 rather than a NaN from dividing by a zero norm.
        EXPECT_NEAR(cosineSimilarity(c.reading, targetProfile(c.genre)), c.expected, 1e-12) << c.name;
    }
}

TEST(ScoringMatrixTest, TargetProfilesPerMood) {
    EXPECT_EQ(targetProfile(MoodGenre::popEnergetic),
              (ExpressionProfile{{Emotion::energetic, 1.0}, {Emotion::happy, 0.6}}));
    EXPECT_EQ(targetProfile(MoodGenre::balladSad), (ExpressionProfile{{Emotion::sad, 1.0}}));
    EXPECT_EQ(targetProfile(MoodGenre::upliftingJoy),
              (ExpressionProfile{{Emotion::happy, 1.0}, {Emotion::energetic, 0.4}}));
    EXPECT_EQ(targetProfile(MoodGenre::chill),
              (ExpressionProfile{{Emotion::neutral, 1.0}, {Emotion::happy, 0.3}}));
    // A genre text that matches no case is scored as chill.
    EXPECT_EQ(targetProfile(moodGenreFromRaw(u"polka")), targetProfile(MoodGenre::chill));
}

TEST(ScoringMatrixTest, NoFaceSeenScoresZero) {
    ScoringMatrix matrix;
    // A reading without a face leaves both the count and the sum untouched, and the score is 0
    // rather than a division by zero.
    matrix.record(EmotionReading::neutral(), MoodGenre::chill);
    EXPECT_EQ(matrix.facePresenceCount, 0);
    EXPECT_EQ(matrix.accumulatedSimilarity, 0.0);
    EXPECT_EQ(matrix.faceScore(), 0);
}

TEST(ScoringMatrixTest, WholeTurnOfEnergeticReadingsOnPopScores86) {
    ScoringMatrix matrix;
    const EmotionReading energetic{Emotion::energetic, {{Emotion::energetic, 1.0}}, true, 0.0};
    for (int i = 0; i < 40; ++i) {
        matrix.record(energetic, MoodGenre::popEnergetic);
    }
    EXPECT_EQ(matrix.facePresenceCount, 40);
    // Each reading adds 1/√1.36 ≈ 0.857, so the mean over 40 readings is about 85.7, which rounds
    // to 86.
    EXPECT_EQ(matrix.faceScore(), 86);
}

TEST(ScoringMatrixTest, AllZeroConfidencesCountAndLowerTheMean) {
    ScoringMatrix matrix;
    matrix.record({Emotion::sad, {{Emotion::sad, 1.0}}, true, 0.0}, MoodGenre::balladSad);
    matrix.record({Emotion::neutral, {}, true, 0.0}, MoodGenre::balladSad);
    EXPECT_EQ(matrix.facePresenceCount, 2);
    // The sad reading adds 1.0 and the empty profile adds 0, but both have a face, so both count:
    // the mean is 0.5, giving 50.
    EXPECT_EQ(matrix.faceScore(), 50);
}

TEST(ScoringMatrixTest, ScoreRoundsHalvesAwayFromZero) {
    ScoringMatrix matrix;
    matrix.accumulatedSimilarity = 1.0;
    matrix.facePresenceCount = 8; // mean 0.125 -> 12.5 -> 13
    EXPECT_EQ(matrix.faceScore(), 13);
    matrix.accumulatedSimilarity = 0.625;
    matrix.facePresenceCount = 1; // 62.5 -> 63
    EXPECT_EQ(matrix.faceScore(), 63);
}
