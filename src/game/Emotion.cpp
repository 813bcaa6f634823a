/*
 * Converts emotions to and from their lower-case names and keeps one shared neutral reading.
 */
#include "game/Emotion.h"

namespace vocalyte {

QString emotionText(Emotion emotion) {
    switch (emotion) {
    case Emotion::happy:
        return QStringLiteral("happy");
    case Emotion::sad:
        return QStringLiteral("sad");
    case Emotion::energetic:
        return QStringLiteral("energetic");
    case Emotion::neutral:
        return QStringLiteral("neutral");
    }
    // Reached only for a value outside the four cases, giving an empty string.
    return {};
}

std::optional<Emotion> emotionFromText(QStringView text) {
    for (Emotion emotion : allEmotions) {
        if (text == emotionText(emotion)) {
            return emotion;
        }
    }
    return std::nullopt;
}

const EmotionReading& EmotionReading::neutral() {
    // Built once on the first call; every call returns the same object.
    static const EmotionReading reading{Emotion::neutral, {{Emotion::neutral, 1.0}}, false, 0.0};
    return reading;
}

} // namespace vocalyte
