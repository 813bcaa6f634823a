#pragma once

namespace vocalyte {

/// Timing curves of the kit's animations.
enum class Curve { linear, easeIn, easeOut, easeInOut };

/// `curve` at progress `t` in [0, 1]; ease-in-out is the cubic Bézier (0.42, 0, 0.58, 1).
double ease(Curve curve, double t);

/// An animation started once that runs forever: from `from` to `to` in `duration` seconds, then either
/// jumps back and starts again, or (reversing) runs back to `from` and so on. With a delay, every leg
/// first waits `delay` seconds, holding the value it ended at.
class RepeatingAnimation {
public:
    struct Timing {
        double duration = 1.0;
        Curve curve = Curve::linear;
        bool reverses = false;
        double delay = 0.0;
    };

    RepeatingAnimation(double from, double to, Timing timing);

    /// Starts the animation at clock time `now` (the piece was first shown).
    void start(double now);
    bool isStarted() const { return m_started; }
    /// The value at clock time `now`: `from` before the start.
    double value(double now) const;

private:
    double m_from;
    double m_to;
    Timing m_timing;
    double m_startTime = 0.0;
    bool m_started = false;
};

/// A damped spring with the response (period of the undamped motion, seconds) and damping fraction
/// (1 = critically damped) of the interface animations. Retargeting keeps position and velocity, so a
/// motion interrupted half-way turns smoothly.
class SpringValue {
public:
    SpringValue(double response, double dampingFraction, double initial);

    /// Moves towards `target` from clock time `now`.
    void setTarget(double target, double now);
    double target() const { return m_target; }
    double value(double now) const;
    double velocity(double now) const;
    /// True once the motion is within a ten-thousandth of the target and nearly still.
    bool isSettled(double now) const;

private:
    struct State {
        double position;
        double velocity;
    };
    State stateAt(double now) const;

    double m_omega;
    double m_damping;
    double m_target;
    double m_startPosition;
    double m_startVelocity = 0.0;
    double m_startTime = 0.0;
};

} // namespace vocalyte
