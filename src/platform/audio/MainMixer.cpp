#include "platform/audio/MainMixer.h"

#include "platform/audio/PlayerRenderer.h"

#include <algorithm>
#include <cmath>

namespace vocalyte::audio {

void MainMixer::setOutputFormat(AudioFormat format) {
    std::lock_guard lock(m_mutex);
    m_format = format;
}

AudioFormat MainMixer::outputFormat() const {
    std::lock_guard lock(m_mutex);
    return m_format;
}

bool MainMixer::attach(std::shared_ptr<PlayerRenderer> node) {
    std::lock_guard lock(m_mutex);
    for (auto& slot : m_nodes) {
        if (slot == node) {
            return true;
        }
    }
    for (auto& slot : m_nodes) {
        if (!slot) {
            slot = std::move(node);
            return true;
        }
    }
    return false;
}

void MainMixer::detach(const PlayerRenderer* node) {
    std::shared_ptr<PlayerRenderer> released;
    std::lock_guard lock(m_mutex);
    for (auto& slot : m_nodes) {
        if (slot.get() == node) {
            released = std::move(slot);
        }
    }
}

void MainMixer::render(float* interleaved, std::uint32_t frames) {
    std::lock_guard lock(m_mutex);
    const int channels = std::max(m_format.channelCount, 1);
    const std::size_t samples = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    std::fill_n(interleaved, samples, 0.0F);
    for (const auto& node : m_nodes) {
        if (node) {
            node->renderAdd(interleaved, frames, channels, m_format.sampleRate);
        }
    }
    for (std::size_t i = 0; i < samples; ++i) {
        const float value = interleaved[i];
        interleaved[i] = std::isfinite(value) ? std::clamp(value, -1.0F, 1.0F) : 0.0F;
    }
}

void MainMixer::dispatchCompletions() {
    std::lock_guard lock(m_mutex);
    for (const auto& node : m_nodes) {
        if (node) {
            node->dispatchCompletions();
        }
    }
}

} // namespace vocalyte::audio
