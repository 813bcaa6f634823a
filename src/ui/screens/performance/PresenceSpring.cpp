/*
 * Changes presence without a jump: each change restarts the spring from its current value toward 1
 * or 0.
 */
#include "ui/screens/performance/PresenceSpring.h"

namespace vocalyte::performance {

void PresenceSpring::setShown(bool shown, double response, double now) {
    // A repeated request returns early, keeping the running spring and its response.
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    m_spring = SpringValue(response, 1.0, m_spring.value(now));
    m_spring.setTarget(shown ? 1.0 : 0.0, now);
}

} // namespace vocalyte::performance
