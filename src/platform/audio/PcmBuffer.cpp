#include "platform/audio/PcmBuffer.h"

#include <algorithm>
#include <new>

namespace vocalyte::audio {

std::shared_ptr<PcmBuffer> PcmBuffer::create(AudioFormat format, std::uint32_t frameCapacity) {
    if (!format.isValid() || frameCapacity == 0) {
        return nullptr;
    }
    try {
        return std::shared_ptr<PcmBuffer>(new PcmBuffer(format, frameCapacity));
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}

PcmBuffer::PcmBuffer(AudioFormat format, std::uint32_t frameCapacity)
    : m_format(format)
    , m_frameCapacity(frameCapacity)
    , m_samples(static_cast<std::size_t>(frameCapacity) * static_cast<std::size_t>(format.channelCount))
    , m_channels(static_cast<std::size_t>(format.channelCount)) {
    for (std::size_t c = 0; c < m_channels.size(); ++c) {
        m_channels[c] = m_samples.data() + c * frameCapacity;
    }
}

void PcmBuffer::setFrameLength(std::uint32_t frames) {
    m_frameLength = std::min(frames, m_frameCapacity);
}

} // namespace vocalyte::audio
