#pragma once

#include "platform/camera/CameraAccess.h"

#include <mutex>

namespace vocalyte::camera {

/// Test backend: the status is set by the test; a request waits until the test answers it, and the
/// answer arrives on a thread of its own, as a platform prompt's would.
class TestCameraAccess final : public CameraAccess {
public:
    explicit TestCameraAccess(AuthorizationStatus status)
        : m_status(status) {}

    AuthorizationStatus status() const override;
    void requestAccess(std::function<void(bool granted)> completion) override;

    int requestCount() const;
    /// Answers the pending request (if any) from another thread, and waits until its completion has run.
    /// A granted answer makes the status authorized, a refused one denied.
    void answer(bool granted);

private:
    mutable std::mutex m_mutex;
    AuthorizationStatus m_status;
    std::function<void(bool)> m_pending;
    int m_requests = 0;
};

} // namespace vocalyte::camera
