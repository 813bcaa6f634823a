#include "platform/audio/OutputClock.h"

#include <algorithm>
#include <cmath>

namespace vocalyte::audio {

namespace {

/// A measurement further than this from the running estimate restarts it (a resume, an underrun).
constexpr double restartSeconds = 0.015;
/// A longer gap between renders also restarts it: the output was not flowing.
constexpr double restartGapSeconds = 0.25;
/// How much of each measurement's difference from the running estimate is taken in.
constexpr double measurementWeight = 0.1;

} // namespace

double OutputClock::beginRender(const DeviceTiming& timing, double sampleRate) {
    const double measured = static_cast<double>(m_rendered - timing.pendingFrames);
    const double gap = timing.clockSeconds - m_clock;
    const double predicted = m_heard + gap * sampleRate;
    const bool restart = m_renders == 0 || sampleRate != m_rate || gap > restartGapSeconds || gap < 0 ||
                         std::abs(measured - predicted) > restartSeconds * sampleRate;
    m_heard = restart ? measured : predicted + measurementWeight * (measured - predicted);
    m_heard = std::min(m_heard, static_cast<double>(m_rendered));
    m_clock = timing.clockSeconds;
    m_rate = sampleRate;
    return m_heard;
}

void OutputClock::endRender(std::uint32_t frames) {
    m_rendered += frames;
    ++m_renders;
    m_published.store(Reading{m_clock, m_heard, m_rendered, m_rate, m_renders});
}

std::optional<OutputClock::Reading> OutputClock::latest() const {
    const Reading reading = m_published.load();
    if (reading.renders == 0) {
        return std::nullopt;
    }
    return reading;
}

double OutputClock::heardFrameAt(const Reading& reading, double clockSeconds) {
    const double heard = reading.heardFrame + (clockSeconds - reading.clockSeconds) * reading.sampleRate;
    return std::min(heard, static_cast<double>(reading.renderedFrames));
}

} // namespace vocalyte::audio
