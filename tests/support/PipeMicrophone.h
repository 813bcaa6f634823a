#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace vocalyte::testsupport {

/// Sings into a PulseAudio pipe microphone in real time: a thread of its own writes 10 ms blocks of
/// signed 16-bit mono at 48 kHz into the FIFO, each as soon as its last sample has been sung by the
/// steady clock, as a microphone would hand them on.
class PipeMicrophone {
public:
    /// The sample at each index from the start, from -1 to 1. Called on the singing thread.
    using Signal = std::function<float(std::int64_t index)>;

    /// Starts singing `signal` into the FIFO at `pipe` now.
    PipeMicrophone(const QString& pipe, Signal signal);
    /// Stops singing.
    ~PipeMicrophone();
    PipeMicrophone(const PipeMicrophone&) = delete;
    PipeMicrophone& operator=(const PipeMicrophone&) = delete;

    /// When the sample at `index` was sung, on the steady clock, once singing has begun. Any thread.
    double sungAt(std::int64_t index) const;

private:
    /// Runs on the singing thread.
    void sing(const QString& pipe, const Signal& signal);

    std::atomic<bool> m_singing{true};
    std::atomic<double> m_startSeconds{0};
    std::thread m_thread;
};

} // namespace vocalyte::testsupport
