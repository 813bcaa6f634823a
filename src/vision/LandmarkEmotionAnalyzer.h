#pragma once

#include "vision/EmotionAnalyzing.h"

namespace vocalyte {

/// Guesses the expression from where the face sits and how large it is; stands in when the
/// classifier model cannot be loaded.
class LandmarkEmotionAnalyzer final : public EmotionAnalyzing {
public:
    /// Runs on the camera's frame thread; never fails.
    EmotionReading analyze(const cv::Mat& frame, const vision::DetectedFace& face) override;
};

} // namespace vocalyte
