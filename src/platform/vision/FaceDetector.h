#pragma once

#include "platform/vision/DetectedFace.h"

#include <opencv2/core/mat.hpp>
#include <vector>

namespace vocalyte::vision {

/// Finds the faces in a 32-bit BGRA image with their landmarks. Made once and reused for every frame;
/// used by one thread at a time.
class FaceDetector {
public:
    virtual ~FaceDetector() = default;

    /// The faces in a stable order (left to right, then top to bottom); empty when there is none.
    /// Throws std::exception when the image cannot be analysed.
    virtual std::vector<DetectedFace> perform(const cv::Mat& bgra, ImageOrientation orientation) = 0;
};

} // namespace vocalyte::vision
