#pragma once

#include "platform/vision/FaceLandmarksRequest.h"

#include <functional>

namespace vocalyte::vision {

/// Test backend: gives whatever its script returns for each image (the script may throw to fail).
class ScriptedFaceLandmarksRequest final : public FaceLandmarksRequest {
public:
    using Script = std::function<std::vector<FaceObservation>(const cv::Mat& image)>;

    explicit ScriptedFaceLandmarksRequest(Script script)
        : m_script(std::move(script)) {}

    /// Runs on the calling thread.
    std::vector<FaceObservation> perform(const cv::Mat& image, ImageOrientation) override {
        return m_script(image);
    }

private:
    Script m_script;
};

} // namespace vocalyte::vision
