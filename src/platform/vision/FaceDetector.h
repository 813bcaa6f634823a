#pragma once

#include "platform/vision/DetectedFace.h"

#include <opencv2/core/mat.hpp>
#include <vector>

namespace vocalyte::vision {

/// Finds the faces in an upright camera frame with their landmarks. Made once and reused for every frame;
/// used by one thread at a time.
class FaceDetector {
public:
    virtual ~FaceDetector() = default;

    /// The faces in the 32-bit BGRA `frame` in a stable order (left to right, then top to bottom); empty
    /// when there is none. Throws std::exception when the frame cannot be analysed.
    virtual std::vector<DetectedFace> detect(const cv::Mat& frame) = 0;
};

} // namespace vocalyte::vision
