/*
 * Combines one reading with state kept between calls. Each emotion's confidence is weighted, a
 * gated smile is blended into happy, and the values are normalised to sum to 1. They are then
 * exponentially smoothed against the earlier results held in smoothed.
 */
#include "vision/EmotionFusion.h"

#include "vision/EmotionAnalyzing.h"

namespace vocalyte {

namespace {

double valueOr(const std::map<Emotion, double>& map, Emotion emotion, double fallback) {
    const auto found = map.find(emotion);
    return found == map.end() ? fallback : found->second;
}

} // namespace

EmotionReading EmotionFusion::fuse(const EmotionReading& reading) {
    std::map<Emotion, double> weighted;
    for (Emotion emotion : allEmotions) {
        weighted[emotion] = valueOr(reading.confidences, emotion, 0.0) * valueOr(sensitivity, emotion, 1.0);
    }
    // A smile below the gate adds nothing to happy.
    const double gated = reading.smile >= smileGate ? reading.smile : 0.0;
    weighted[Emotion::happy] = weighted[Emotion::happy] * happyModelWeight + gated * happyVisionWeight;

    double total = 0.0;
    for (const auto& [emotion, value] : weighted) {
        total += value;
    }
    // An all-zero total is left as it is, which avoids a division by zero.
    if (total > 0.0) {
        for (auto& [emotion, value] : weighted) {
            value /= total;
        }
    }
    for (Emotion emotion : allEmotions) {
        // The first time, previous equals the new value, so the result starts unsmoothed.
        const double previous = valueOr(smoothed, emotion, weighted[emotion]);
        smoothed[emotion] = weighted[emotion] * smoothingFactor + previous * (1.0 - smoothingFactor);
    }
    return EmotionReading{dominantEmotion(smoothed), smoothed, true, reading.smile};
}

} // namespace vocalyte
