#pragma once

#include <functional>

namespace vocalyte::camera {

enum class AuthorizationStatus { notDetermined, denied, authorized };

/// The user's permission to use the camera.
class CameraAccess {
public:
    virtual ~CameraAccess() = default;

    /// Any thread.
    virtual AuthorizationStatus status() const = 0;
    /// Asks for access; `completion` runs later, on a thread of the implementation's choosing.
    virtual void requestAccess(std::function<void(bool granted)> completion) = 0;
};

/// Linux has no camera prompt: access is whether the device nodes let this user open them. Authorized
/// when a video device opens, denied when every one refuses, not yet determined while there is none.
/// A request looks again and answers at once.
class DeviceCameraAccess final : public CameraAccess {
public:
    AuthorizationStatus status() const override;
    void requestAccess(std::function<void(bool granted)> completion) override;
};

} // namespace vocalyte::camera
