#pragma once

#include "platform/audio/PcmBuffer.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace vocalyte::audio {

/// Regroups mono input of any block size into buffers of a fixed length and hands each full one, with
/// the time its first frame was captured, to the installed block. It belongs to the engine's owner
/// thread (the audio thread while the devices run); the block it calls is kept alive by the engine.
class InputTap {
public:
    /// Receives a full buffer and the device-clock time at which its first frame was captured.
    using Block = std::function<void(const PcmBuffer& buffer, double firstFrameSeconds)>;

    explicit InputTap(std::uint32_t bufferFrames);

    /// The owner thread, while the input is closed: the rate of the buffers handed on; starts afresh.
    void setSampleRate(double sampleRate);

    /// The owner thread; null removes the block. Starts a fresh buffer.
    void install(const Block* block);

    /// `frames` mono samples, the first captured at `firstFrameSeconds`. Runs on the audio thread; must
    /// not block.
    void push(const float* mono, std::uint32_t frames, double firstFrameSeconds);

private:
    const Block* m_block = nullptr;
    std::uint32_t m_bufferFrames;
    double m_sampleRate = 0;
    std::shared_ptr<PcmBuffer> m_buffer;
    std::uint32_t m_fill = 0;
    double m_bufferStart = 0;
};

} // namespace vocalyte::audio
