/*
 * Gives tests a camera-access backend whose answer they control. requestAccess only counts the
 * call and stores its completion. answer sets the status, then runs the stored completion on a
 * separate thread and joins it before returning. One mutex guards the status, the pending
 * completion and the count.
 */
#include "support/TestCameraAccess.h"

#include <thread>
#include <utility>

namespace vocalyte::camera {

AuthorizationStatus TestCameraAccess::status() const {
    const std::lock_guard lock(m_mutex);
    return m_status;
}

void TestCameraAccess::requestAccess(std::function<void(bool granted)> completion) {
    const std::lock_guard lock(m_mutex);
    ++m_requests;
    // A second request before an answer replaces the first completion, which then never runs.
    m_pending = std::move(completion);
}

int TestCameraAccess::requestCount() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void TestCameraAccess::answer(bool granted) {
    std::function<void(bool)> completion;
    {
        const std::lock_guard lock(m_mutex);
        m_status = granted ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
        // Taken out under the lock but run after it is released, so the completion can call
        // status() without blocking on this mutex.
        completion = std::exchange(m_pending, nullptr);
    }
    if (completion) {
        // Capturing by reference works because the join below keeps completion and granted alive
        // until the thread ends.
        std::thread platform([&] { completion(granted); });
        platform.join();
    }
}

} // namespace vocalyte::camera
