/*
 * Collects mono frames into one buffer of a fixed length and hands it to the installed block each
 * time it fills, then refills that same buffer. Push drops its input until setSampleRate has made
 * the buffer and install has set a block; both of these restart the fill.
 */
#include "platform/audio/InputTap.h"

#include <algorithm>

namespace vocalyte::audio {

InputTap::InputTap(std::uint32_t bufferFrames)
    : m_bufferFrames(bufferFrames) {}

void InputTap::setSampleRate(double sampleRate) {
    if (sampleRate != m_sampleRate || !m_buffer) {
        m_buffer = PcmBuffer::create({sampleRate, 1}, m_bufferFrames);
        m_sampleRate = sampleRate;
    }
    m_fill = 0;
}

void InputTap::install(const Block* block) {
    m_block = block;
    m_fill = 0;
}

void InputTap::push(const float* mono, std::uint32_t frames, double firstFrameSeconds) {
    if (m_block == nullptr || !m_buffer) {
        return;
    }
    std::uint32_t used = 0;
    while (used < frames) {
        if (m_fill == 0) {
            // Only a fresh buffer takes a start time. E.g. if it begins 300 frames into a 48 kHz
            // push, it starts 300/48000 s after firstFrameSeconds.
            m_bufferStart = firstFrameSeconds + static_cast<double>(used) / m_sampleRate;
        }
        const std::uint32_t count = std::min(frames - used, m_bufferFrames - m_fill);
        std::copy_n(mono + used, count, m_buffer->channel(0) + m_fill);
        m_fill += count;
        used += count;
        if (m_fill == m_bufferFrames) {
            m_buffer->setFrameLength(m_bufferFrames);
            (*m_block)(*m_buffer, m_bufferStart);
            m_fill = 0;
        }
    }
}

} // namespace vocalyte::audio
