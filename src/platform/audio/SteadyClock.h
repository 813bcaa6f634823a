#pragma once

#include <chrono>

namespace vocalyte::audio {

/// The program's media clock: the steady clock, in seconds. Any thread.
inline double steadyClockSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace vocalyte::audio
