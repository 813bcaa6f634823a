#pragma once

#include "game/Emotion.h"
#include "platform/vision/DetectedFace.h"

#include <opencv2/core/mat.hpp>

namespace vocalyte {

/// A classifier of the facial expression of one face in a camera frame.
class EmotionAnalyzing {
public:
    virtual ~EmotionAnalyzing() = default;

    /// The expression of `face` in the 32-bit BGRA camera `frame`; the reading's smile is left at 0.
    /// Runs on the camera's frame thread. Throws std::exception when the analysis fails.
    virtual EmotionReading analyze(const cv::Mat& frame, const vision::DetectedFace& face) = 0;
};

/// The emotion with the largest value; on a tie the one met first in `scores` stays.
Emotion dominantEmotion(const std::map<Emotion, double>& scores);

} // namespace vocalyte
