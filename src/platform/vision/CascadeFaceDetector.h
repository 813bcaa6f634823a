#pragma once

#include "platform/vision/FaceDetector.h"
#include "platform/vision/LandmarkNetwork.h"

namespace vocalyte::files {
class Resources;
}

#include <opencv2/objdetect.hpp>
#include <optional>
#include <string>

namespace vocalyte::vision {

/// Faces found by OpenCV's Haar frontal-face cascade, each with the outer-lip contour of the 68-point
/// landmark network.
class CascadeFaceDetector final : public FaceDetector {
public:
    /// Debian's frontal-face cascade from opencv-data (the "alt2" training, which mistakes fewer things
    /// for faces than the default one).
    static std::string defaultCascadePath();

    /// Loads both models. Never fails: without a cascade every `detect` throws; without a landmark model
    /// faces come without landmarks.
    CascadeFaceDetector(const std::string& cascadePath, const std::optional<std::string>& landmarkModelPath);
    /// The default cascade and the landmark model "FaceLandmarks68.onnx" of `resources`.
    explicit CascadeFaceDetector(const files::Resources& resources);

    /// Runs on the calling thread (the camera's frame thread).
    std::vector<DetectedFace> detect(const cv::Mat& frame) override;

private:
    cv::CascadeClassifier m_cascade;
    std::optional<LandmarkNetwork> m_landmarks;
};

} // namespace vocalyte::vision
