#pragma once

#include "platform/camera/CaptureDevice.h"

#include <memory>

namespace vocalyte::camera {

/// An opened camera, ready to be added to a capture session.
class CaptureDeviceInput {
public:
    /// Opens `device`; none when there is no device or it cannot be opened. Runs on the session thread.
    static std::unique_ptr<CaptureDeviceInput> make(std::unique_ptr<CaptureDevice> device);

    CaptureDevice& device() { return *m_device; }

private:
    explicit CaptureDeviceInput(std::unique_ptr<CaptureDevice> device)
        : m_device(std::move(device)) {}

    std::unique_ptr<CaptureDevice> m_device;
};

} // namespace vocalyte::camera
