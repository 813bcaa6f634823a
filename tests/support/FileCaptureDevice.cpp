/*
 * Plays image files or one video file as a paced camera: read() sleeps until the next frame is
 * due, then readNext() takes the next video frame or image, rewinding at the end when looping.
 */
#include "support/FileCaptureDevice.h"

#include <opencv2/imgcodecs.hpp>
#include <thread>

namespace vocalyte::camera {

std::unique_ptr<FileCaptureDevice> FileCaptureDevice::images(QStringList paths, Options options) {
    return std::unique_ptr<FileCaptureDevice>(new FileCaptureDevice(std::move(paths), {}, options));
}

std::unique_ptr<FileCaptureDevice> FileCaptureDevice::video(QString path, Options options) {
    return std::unique_ptr<FileCaptureDevice>(new FileCaptureDevice({}, std::move(path), options));
}

FileCaptureDevice::FileCaptureDevice(QStringList images, QString video, Options options)
    : m_images(std::move(images))
    , m_video(std::move(video))
    , m_options(options) {}

bool FileCaptureDevice::open() {
    if (m_video.isEmpty()) {
        return !m_images.isEmpty();
    }
    return m_capture.open(m_video.toStdString());
}

bool FileCaptureDevice::read(cv::Mat& frame) {
    const auto now = std::chrono::steady_clock::now();
    if (m_due && *m_due > now) {
        std::this_thread::sleep_until(*m_due);
    }
    // The next frame is due one interval after the later of now and the old due time, so a late
    // caller is not rushed: at 33 ms, reads at 0 and 50 ms give due times 33 then 83 ms.
    m_due = std::max(now, m_due.value_or(now)) + m_options.frameInterval;
    return readNext(frame);
}

bool FileCaptureDevice::readNext(cv::Mat& frame) {
    if (!m_video.isEmpty()) {
        if (m_capture.read(frame)) {
            return true;
        }
        // Reopening the file starts it again from its first frame.
        if (!m_options.loop || !m_capture.open(m_video.toStdString())) {
            return false;
        }
        return m_capture.read(frame);
    }
    if (m_next == m_images.size()) {
        if (!m_options.loop) {
            return false;
        }
        m_next = 0;
    }
    frame = cv::imread(m_images[m_next++].toStdString(), cv::IMREAD_UNCHANGED);
    return true;
}

} // namespace vocalyte::camera
