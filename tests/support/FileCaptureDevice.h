#pragma once

#include "platform/camera/CaptureDevice.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <opencv2/videoio.hpp>
#include <optional>

namespace vocalyte::camera {

/// Test backend: image files or a video file played as a camera, one frame per interval. Images are read
/// unchanged (grey, 16-bit or with alpha as stored); an unreadable image gives an empty frame.
class FileCaptureDevice final : public CaptureDevice {
public:
    struct Options {
        std::chrono::milliseconds frameInterval{33};
        /// Starts again after the last frame; without it the device goes away at the end, like a
        /// camera being unplugged.
        bool loop = true;
    };

    static std::unique_ptr<FileCaptureDevice> images(QStringList paths, Options options);
    static std::unique_ptr<FileCaptureDevice> video(QString path, Options options);

    bool open() override;
    bool read(cv::Mat& frame) override;

private:
    FileCaptureDevice(QStringList images, QString video, Options options);
    bool readNext(cv::Mat& frame);

    QStringList m_images;
    QString m_video;
    Options m_options;
    cv::VideoCapture m_capture;
    qsizetype m_next = 0;
    std::optional<std::chrono::steady_clock::time_point> m_due;
};

} // namespace vocalyte::camera
