#pragma once

#include <functional>
#include <memory>
#include <opencv2/core/mat.hpp>

namespace vocalyte::camera {

/// A source of video frames: a camera, or files standing in for one.
class CaptureDevice {
public:
    virtual ~CaptureDevice() = default;

    /// Opens the device for capture; false when it cannot be opened. Runs on the thread that starts the
    /// capture.
    virtual bool open() = 0;
    /// Waits for the next frame, in whatever format the device gives; false once the device has stopped
    /// delivering (unplugged, end of input). Runs on the capture thread.
    virtual bool read(cv::Mat& frame) = 0;
};

/// Gives the camera to use, or none when the system has none.
using CaptureDeviceProvider = std::function<std::unique_ptr<CaptureDevice>()>;

} // namespace vocalyte::camera
