#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <map>
#include <optional>

namespace vocalyte {

enum class Emotion { happy, sad, energetic, neutral };

/// All cases in their declared order.
inline constexpr std::array<Emotion, 4> allEmotions{Emotion::happy, Emotion::sad, Emotion::energetic,
                                                    Emotion::neutral};

/// The case name: "happy", "sad", "energetic" or "neutral".
QString emotionText(Emotion emotion);
/// The case whose name is exactly `text`; none for any other text.
std::optional<Emotion> emotionFromText(QStringView text);

/// One facial-expression reading.
struct EmotionReading {
    Emotion dominant = Emotion::neutral;
    std::map<Emotion, double> confidences;
    bool faceDetected = false;
    double smile = 0.0;

    /// Neutral with full confidence, no face and no smile.
    static const EmotionReading& neutral();
};

} // namespace vocalyte
