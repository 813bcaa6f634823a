/*
 * Writes a real-time stream of 16-bit samples into a pipe from a thread started in the constructor
 * and joined in the destructor. Each pass, the thread works out how many samples are due since it
 * began, fills them from the current voice under the mutex that sing and hush also take, and
 * writes them without blocking.
 */
#include "rig/PipeMicrophone.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace vocalyte::e2e {

PipeMicrophone::PipeMicrophone(const QString& pipePath)
    // The server holds the pipe open for reading, so this does not wait; a full pipe drops sound
    // instead of stalling the thread.
    : m_fd(::open(pipePath.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) {
    // When the open fails, no thread starts and isOpen() is false.
    if (m_fd >= 0) {
        m_thread = std::thread([this] { run(); });
    }
}

PipeMicrophone::~PipeMicrophone() {
    // The flag ends the loop within about one 5 ms sleep, so the join returns promptly; the file
    // is closed only after the join, so the thread never writes to a closed descriptor.
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

void PipeMicrophone::sing(std::shared_ptr<const std::vector<float>> voice, Clock::time_point start) {
    std::lock_guard lock(m_mutex);
    m_voice = std::move(voice);
    m_voiceStart = start;
}

void PipeMicrophone::hush() {
    std::lock_guard lock(m_mutex);
    m_voice.reset();
}

float PipeMicrophone::sampleAt(Clock::time_point time) {
    // Callers hold m_mutex.
    if (!m_voice || time < m_voiceStart) {
        return 0.0f;
    }
    // For example, 0.5 seconds after the voice's start gives index 24000.
    const auto index =
        static_cast<std::size_t>(std::chrono::duration<double>(time - m_voiceStart).count() * sampleRate);
    return index < m_voice->size() ? (*m_voice)[index] : 0.0f;
}

void PipeMicrophone::run() {
    pthread_setname_np(pthread_self(), "rig.microphone");
    const Clock::time_point begin = Clock::now();
    std::int64_t written = 0;
    std::vector<std::int16_t> block;
    while (!m_stop) {
        // Counting samples from the thread's start keeps the stream at 48 kHz whatever the sleeps
        // last; for example, after 0.01 seconds, 480 samples are due.
        const auto due = static_cast<std::int64_t>(
            std::chrono::duration<double>(Clock::now() - begin).count() * sampleRate);
        block.clear();
        {
            std::lock_guard lock(m_mutex);
            for (std::int64_t n = written; n < due; ++n) {
                const auto time =
                    begin + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(static_cast<double>(n) / sampleRate));
                // Clamping to ±1 before scaling by 32767 keeps every value within the int16 range.
                const float sample = std::clamp(sampleAt(time), -1.0f, 1.0f);
                block.push_back(static_cast<std::int16_t>(std::lround(sample * 32767.0f)));
            }
        }
        // written advances even when the write is dropped, so lost sound is skipped, not delayed.
        written = due;
        // A full pipe (EAGAIN) is ignored; any other write error ends the thread.
        if (!block.empty() && ::write(m_fd, block.data(), block.size() * sizeof(std::int16_t)) < 0 &&
            errno != EAGAIN) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace vocalyte::e2e
