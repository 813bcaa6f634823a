/*
 * Takes interleaved microphone blocks on the audio thread and keeps only channel 0. It replaces
 * non-finite samples with silence, clamps the rest to -1…1 and runs them through the voice
 * processor when that is on. Each chunk of up to 1024 frames then goes to the tap with the capture
 * time of its first frame. Until configure sets a valid input format, capture drops every block.
 */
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

void InputPath::capture(const float* interleaved, std::uint32_t frames, const DeviceTiming& timing) {
    if (!m_input.isValid()) {
        return;
    }
    const auto stride = static_cast<std::size_t>(m_input.channelCount);
    // Read once, so every chunk of this block and the delay subtracted below agree even if the
    // setting changes during the call.
    const bool processing = m_voiceProcessing.load(std::memory_order_relaxed);
    // The processor hands on each sample one chunk after it took it in.
    const double delayFrames = processing ? static_cast<double>(m_processor.delayFrames()) : 0.0;
    // E.g. clock 2.0 s, 256 frames pending and 512 new frames at 48 kHz with processing off give
    // 2.0 − 768/48000 = 1.984 s.
    double blockStart =
        timing.clockSeconds -
        (static_cast<double>(timing.pendingFrames + frames) + delayFrames) / m_input.sampleRate;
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
        m_tap.push(m_scratch.data(), count, blockStart);
        blockStart += static_cast<double>(count) / m_input.sampleRate;
        done += count;
    }
}

void InputPath::playedOut(const float* interleaved, std::uint32_t frames) {
    if (m_voiceProcessing.load(std::memory_order_relaxed)) {
        m_processor.analyzeFarEnd(interleaved, frames);
    }
}

} // namespace vocalyte::audio
