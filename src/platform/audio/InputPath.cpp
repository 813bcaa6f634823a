#include "platform/audio/InputPath.h"

#include <algorithm>
#include <cmath>

namespace vocalyte::audio {

InputPath::InputPath(std::uint32_t tapFrames)
    : m_tap(tapFrames) {}

void InputPath::configure(AudioFormat input, AudioFormat output) {
    m_input = input;
    m_tap.setSampleRate(input.sampleRate);
    m_processor.configure(input.sampleRate, output.sampleRate, output.channelCount);
}

void InputPath::capture(const float* interleaved, std::uint32_t frames) {
    if (!m_input.isValid()) {
        return;
    }
    const auto stride = static_cast<std::size_t>(m_input.channelCount);
    const bool processing = m_voiceProcessing.load(std::memory_order_relaxed);
    std::uint32_t done = 0;
    while (done < frames) {
        const std::uint32_t count = std::min(frames - done, scratchFrames);
        for (std::uint32_t i = 0; i < count; ++i) {
            const float sample = interleaved[(static_cast<std::size_t>(done) + i) * stride];
            m_scratch[i] = std::isfinite(sample) ? std::clamp(sample, -1.0F, 1.0F) : 0.0F;
        }
        if (processing) {
            m_processor.process(m_scratch.data(), m_scratch.data(), count);
        }
        m_tap.push(m_scratch.data(), count);
        done += count;
    }
}

void InputPath::playedOut(const float* interleaved, std::uint32_t frames) {
    if (m_voiceProcessing.load(std::memory_order_relaxed)) {
        m_processor.analyzeFarEnd(interleaved, frames);
    }
}

} // namespace vocalyte::audio
