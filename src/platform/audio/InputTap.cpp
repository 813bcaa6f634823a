#include "platform/audio/InputTap.h"

#include <algorithm>

namespace vocalyte::audio {

InputTap::InputTap(std::uint32_t bufferFrames)
    : m_bufferFrames(bufferFrames) {}

void InputTap::setSampleRate(double sampleRate) {
    auto buffer = PcmBuffer::create({sampleRate, 1}, m_bufferFrames);
    std::lock_guard lock(m_mutex);
    std::swap(m_buffer, buffer);
    m_fill = 0;
}

void InputTap::install(Block block) {
    std::lock_guard lock(m_mutex);
    std::swap(m_block, block);
    m_fill = 0;
}

void InputTap::remove() {
    install({});
}

bool InputTap::isInstalled() const {
    std::lock_guard lock(m_mutex);
    return static_cast<bool>(m_block);
}

void InputTap::push(const float* mono, std::uint32_t frames) {
    std::lock_guard lock(m_mutex);
    if (!m_block || !m_buffer) {
        return;
    }
    std::uint32_t used = 0;
    while (used < frames) {
        const std::uint32_t count = std::min(frames - used, m_bufferFrames - m_fill);
        std::copy_n(mono + used, count, m_buffer->channel(0) + m_fill);
        m_fill += count;
        used += count;
        if (m_fill == m_bufferFrames) {
            m_buffer->setFrameLength(m_bufferFrames);
            m_block(*m_buffer);
            m_fill = 0;
        }
    }
}

} // namespace vocalyte::audio
