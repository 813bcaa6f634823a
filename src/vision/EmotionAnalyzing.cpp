/*
 * Picks the top-scoring emotion by a linear scan, keeping the earliest on a tie and falling back
 * to neutral for an empty map.
 */
#include "vision/EmotionAnalyzing.h"

namespace vocalyte {

Emotion dominantEmotion(const std::map<Emotion, double>& scores) {
    auto best = scores.begin();
    if (best == scores.end()) {
        return Emotion::neutral;
    }
    for (auto it = std::next(best); it != scores.end(); ++it) {
        if (it->second > best->second) {
            best = it;
        }
    }
    return best->first;
}

} // namespace vocalyte
