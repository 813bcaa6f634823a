#pragma once

#include "platform/camera/CaptureDevice.h"

#include <opencv2/videoio.hpp>

namespace vocalyte::camera {

/// A V4L2 camera through OpenCV's VideoCapture.
class VideoCaptureDevice final : public CaptureDevice {
public:
    /// The lowest-numbered /dev/videoN; none when there is no video device node. Linux cameras carry no
    /// position, so the first one stands for the front camera.
    static std::unique_ptr<CaptureDevice> defaultCamera();

    explicit VideoCaptureDevice(int index);

    bool open() override;
    bool read(cv::Mat& frame) override;

private:
    int m_index;
    cv::VideoCapture m_capture;
};

} // namespace vocalyte::camera
