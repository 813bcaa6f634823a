/*
 * Scores how closely the singer's fused facial expression matches the expression a song's mood
 * asks for. Each reading with a face is compared with the mood's target profile by cosine
 * similarity over the four emotions. The turn's face score is the mean of those similarities,
 * scaled to 0–100.
 */
#include "engine/ScoringMatrix.h"

#include <cmath>

namespace vocalyte {

namespace {

double valueOf(const ExpressionProfile& profile, Emotion emotion) {
    const auto found = profile.find(emotion);
    return found == profile.end() ? 0.0 : found->second;
}

} // namespace

double cosineSimilarity(const ExpressionProfile& a, const ExpressionProfile& b) {
    double dot = 0.0;
    double normA = 0.0;
    double normB = 0.0;
    for (Emotion emotion : allEmotions) {
        const double x = valueOf(a, emotion);
        const double y = valueOf(b, emotion);
        dot += x * y;
        normA += x * x;
        normB += y * y;
    }
    if (normA > 0.0 && normB > 0.0) {
        // Example: a reading of {happy 1} against the uplifting-joy target {happy 1, energetic
        // 0.4} gives dot 1 and norms 1 and √1.16 ≈ 1.077, so about 0.93.
        return dot / (std::sqrt(normB) * std::sqrt(normA));
    }
    return 0.0;
}

const ExpressionProfile& targetProfile(MoodGenre genre) {
    static const ExpressionProfile popEnergetic{{Emotion::energetic, 1.0}, {Emotion::happy, 0.6}};
    static const ExpressionProfile balladSad{{Emotion::sad, 1.0}};
    static const ExpressionProfile upliftingJoy{{Emotion::happy, 1.0}, {Emotion::energetic, 0.4}};
    static const ExpressionProfile chill{{Emotion::neutral, 1.0}, {Emotion::happy, 0.3}};
    switch (genre) {
    case MoodGenre::popEnergetic:
        return popEnergetic;
    case MoodGenre::balladSad:
        return balladSad;
    case MoodGenre::upliftingJoy:
        return upliftingJoy;
    case MoodGenre::chill:
        return chill;
    }
    return chill;
}

void ScoringMatrix::record(const EmotionReading& fused, MoodGenre genre) {
    if (!fused.faceDetected) {
        return;
    }
    facePresenceCount += 1;
    accumulatedSimilarity += cosineSimilarity(fused.confidences, targetProfile(genre));
}

qint64 ScoringMatrix::faceScore() const {
    if (facePresenceCount < 1) {
        return 0;
    }
    // E.g. similarities summing to 1.5 over 2 counted readings give 75.
    return std::llround(accumulatedSimilarity / static_cast<double>(facePresenceCount) * 100.0);
}

} // namespace vocalyte
