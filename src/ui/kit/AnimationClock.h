#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace vocalyte {

/// The time every kit animation is computed from, in seconds, and the timer of delayed steps (a
/// countdown's seconds). Animations are pure functions of this time, so a test can step a manual clock,
/// paint exact frames and run the delayed steps that fall due. Main thread only.
class AnimationClock {
public:
    virtual ~AnimationClock() = default;
    virtual double now() const = 0;
    /// Runs `action` once the clock has moved `seconds` on from now, unless `context` (never null) is
    /// destroyed first.
    virtual void callAfter(double seconds, QObject* context, std::function<void()> action) const = 0;
};

/// The monotonic clock of the program, made once where the program is put together; its delayed steps
/// are precise timers of the event loop.
class SteadyAnimationClock : public AnimationClock {
public:
    double now() const override;
    void callAfter(double seconds, QObject* context, std::function<void()> action) const override;
};

/// A clock that moves only when told to; for tests and for rendering chosen frames. Moving it on runs
/// the delayed steps that fall due, in time order, each at its own time.
class ManualAnimationClock : public AnimationClock {
public:
    explicit ManualAnimationClock(double start = 0.0)
        : m_now(start) {}

    double now() const override { return m_now; }
    void callAfter(double seconds, QObject* context, std::function<void()> action) const override;
    void advance(double seconds) { set(m_now + seconds); }
    /// Runs the steps due by `seconds`, then shows `seconds`; setting an earlier time runs nothing.
    void set(double seconds);
    /// How many delayed steps wait.
    int pendingCount() const { return static_cast<int>(m_pending.size()); }

private:
    struct Pending {
        double due;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    double m_now;
    mutable std::vector<Pending> m_pending;
    mutable quint64 m_nextOrder = 0;
};

} // namespace vocalyte
