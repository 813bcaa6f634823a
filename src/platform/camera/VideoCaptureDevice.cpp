/*
 * Finds and reads a Linux camera through OpenCV's V4L2 backend, turning OpenCV exceptions into the
 * false results that CaptureDevice callers test for.
 */
#include "platform/camera/VideoCaptureDevice.h"

#include <QDir>
#include <QRegularExpression>

#include <optional>

namespace vocalyte::camera {

std::unique_ptr<CaptureDevice> VideoCaptureDevice::defaultCamera() {
    static const QRegularExpression videoNode(QStringLiteral("^video(\\d+)$"));
    std::optional<int> lowest;
    const QStringList names = QDir(QStringLiteral("/dev")).entryList(QDir::System | QDir::Files);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = videoNode.match(name);
        if (match.hasMatch()) {
            const int index = match.captured(1).toInt();
            // Indices compare as numbers, so video2 wins over video10 even though it sorts after
            // it as text.
            lowest = lowest ? std::min(*lowest, index) : index;
        }
    }
    if (!lowest) {
        return nullptr;
    }
    return std::make_unique<VideoCaptureDevice>(*lowest);
}

VideoCaptureDevice::VideoCaptureDevice(int index)
    : m_index(index) {}

bool VideoCaptureDevice::open() {
    try {
        // The V4L2 backend is named so that index N means the same /dev/videoN that defaultCamera
        // found.
        return m_capture.open(m_index, cv::CAP_V4L2);
    } catch (const cv::Exception&) {
        return false;
    }
}

bool VideoCaptureDevice::read(cv::Mat& frame) {
    try {
        // A read that succeeds with an empty image also counts as the end of input, so true always
        // comes with pixels.
        return m_capture.read(frame) && !frame.empty();
    } catch (const cv::Exception&) {
        // A camera that fails mid-stream has gone as far as the session is concerned.
        return false;
    }
}

} // namespace vocalyte::camera
