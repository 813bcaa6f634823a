/*
 * Wraps a capture device only after it has opened, so every CaptureDeviceInput holds an opened
 * device.
 */
#include "platform/camera/CaptureDeviceInput.h"

namespace vocalyte::camera {

std::unique_ptr<CaptureDeviceInput> CaptureDeviceInput::make(std::unique_ptr<CaptureDevice> device) {
    if (!device || !device->open()) {
        return nullptr;
    }
    return std::unique_ptr<CaptureDeviceInput>(new CaptureDeviceInput(std::move(device)));
}

} // namespace vocalyte::camera
