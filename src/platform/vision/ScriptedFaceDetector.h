#pragma once

#include "platform/vision/FaceDetector.h"

#include <functional>

namespace vocalyte::vision {

/// Test backend: gives whatever its script returns for each image (the script may throw to fail).
class ScriptedFaceDetector final : public FaceDetector {
public:
    using Script = std::function<std::vector<DetectedFace>(const cv::Mat& image)>;

    explicit ScriptedFaceDetector(Script script)
        : m_script(std::move(script)) {}

    /// Runs on the calling thread.
    std::vector<DetectedFace> perform(const cv::Mat& image, ImageOrientation) override {
        return m_script(image);
    }

private:
    Script m_script;
};

} // namespace vocalyte::vision
