/*
 * Wraps one main-loop time event. It is made on the first start(), only rearmed or disarmed after
 * that, and freed on destruction. m_active is cleared just before the handler runs, so the handler
 * may start the timer again.
 */
#include "platform/audio/PulseTimer.h"

#include <pulse/mainloop-api.h>
#include <pulse/timeval.h>

namespace vocalyte::audio {

PulseTimer::PulseTimer(pa_mainloop_api& api, std::function<void()> onTimeout)
    : m_api(api)
    , m_onTimeout(std::move(onTimeout)) {}

PulseTimer::~PulseTimer() {
    if (m_event != nullptr) {
        m_api.time_free(m_event);
    }
}

void PulseTimer::start(std::chrono::microseconds delay) {
    timeval due{};
    pa_gettimeofday(&due);
    pa_timeval_add(&due, static_cast<pa_usec_t>(delay.count()));
    m_active = true;
    if (m_event != nullptr) {
        m_api.time_restart(m_event, &due);
        return;
    }
    m_event = m_api.time_new(
        &m_api, &due,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
            auto* const timer = static_cast<PulseTimer*>(self);
            timer->m_active = false;
            timer->m_onTimeout();
        },
        this);
}

void PulseTimer::stop() {
    if (m_event != nullptr) {
        // A null time disarms the event but keeps it for the next start().
        m_api.time_restart(m_event, nullptr);
    }
    m_active = false;
}

} // namespace vocalyte::audio
