#pragma once

#include "ui/kit/Animations.h"

namespace vocalyte::performance {

/// How far in a piece that comes and goes is: 0 out, 1 in. Each change moves it with a critically
/// damped spring of the response that the change asks for, from where it is at that moment.
class PresenceSpring {
public:
    /// Sends the piece in (true) or out, with a spring of `response` seconds, from clock time `now`.
    void setShown(bool shown, double response, double now);
    bool isShown() const { return m_shown; }
    double value(double now) const { return m_spring.value(now); }
    bool isSettled(double now) const { return m_spring.isSettled(now); }
    /// True while the piece is in or still on its way out.
    bool isPresent(double now) const { return m_shown || !isSettled(now); }

private:
    bool m_shown = false;
    SpringValue m_spring{0.3, 1.0, 0.0};
};

} // namespace vocalyte::performance
