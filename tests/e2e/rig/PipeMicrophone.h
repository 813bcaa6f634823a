#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vocalyte::e2e {

/// The test sound server's microphone: a pipe that it reads 48 kHz mono 16-bit sound from. A thread of
/// its own writes into it in real time, silence unless a voice is being sung.
class PipeMicrophone {
public:
    static constexpr double sampleRate = 48000.0;
    using Clock = std::chrono::steady_clock;

    explicit PipeMicrophone(const QString& pipePath);
    ~PipeMicrophone();
    PipeMicrophone(const PipeMicrophone&) = delete;
    PipeMicrophone& operator=(const PipeMicrophone&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    /// Sings `voice` (48 kHz mono) with its first sample heard at `start`; silence around it.
    void sing(std::shared_ptr<const std::vector<float>> voice, Clock::time_point start);
    /// Silence from now on.
    void hush();

private:
    /// Runs on the microphone's own thread.
    void run();
    /// The sample heard at `time`: part of the voice being sung, or silence. Runs on the microphone's thread.
    float sampleAt(Clock::time_point time);

    int m_fd = -1;
    std::mutex m_mutex;
    std::shared_ptr<const std::vector<float>> m_voice;
    Clock::time_point m_voiceStart;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

} // namespace vocalyte::e2e
