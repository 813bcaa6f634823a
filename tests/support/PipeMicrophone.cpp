/*
 * Writes a generated signal into a FIFO as 16-bit blocks in real time on its own thread, sending
 * each block once the steady clock passes its last sample. The start time taken at construction
 * anchors sungAt, indexAt and handedOnAt, so other threads can match sample indices to clock
 * times.
 */
#include "support/PipeMicrophone.h"

#include "platform/audio/SteadyClock.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <vector>

namespace vocalyte::testsupport {

namespace {

int openForWriting(const QString& pipe, PipeMicrophone::WhenFull whenFull) {
    // The server holds the FIFO open for reading, so neither way of opening it waits.
    const int dropping = whenFull == PipeMicrophone::WhenFull::drop ? O_NONBLOCK : 0;
    return ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_CLOEXEC | dropping);
}

} // namespace

PipeMicrophone::PipeMicrophone(const QString& pipe, Signal signal, WhenFull whenFull)
    : m_descriptor(openForWriting(pipe, whenFull))
    , m_startSeconds(audio::steadyClockSeconds()) {
    if (isOpen()) {
        m_thread = std::thread([this, signal = std::move(signal)] { sing(signal); });
    }
}

PipeMicrophone::~PipeMicrophone() {
    // The thread sees the cleared flag at its next block, and the descriptor is closed only after
    // the join, so no write reaches a closed descriptor.
    m_singing = false;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (isOpen()) {
        ::close(m_descriptor);
    }
}

double PipeMicrophone::sungAt(std::int64_t index) const {
    return m_startSeconds + static_cast<double>(index) / sampleRate;
}

std::int64_t PipeMicrophone::indexAt(double steadySeconds) const {
    // Rounds up: 1.01 ms after the start gives ceil(48.48) = 49.
    return static_cast<std::int64_t>(std::ceil((steadySeconds - m_startSeconds) * sampleRate));
}

double PipeMicrophone::handedOnAt(std::int64_t index) const {
    // Index 500 lies in block 1, which goes out when sample 960 is due: 20 ms after the start.
    return sungAt((index / blockFrames + 1) * blockFrames);
}

void PipeMicrophone::sing(const Signal& signal) {
    pthread_setname_np(pthread_self(), "rig.microphone");
    std::vector<std::int16_t> block(static_cast<std::size_t>(blockFrames));
    for (std::int64_t first = 0; m_singing; first += blockFrames) {
        for (std::int64_t i = 0; i < blockFrames; ++i) {
            const float sample = std::clamp(signal(first + i), -1.0F, 1.0F);
            // After clamping, full scale maps to ±32767.
            block[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(sample * 32767.0F));
        }
        const double early = handedOnAt(first) - audio::steadyClockSeconds();
        if (early > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(early));
        }
        // A dropping singer's FIFO is non-blocking: a full pipe refuses the whole block, as it is
        // smaller than the pipe's atomic write size.
        if (::write(m_descriptor, block.data(), block.size() * sizeof(std::int16_t)) < 0 && errno != EAGAIN) {
            // Any write error but EAGAIN stops the singing; EAGAIN just drops this block.
            return;
        }
    }
}

} // namespace vocalyte::testsupport
