#include "platform/vision/CascadeFaceDetector.h"

#include "platform/files/Resources.h"
#include "platform/vision/ImageConversion.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace vocalyte::vision {

namespace {

// The cascade runs on a copy at most this wide, and looks only for faces at least this share of the
// picture's shorter side: a singer facing the camera fills far more. Most of the cascade's time goes
// into the smallest windows, so both bounds keep a frame's detection cheap.
constexpr int detectionWidth = 320;
constexpr double smallestFace = 0.15;
constexpr int cascadeWindow = 20;
constexpr double scaleStep = 1.15;
// The cascade's box spans brows to lips; the landmark network was trained on boxes reaching the chin,
// so the box is grown and moved down a little before the landmarks are taken.
constexpr double boxGrowth = 1.15;
constexpr double boxDrop = 0.11;
constexpr std::size_t outerLipFirst = 48;
constexpr std::size_t outerLipLast = 59;

std::optional<std::string> landmarkModelIn(const files::Resources& resources) {
    const auto path = resources.path(u"FaceLandmarks68", u"onnx");
    return path ? std::optional(path->toStdString()) : std::nullopt;
}

} // namespace

std::string CascadeFaceDetector::defaultCascadePath() {
    return "/usr/share/opencv4/haarcascades/haarcascade_frontalface_alt2.xml";
}

CascadeFaceDetector::CascadeFaceDetector(const std::string& cascadePath,
                                         const std::optional<std::string>& landmarkModelPath) {
    try {
        m_cascade.load(cascadePath);
    } catch (const cv::Exception&) {
        m_cascade = cv::CascadeClassifier();
    }
    if (landmarkModelPath) {
        try {
            m_landmarks.emplace(*landmarkModelPath);
        } catch (const cv::Exception&) {
            m_landmarks.reset();
        }
    }
}

CascadeFaceDetector::CascadeFaceDetector(const files::Resources& resources)
    : CascadeFaceDetector(defaultCascadePath(), landmarkModelIn(resources)) {}

std::vector<DetectedFace> CascadeFaceDetector::detect(const cv::Mat& frame) {
    if (m_cascade.empty()) {
        throw std::runtime_error("the face cascade is not loaded");
    }
    const cv::Mat grey = greyImage(frame);
    const double scale = std::min(1.0, static_cast<double>(detectionWidth) / grey.cols);
    cv::Mat small;
    cv::resize(grey, small, cv::Size(), scale, scale, cv::INTER_AREA);
    cv::equalizeHist(small, small);
    std::vector<cv::Rect> found;
    const int minSide =
        std::max(cascadeWindow, static_cast<int>(smallestFace * std::min(small.cols, small.rows)));
    m_cascade.detectMultiScale(small, found, scaleStep, 5, 0, cv::Size(minSide, minSide));

    std::vector<cv::Rect2d> boxes;
    for (const cv::Rect& rect : found) {
        const double side = rect.width / scale * boxGrowth;
        const double centreX = (rect.x + rect.width / 2.0) / scale;
        const double centreY = (rect.y + rect.height / 2.0 + boxDrop * rect.height) / scale;
        boxes.emplace_back(centreX - side / 2.0, centreY - side / 2.0, side, side);
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const cv::Rect2d& a, const cv::Rect2d& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });

    std::vector<DetectedFace> faces;
    for (const cv::Rect2d& box : boxes) {
        DetectedFace face;
        face.boundingBox = {box.x / frame.cols, 1.0 - (box.y + box.height) / frame.rows,
                            box.width / frame.cols, box.height / frame.rows};
        if (m_landmarks) {
            const auto points = m_landmarks->predict(frame, box);
            std::vector<NormalizedPoint> lips;
            for (std::size_t i = outerLipFirst; i <= outerLipLast; ++i) {
                lips.push_back({(points[i].x - box.x) / box.width, 1.0 - (points[i].y - box.y) / box.height});
            }
            face.landmarks = FaceLandmarks{std::move(lips)};
        }
        faces.push_back(std::move(face));
    }
    return faces;
}

} // namespace vocalyte::vision
