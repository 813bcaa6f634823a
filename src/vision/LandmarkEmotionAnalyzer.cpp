/*
 * Derives emotion weights from the face bounding box alone and ignores the frame's pixels. Box
 * height drives energetic against neutral, and distance from the centre drives sad. Happy is
 * height minus that distance, floored at zero. The four values are then divided by their sum.
 */
#include "vision/LandmarkEmotionAnalyzer.h"

#include <algorithm>
#include <cmath>

namespace vocalyte {

EmotionReading LandmarkEmotionAnalyzer::analyze(const cv::Mat&, const vision::DetectedFace& face) {
    const vision::NormalizedRect& box = face.boundingBox;
    // A large face reads as close and lively; a face far off centre as withdrawn.
    const double h = std::clamp(box.height, 0.0, 1.0);
    // `off` is 0 for a horizontally centred face and 1 when its centre sits on an image edge.
    // Example: x 0.6 and width 0.2 put the centre at 0.7, so off is 0.4.
    const double off = std::abs(box.x + box.width / 2.0 - 0.5) * 2.0;
    std::map<Emotion, double> values{
        {Emotion::energetic, h},
        {Emotion::neutral, 1.0 - h},
        {Emotion::sad, off},
        {Emotion::happy, std::max(0.0, h - off)},
    };
    double sum = 0.0;
    for (const auto& [emotion, value] : values) {
        sum += value;
    }
    // Example with h 0.5 and off 0.4: the values 0.5, 0.5, 0.4 and 0.1 sum to 1.5 and become about
    // 0.333, 0.333, 0.267 and 0.067.
    if (sum > 0.0) {
        for (auto& [emotion, value] : values) {
            value /= sum;
        }
    }
    return EmotionReading{dominantEmotion(values), values, true, 0.0};
}

} // namespace vocalyte
