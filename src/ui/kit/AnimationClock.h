#pragma once

namespace vocalyte {

/// The time every kit animation is computed from, in seconds. Animations are pure functions of this
/// time, so a test can step a manual clock and paint exact frames. Main thread only.
class AnimationClock {
public:
    virtual ~AnimationClock() = default;
    virtual double now() const = 0;

    /// The monotonic clock of the program.
    static const AnimationClock& steady();
};

/// A clock that moves only when told to; for tests and for rendering chosen frames.
class ManualAnimationClock : public AnimationClock {
public:
    explicit ManualAnimationClock(double start = 0.0)
        : m_now(start) {}

    double now() const override { return m_now; }
    void advance(double seconds) { m_now += seconds; }
    void set(double seconds) { m_now = seconds; }

private:
    double m_now;
};

} // namespace vocalyte
