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
    // Block by block, so that the copies into the other channels read from the cache.
    constexpr std::uint32_t blockFrames = 8192;
    for (std::uint32_t start = 0; start < frames; start += blockFrames) {
        const std::uint32_t end = std::min(frames, start + blockFrames);
        for (std::uint32_t i = start; i < end; ++i) {
            side[i] = (left[i] - right[i]) * 0.5f;
        }
        for (int channel = 1; channel < result->channelCount(); ++channel) {
            std::copy(side + start, side + end, result->channel(channel) + start);
        }
    }
    result->setFrameLength(frames);
    return result;
}

} // namespace vocalyte
