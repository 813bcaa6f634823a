#pragma once

#include "ui/kit/AnimationClock.h"

#include <optional>

class QKeyEvent;

namespace vocalyte {

/// Tells a screen's default control whether a key press is meant for it. A key that arrives just after
/// the control came on show was aimed at the screen before (an impatient second Space), and a held key's
/// repeats belong to the first press; neither presses the control.
class KeyGrace {
public:
    /// How long a control must have been on show before a key presses it, in seconds.
    static constexpr double seconds = 0.5;

    explicit KeyGrace(const AnimationClock& clock)
        : m_clock(clock) {}

    /// Notes that the control has come on show now.
    void shown() { m_shownAt = m_clock.now(); }
    /// Whether `event` presses the control: not a repeat, and the grace since it came on show is over.
    bool accepts(const QKeyEvent& event) const;

private:
    const AnimationClock& m_clock;
    std::optional<double> m_shownAt;
};

} // namespace vocalyte
