#include "support/PipeMicrophone.h"

#include "platform/audio/SteadyClock.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace vocalyte::testsupport {

namespace {

constexpr double rate = 48000.0;
constexpr std::int64_t blockFrames = 480;

} // namespace

PipeMicrophone::PipeMicrophone(const QString& pipe, Signal signal)
    : m_thread([this, pipe, signal = std::move(signal)] { sing(pipe, signal); }) {}

PipeMicrophone::~PipeMicrophone() {
    m_singing = false;
    m_thread.join();
}

double PipeMicrophone::sungAt(std::int64_t index) const {
    return m_startSeconds.load() + static_cast<double>(index) / rate;
}

void PipeMicrophone::sing(const QString& pipe, const Signal& signal) {
    const int descriptor = ::open(pipe.toUtf8().constData(), O_WRONLY);
    if (descriptor < 0) {
        return;
    }
    std::vector<std::int16_t> block(static_cast<std::size_t>(blockFrames));
    const double start = audio::steadyClockSeconds();
    m_startSeconds = start;
    for (std::int64_t written = 0; m_singing; written += blockFrames) {
        for (std::int64_t i = 0; i < blockFrames; ++i) {
            const float sample = std::clamp(signal(written + i), -1.0F, 1.0F);
            block[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(sample * 32767.0F);
        }
        const double due = start + static_cast<double>(written + blockFrames) / rate;
        const double early = due - audio::steadyClockSeconds();
        if (early > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(early));
        }
        if (::write(descriptor, block.data(), block.size() * sizeof(std::int16_t)) < 0) {
            break;
        }
    }
    ::close(descriptor);
}

} // namespace vocalyte::testsupport
