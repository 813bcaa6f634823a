#pragma once

#include "platform/audio/PcmBuffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace vocalyte::audio {

/// Regroups mono input of any block size into buffers of a fixed length and hands each full one to the
/// installed block.
class InputTap {
public:
    using Block = std::function<void(const PcmBuffer& buffer)>;

    explicit InputTap(std::uint32_t bufferFrames);

    /// Main thread, while the input is closed: the rate of the buffers handed on; starts a fresh buffer.
    void setSampleRate(double sampleRate);

    /// Main thread. Once remove returns, the old block is not called again.
    void install(Block block);
    void remove();
    bool isInstalled() const;

    /// Runs on the audio thread; holds the lock only while the block runs.
    void push(const float* mono, std::uint32_t frames);

private:
    mutable std::mutex m_mutex;
    Block m_block;
    std::uint32_t m_bufferFrames;
    std::shared_ptr<PcmBuffer> m_buffer;
    std::uint32_t m_fill = 0;
};

} // namespace vocalyte::audio
