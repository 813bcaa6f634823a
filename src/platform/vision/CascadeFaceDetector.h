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
///
/// Between two searches of the whole picture the faces are tracked: the cascade looks again only around
/// where each face was, at sizes near its last. When a tracked face is not found there, the whole picture
/// is searched in the same call, so a face that leaves is never reported; a face that newly comes into
/// view is found by the next whole search, a few frames later.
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

    /// How many calls in a row may track the faces before the whole picture is searched again.
    static constexpr int trackedCalls = 3;

private:
    /// The cascade's faces in `small` (the reduced, equalised grey picture), in its pixels.
    std::vector<cv::Rect> findFaces(const cv::Mat& small);
    std::vector<cv::Rect> searchWholePicture(const cv::Mat& small);
    /// The faces found again near the tracked ones; fewer when one of them was not there.
    std::vector<cv::Rect> searchAroundTracked(const cv::Mat& small);

    cv::CascadeClassifier m_cascade;
    std::optional<LandmarkNetwork> m_landmarks;
    /// The faces of the last call, in the pixels of its reduced picture, and that picture's size.
    std::vector<cv::Rect> m_tracked;
    cv::Size m_trackedIn;
    int m_callsSinceWholeSearch = 0;
};

} // namespace vocalyte::vision
