#pragma once

#include "support/PipeMicrophone.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vocalyte::e2e {

/// A singer at the test sound server's microphone, silent but for a voice sung on cue. The program
/// reads its microphone only while a turn captures, and the singer keeps to the song's clock
/// meanwhile, so what the pipe has no room for is dropped. Main thread.
class CuedSinger {
public:
    using Clock = std::chrono::steady_clock;

    /// Starts singing silence into the pipe at `pipePath`.
    explicit CuedSinger(const QString& pipePath);

    bool isOpen() const { return m_microphone.isOpen(); }
    /// Sings `voice` (48 kHz mono) with its first sample heard at `start`; silence around it.
    void sing(std::shared_ptr<const std::vector<float>> voice, Clock::time_point start);
    /// Silence from now on.
    void hush();

private:
    /// The sample sung at `index`: part of the voice, or silence. Runs on the microphone's thread.
    float sampleAt(std::int64_t index);

    std::mutex m_mutex;
    std::shared_ptr<const std::vector<float>> m_voice;
    std::int64_t m_voiceStart = 0;
    testsupport::PipeMicrophone m_microphone;
};

} // namespace vocalyte::e2e
