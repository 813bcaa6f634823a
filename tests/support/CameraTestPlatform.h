#pragma once

#include "support/FileCaptureDevice.h"
#include "support/TestCameraAccess.h"
#include "vision/CameraController.h"

#include <atomic>
#include <memory>

namespace vocalyte::testsupport {

/// A camera controller's platform on test backends: the permission set by the test, image files as
/// the camera (looping every 10 ms unless told otherwise) and the given face detector and clock.
struct CameraTestPlatform {
    std::shared_ptr<camera::TestCameraAccess> access =
        std::make_shared<camera::TestCameraAccess>(camera::AuthorizationStatus::authorized);
    QStringList images;
    camera::FileCaptureDevice::Options options{std::chrono::milliseconds(10), true};
    /// How often the controller asked for a camera.
    std::shared_ptr<std::atomic<int>> cameraRequests = std::make_shared<std::atomic<int>>(0);
    /// When false the system has no camera.
    std::shared_ptr<std::atomic<bool>> cameraPresent = std::make_shared<std::atomic<bool>>(true);

    CameraController::Platform make(std::unique_ptr<vision::FaceDetector> faceDetector,
                                    CameraController::MediaClock clock) const {
        return CameraController::Platform{
            access,
            [images = images, options = options, requests = cameraRequests,
             present = cameraPresent]() -> std::unique_ptr<camera::CaptureDevice> {
                ++*requests;
                if (!*present) {
                    return nullptr;
                }
                return camera::FileCaptureDevice::images(images, options);
            },
            std::move(faceDetector),
            std::move(clock),
        };
    }
};

/// Seconds of steady_clock, as the program's media clock.
inline double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace vocalyte::testsupport
