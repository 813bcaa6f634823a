#pragma once

#include "platform/vision/FaceDetector.h"
#include "platform/vision/LandmarkNetwork.h"

#include <memory>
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

    /// Loads both models. Never fails: without a cascade every `perform` throws; without a landmark model
    /// faces come without landmarks.
    CascadeFaceDetector(const std::string& cascadePath,
                                const std::optional<std::string>& landmarkModelPath);

    /// The request over the default cascade and the program's landmark model resource.
    static std::unique_ptr<CascadeFaceDetector> makeDefault();

    /// Runs on the calling thread (the camera's frame thread).
    std::vector<DetectedFace> perform(const cv::Mat& image, ImageOrientation orientation) override;

private:
    cv::CascadeClassifier m_cascade;
    std::optional<LandmarkNetwork> m_landmarks;
};

} // namespace vocalyte::vision
