#include "audio/CenterChannelSuppressor.h"

#include "platform/audio/PcmBuffer.h"

#include <algorithm>

namespace vocalyte {

std::shared_ptr<audio::PcmBuffer> CenterChannelSuppressor::separate(const audio::PcmBuffer& buffer) const {
    const std::uint32_t frames = buffer.frameLength();
    if (buffer.channelCount() <= 1 || frames == 0) {
        return nullptr;
    }
    auto result = audio::PcmBuffer::create(buffer.format(), buffer.frameCapacity());
    if (!result) {
        return nullptr;
    }
    const float* left = buffer.channel(0);
    const float* right = buffer.channel(1);
    float* side = result->channel(0);
    for (std::uint32_t i = 0; i < frames; ++i) {
        side[i] = (left[i] - right[i]) * 0.5f;
    }
    for (int channel = 1; channel < result->channelCount(); ++channel) {
        std::copy_n(side, frames, result->channel(channel));
    }
    result->setFrameLength(frames);
    return result;
}

} // namespace vocalyte
