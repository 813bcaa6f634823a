/*
 * Provides the time-to-value maths behind kit animations. ease maps progress in [0, 1] through
 * cubic Bézier timing curves. RepeatingAnimation loops between two values with an optional delay
 * and reversal. SpringValue follows a damped spring toward a target in closed form. All are pure
 * functions of the time passed in, so any frame can be computed directly without stepping.
 */
#include "ui/kit/Animations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vocalyte {

namespace {

// One coordinate of a cubic Bézier through (0,0) and (1,1) with inner control values a and b.
double bezier(double a, double b, double s) {
    const double inv = 1.0 - s;
    return 3.0 * inv * inv * s * a + 3.0 * inv * s * s * b + s * s * s;
}

// The derivative of bezier with respect to s, used as Newton's slope.
double bezierSlope(double a, double b, double s) {
    const double inv = 1.0 - s;
    return 3.0 * inv * inv * a + 6.0 * inv * s * (b - a) + 3.0 * s * s * (1.0 - b);
}

double cubicBezier(double x1, double y1, double x2, double y2, double x) {
    // Solve x(s) = x: Newton's method converges in a few steps where the curve is not flat; bisection,
    // always safe since x(s) rises monotonically for control x values in [0, 1], finishes the rest.
    double s = x;
    // Starting from s = x is close for near-linear curves; eight Newton steps are the limit before
    // falling back.
    for (int i = 0; i < 8; ++i) {
        const double error = bezier(x1, x2, s) - x;
        if (std::abs(error) < 1e-12) {
            return bezier(y1, y2, s);
        }
        const double slope = bezierSlope(x1, x2, s);
        // A near-flat slope would throw Newton far off, so bisection takes over.
        if (std::abs(slope) < 1e-6) {
            break;
        }
        s -= error / slope;
    }
    double low = 0.0;
    double high = 1.0;
    // Forty halvings narrow [0, 1] to about 1e-12.
    for (int i = 0; i < 40; ++i) {
        const double mid = 0.5 * (low + high);
        if (bezier(x1, x2, mid) < x) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return bezier(y1, y2, 0.5 * (low + high));
}

} // namespace

double ease(Curve curve, double t) {
    // Outside (0, 1) the result is pinned to the ends, so delays and overruns read 0 or 1 without
    // solving.
    if (t <= 0.0) {
        return 0.0;
    }
    if (t >= 1.0) {
        return 1.0;
    }
    switch (curve) {
    case Curve::linear:
        return t;
    case Curve::easeIn:
        // These control points are the standard CSS ease-in, ease-out and ease-in-out curves;
        // ease-in-out is symmetric, so t = 0.5 gives 0.5.
        return cubicBezier(0.42, 0.0, 1.0, 1.0, t);
    case Curve::easeOut:
        return cubicBezier(0.0, 0.0, 0.58, 1.0, t);
    case Curve::easeInOut:
        return cubicBezier(0.42, 0.0, 0.58, 1.0, t);
    }
    return t;
}

RepeatingAnimation::RepeatingAnimation(double from, double to, Timing timing)
    : m_from(from)
    , m_to(to)
    , m_timing(timing) {}

void RepeatingAnimation::start(double now) {
    m_startTime = now;
    m_started = true;
}

double RepeatingAnimation::value(double now) const {
    // Before start, at the start instant, and for a zero duration, the value stays at `from`.
    if (!m_started || now <= m_startTime || m_timing.duration <= 0.0) {
        return m_from;
    }
    const double legLength = m_timing.delay + m_timing.duration;
    const double elapsed = now - m_startTime;
    const double leg = std::floor(elapsed / legLength);
    const double inLeg = elapsed - leg * legLength;
    // During a leg's delay the argument is negative and ease gives 0, so the value waits at the
    // leg's start.
    const double progress = ease(m_timing.curve, (inLeg - m_timing.delay) / m_timing.duration);
    // With reversal, odd legs run backwards. Example: duration 2.5 s, no delay, 3.0 s elapsed
    // gives leg 1, 0.5 s in, so the fraction is 1 − ease(0.2) and the value heads back toward
    // `from`.
    const bool backwards = m_timing.reverses && std::fmod(leg, 2.0) >= 1.0;
    const double fraction = backwards ? 1.0 - progress : progress;
    return m_from + (m_to - m_from) * fraction;
}

// ω = 2π / response, so a response of 0.5 s gives ω ≈ 12.57 rad/s, a period of 0.5 s when
// undamped.
SpringValue::SpringValue(double response, double dampingFraction, double initial)
    : m_omega(2.0 * std::numbers::pi / response)
    , m_damping(dampingFraction)
    , m_target(initial)
    , m_startPosition(initial) {}

void SpringValue::setTarget(double target, double now) {
    // The current position and velocity become the new start, so retargeting mid-flight continues
    // without a jump in value or speed.
    const State state = stateAt(now);
    m_startPosition = state.position;
    m_startVelocity = state.velocity;
    m_startTime = now;
    m_target = target;
}

double SpringValue::value(double now) const {
    return stateAt(now).position;
}

double SpringValue::velocity(double now) const {
    return stateAt(now).velocity;
}

bool SpringValue::isSettled(double now) const {
    const State state = stateAt(now);
    // Settled only when both position and velocity are close, so a spring passing through its
    // target at speed is not settled.
    return std::abs(state.position - m_target) < 1e-4 && std::abs(state.velocity) < 1e-3;
}

SpringValue::State SpringValue::stateAt(double now) const {
    // Closed-form solution of x'' + 2ζω x' + ω² x = 0 for the offset x from the target.
    const double t = std::max(0.0, now - m_startTime);
    const double x0 = m_startPosition - m_target;
    const double v0 = m_startVelocity;
    const double w = m_omega;
    const double z = m_damping;
    double x = 0.0;
    double v = 0.0;
    if (z < 1.0) {
        // Underdamped: wd is the damped frequency, and b is chosen so the velocity at t = 0 equals
        // v0.
        const double wd = w * std::sqrt(1.0 - z * z);
        const double a = x0;
        const double b = (v0 + z * w * x0) / wd;
        const double decay = std::exp(-z * w * t);
        const double c = std::cos(wd * t);
        const double s = std::sin(wd * t);
        x = decay * (a * c + b * s);
        v = decay * ((b * wd - z * w * a) * c - (a * wd + z * w * b) * s);
    } else if (z == 1.0) {
        const double b = v0 + w * x0;
        const double decay = std::exp(-w * t);
        x = decay * (x0 + b * t);
        v = decay * (b - w * (x0 + b * t));
    } else {
        const double root = w * std::sqrt(z * z - 1.0);
        const double r1 = -z * w + root;
        const double r2 = -z * w - root;
        // Overdamped: c1 + c2 = x0 and c1·r1 + c2·r2 = v0, solved for the two exponential weights.
        const double c2 = (v0 - r1 * x0) / (r2 - r1);
        const double c1 = x0 - c2;
        x = c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
        v = c1 * r1 * std::exp(r1 * t) + c2 * r2 * std::exp(r2 * t);
    }
    return {m_target + x, v};
}

} // namespace vocalyte
