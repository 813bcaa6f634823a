#pragma once

#include <chrono>
#include <functional>

struct pa_mainloop_api;
struct pa_time_event;

namespace vocalyte::audio {

/// A single-shot timer on a PulseAudio main loop. Made, used and destroyed on the loop's thread.
class PulseTimer {
public:
    PulseTimer(pa_mainloop_api& api, std::function<void()> onTimeout);
    ~PulseTimer();
    PulseTimer(const PulseTimer&) = delete;
    PulseTimer& operator=(const PulseTimer&) = delete;

    /// Runs the handler once `delay` from now, in place of any time set before.
    void start(std::chrono::microseconds delay);
    void stop();
    bool isActive() const { return m_active; }

private:
    pa_mainloop_api& m_api;
    std::function<void()> m_onTimeout;
    pa_time_event* m_event = nullptr;
    bool m_active = false;
};

} // namespace vocalyte::audio
