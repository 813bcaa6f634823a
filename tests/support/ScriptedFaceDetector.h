#pragma once

#include "platform/vision/FaceDetector.h"

#include <functional>

namespace vocalyte::vision {

/// Test backend: gives whatever its script returns for each frame (the script may throw to fail).
class ScriptedFaceDetector final : public FaceDetector {
public:
    using Script = std::function<std::vector<DetectedFace>(const cv::Mat& frame)>;

    explicit ScriptedFaceDetector(Script script)
        : m_script(std::move(script)) {}

    /// Runs on the calling thread.
    std::vector<DetectedFace> detect(const cv::Mat& frame) override { return m_script(frame); }

private:
    Script m_script;
};

} // namespace vocalyte::vision
