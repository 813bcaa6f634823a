/*
 * Feeds a cued voice into the test microphone. The microphone pulls each sample by index through
 * sampleAt on its own thread, while sing and hush swap the voice under the same mutex. sing turns
 * its start time into the microphone's sample index, so sampleAt only compares indices.
 */
#include "rig/CuedSinger.h"

namespace vocalyte::e2e {

CuedSinger::CuedSinger(const QString& pipePath)
    : m_microphone(
          pipePath, [this](std::int64_t index) { return sampleAt(index); },
          testsupport::PipeMicrophone::WhenFull::drop) {}

void CuedSinger::sing(std::shared_ptr<const std::vector<float>> voice, Clock::time_point start) {
    const double startSeconds = std::chrono::duration<double>(start.time_since_epoch()).count();
    const std::lock_guard lock(m_mutex);
    m_voice = std::move(voice);
    m_voiceStart = m_microphone.indexAt(startSeconds);
}

void CuedSinger::hush() {
    const std::lock_guard lock(m_mutex);
    m_voice.reset();
}

float CuedSinger::sampleAt(std::int64_t index) {
    const std::lock_guard lock(m_mutex);
    if (!m_voice || index < m_voiceStart) {
        return 0.0F;
    }
    // For example, with the voice starting at index 1000, index 1048 gives the voice's sample 48,
    // and any index past the voice's end gives silence.
    const auto at = static_cast<std::size_t>(index - m_voiceStart);
    return at < m_voice->size() ? (*m_voice)[at] : 0.0F;
}

} // namespace vocalyte::e2e
