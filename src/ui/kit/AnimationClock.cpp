/*
 * Implements the two animation clocks. The steady clock reads std::chrono::steady_clock and hands
 * delayed steps to Qt single-shot precise timers. The manual clock queues delayed steps and runs
 * them from set, each at its own due time and in call order on ties.
 */
#include "ui/kit/AnimationClock.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vocalyte {

double SteadyAnimationClock::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SteadyAnimationClock::callAfter(double seconds, QObject* context, std::function<void()> action) const {
    // Rounded to milliseconds and clamped at zero: 0.0004 s or a negative delay both fire at 0 ms.
    const auto delay = std::chrono::milliseconds(std::max<long long>(0, std::llround(seconds * 1000.0)));
    QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(action));
}

void ManualAnimationClock::callAfter(double seconds, QObject* context, std::function<void()> action) const {
    // The order number breaks ties, so steps due at the same time run in the order they were
    // requested.
    m_pending.push_back({m_now + std::max(0.0, seconds), m_nextOrder++, context, std::move(action)});
}

void ManualAnimationClock::set(double seconds) {
    for (;;) {
        // The earliest step is searched for again on every pass, so a step an action queues that
        // falls due by `seconds` also runs within this call.
        const auto next =
            std::min_element(m_pending.begin(), m_pending.end(), [](const Pending& a, const Pending& b) {
                return a.due < b.due || (a.due == b.due && a.order < b.order);
            });
        if (next == m_pending.end() || next->due > seconds) {
            break;
        }
        Pending due = std::move(*next);
        // Erased before running, since the action may queue more steps and invalidate the
        // iterator.
        m_pending.erase(next);
        // The clock shows the step's own due time while it runs, so a callAfter made inside it
        // counts from there.
        m_now = due.due;
        // The QPointer reads null once the context is destroyed, and that step is dropped.
        if (due.context) {
            due.action();
        }
    }
    m_now = seconds;
}

} // namespace vocalyte
