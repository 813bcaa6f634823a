#pragma once

#include "game/Emotion.h"
#include "library/SongKinds.h"

#include <QtGlobal>

#include <map>

namespace vocalyte {

/// Weight per emotion; an emotion missing from the map counts as 0.
using ExpressionProfile = std::map<Emotion, double>;

/// Cosine of the angle between two profiles over the four emotions; 0 when either is all zeros.
double cosineSimilarity(const ExpressionProfile& a, const ExpressionProfile& b);

/// The expression a song of this mood asks of the singer.
const ExpressionProfile& targetProfile(MoodGenre genre);

/// The running face score of one turn.
struct ScoringMatrix {
    double accumulatedSimilarity = 0.0;
    qint64 facePresenceCount = 0;

    /// Counts one fused reading against the song's target; readings without a face change nothing.
    void record(const EmotionReading& fused, MoodGenre genre);
    /// Mean similarity as a score from 0 to 100; 0 before any face was counted.
    qint64 faceScore() const;
};

} // namespace vocalyte
