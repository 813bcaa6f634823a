/*
 * Holds up to 64 player cores in fixed slots, with null marking a free one. To render, it zeroes
 * the output, lets each attached core add its share, then silences non-finite samples and clamps
 * the sum. Adding a core already present succeeds without taking a second slot, and removing a
 * core clears every slot that holds it.
 */
#include "platform/audio/MainMixer.h"

#include <algorithm>
#include <cmath>

namespace vocalyte::audio {

bool MainMixer::add(PlayerCore* node) {
    if (std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end()) {
        return true;
    }
    const auto free = std::find(m_nodes.begin(), m_nodes.end(), nullptr);
    if (free == m_nodes.end()) {
        return false;
    }
    *free = node;
    return true;
}

void MainMixer::remove(PlayerCore* node) {
    std::replace(m_nodes.begin(), m_nodes.end(), node, static_cast<PlayerCore*>(nullptr));
}

void MainMixer::render(float* interleaved, std::uint32_t frames, std::int64_t firstOutputFrame) {
    // A channel count below 1 is treated as mono, so the zeroed size and the stride passed to the
    // nodes stay positive.
    const int channels = std::max(m_format.channelCount, 1);
    const std::size_t samples = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    std::fill_n(interleaved, samples, 0.0F);
    for (PlayerCore* node : m_nodes) {
        if (node != nullptr) {
            node->renderAdd(interleaved, frames, channels, m_format.sampleRate, firstOutputFrame);
        }
    }
    for (std::size_t i = 0; i < samples; ++i) {
        const float value = interleaved[i];
        interleaved[i] = std::isfinite(value) ? std::clamp(value, -1.0F, 1.0F) : 0.0F;
    }
}

} // namespace vocalyte::audio
