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
constexpr int minNeighbours = 5;
// A tracked face is looked for within half its size around its last place, from a little smaller to a
// little larger than it was: a singer moves far less than that in an eighth of a second.
constexpr double trackingMargin = 0.5;
constexpr double trackedSmallest = 0.75;
constexpr double trackedLargest = 1.35;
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
    const std::vector<cv::Rect> found = findFaces(small);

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

std::vector<cv::Rect> CascadeFaceDetector::findFaces(const cv::Mat& small) {
    std::vector<cv::Rect> found;
    const bool mayTrack =
        !m_tracked.empty() && m_trackedIn == small.size() && m_callsSinceWholeSearch < trackedCalls;
    if (mayTrack) {
        found = searchAroundTracked(small);
    }
    if (mayTrack && found.size() == m_tracked.size()) {
        ++m_callsSinceWholeSearch;
    } else {
        found = searchWholePicture(small);
        m_callsSinceWholeSearch = 0;
    }
    m_tracked = found;
    m_trackedIn = small.size();
    return found;
}

std::vector<cv::Rect> CascadeFaceDetector::searchWholePicture(const cv::Mat& small) {
    std::vector<cv::Rect> found;
    const int minSide =
        std::max(cascadeWindow, static_cast<int>(smallestFace * std::min(small.cols, small.rows)));
    m_cascade.detectMultiScale(small, found, scaleStep, minNeighbours, 0, cv::Size(minSide, minSide));
    return found;
}

std::vector<cv::Rect> CascadeFaceDetector::searchAroundTracked(const cv::Mat& small) {
    const cv::Rect picture(cv::Point(0, 0), small.size());
    std::vector<cv::Rect> found;
    for (const cv::Rect& face : m_tracked) {
        const int margin = static_cast<int>(trackingMargin * face.width);
        const cv::Rect around =
            cv::Rect(face.x - margin, face.y - margin, face.width + 2 * margin, face.height + 2 * margin) &
            picture;
        const auto smallest = std::max(cascadeWindow, static_cast<int>(trackedSmallest * face.width));
        const auto largest = static_cast<int>(trackedLargest * face.width);
        std::vector<cv::Rect> near;
        m_cascade.detectMultiScale(small(around), near, scaleStep, minNeighbours, 0,
                                   cv::Size(smallest, smallest), cv::Size(largest, largest));
        // The largest one there is the tracked face; one already found for a neighbour is not counted twice.
        const auto largestNear =
            std::max_element(near.begin(), near.end(),
                             [](const cv::Rect& a, const cv::Rect& b) { return a.area() < b.area(); });
        if (largestNear == near.end()) {
            continue;
        }
        const cv::Rect again = *largestNear + around.tl();
        const cv::Point centre = (again.tl() + again.br()) / 2;
        if (std::none_of(found.begin(), found.end(),
                         [&](const cv::Rect& other) { return other.contains(centre); })) {
            found.push_back(again);
        }
    }
    return found;
}

} // namespace vocalyte::vision
