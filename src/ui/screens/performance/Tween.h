#pragma once

#include "ui/kit/Animations.h"

namespace vocalyte::performance {

/// A value that moves to each new target along a curve in a fixed time, starting from wherever it is
/// at that moment, so a motion interrupted half-way carries on from there.
class Tween {
public:
    Tween(double initial, double duration, Curve curve);

    /// Moves towards `target` from clock time `now`; a target it already has changes nothing.
    void setTarget(double target, double now);
    /// Puts the value at `value` at once.
    void jumpTo(double value);

    double target() const { return m_to; }
    double value(double now) const;
    bool isSettled(double now) const;

private:
    double m_from;
    double m_to;
    double m_start = 0.0;
    double m_duration;
    Curve m_curve;
};

} // namespace vocalyte::performance
