/*
 * Interpolates from a start value to a target over a fixed duration along an easing curve,
 * measured against clock times the caller passes in.
 */
#include "ui/screens/performance/Tween.h"

namespace vocalyte::performance {

Tween::Tween(double initial, double duration, Curve curve)
    : m_from(initial)
    , m_to(initial)
    , m_duration(duration)
    , m_curve(curve) {}

void Tween::setTarget(double target, double now) {
    if (target == m_to) {
        return;
    }
    // Starting from the current value means a retarget mid-glide does not jump.
    m_from = value(now);
    m_to = target;
    m_start = now;
}

void Tween::jumpTo(double value) {
    // m_start is left as it is; with from equal to to, the value stays constant at any time and
    // isSettled holds.
    m_from = value;
    m_to = value;
}

double Tween::value(double now) const {
    if (m_duration <= 0.0) {
        return m_to;
    }
    // E.g. from 0 to 1 over 0.1 s on a linear curve, 0.05 s after the start gives 0.5.
    return m_from + (m_to - m_from) * ease(m_curve, (now - m_start) / m_duration);
}

bool Tween::isSettled(double now) const {
    return m_from == m_to || now - m_start >= m_duration;
}

} // namespace vocalyte::performance
