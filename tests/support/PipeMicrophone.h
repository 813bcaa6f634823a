#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace vocalyte::testsupport {

/// Sings into a PulseAudio pipe microphone in real time: a thread of its own ("rig.microphone") writes
/// 10 ms blocks of signed 16-bit mono at 48 kHz into the FIFO, each as soon as its last sample has been
/// sung by the steady clock, as a microphone would hand them on.
class PipeMicrophone {
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr std::int64_t blockFrames = 480;

    /// The sample at each index from the start, from -1 to 1. Called on the singing thread.
    using Signal = std::function<float(std::int64_t index)>;

    /// What the singer does when the pipe has no room for a block. Tests that time every sample, from
    /// when it was sung to when it was heard, want each one delivered, so they wait: their server reads
    /// the pipe without pause, so the wait is short. A singer who sings along with the whole program's
    /// song, whose clock runs on regardless, would fall behind it by waiting, so drops the block and
    /// stays on time.
    enum class WhenFull { wait, drop };

    /// Opens the FIFO at `pipe` and starts singing `signal` into it now.
    PipeMicrophone(const QString& pipe, Signal signal, WhenFull whenFull);
    /// Stops singing.
    ~PipeMicrophone();
    PipeMicrophone(const PipeMicrophone&) = delete;
    PipeMicrophone& operator=(const PipeMicrophone&) = delete;

    /// False when the FIFO could not be opened; nothing is sung then.
    bool isOpen() const { return m_descriptor >= 0; }
    /// When the sample at `index` is sung, on the steady clock. Any thread.
    double sungAt(std::int64_t index) const;
    /// The first sample sung at or after `steadySeconds`. Any thread.
    std::int64_t indexAt(double steadySeconds) const;
    /// When the block holding `index` goes into the pipe: once its last sample has been sung. Any thread.
    double handedOnAt(std::int64_t index) const;

private:
    /// Runs on the singing thread.
    void sing(const Signal& signal);

    const int m_descriptor;
    const double m_startSeconds;
    std::atomic<bool> m_singing{true};
    std::thread m_thread;
};

} // namespace vocalyte::testsupport
