#pragma once

#include <atomic>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace vocalyte::audio {

/// Wakes the thread that made it from any other thread, real-time threads included: ringing writes one
/// counter to an eventfd (no lock, no allocation, never blocks), and the owner's event loop then runs
/// the handler once for any number of rings since the last run.
class Doorbell {
public:
    /// Made on the thread whose event loop runs `onRing`.
    explicit Doorbell(std::function<void()> onRing);
    ~Doorbell();
    Doorbell(const Doorbell&) = delete;
    Doorbell& operator=(const Doorbell&) = delete;

    /// Any thread; must not block.
    void ring();

private:
    void answer();

    int m_descriptor = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_onRing;
    /// Set by the first ring after an answer, so that a burst of rings costs one write.
    std::atomic<bool> m_rung{false};
};

} // namespace vocalyte::audio
