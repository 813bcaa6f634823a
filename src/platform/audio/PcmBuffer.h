#pragma once

#include "platform/audio/AudioFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vocalyte::audio {

/// Planar 32-bit float audio held in memory: a fixed capacity of frames, of which the first
/// `frameLength` are valid. Not thread-safe; share it read-only (as `shared_ptr<const PcmBuffer>`)
/// once it has been filled.
class PcmBuffer {
public:
    /// A zero-filled buffer, or nullptr when the format is invalid, the capacity is 0 or memory runs out.
    /// Any thread.
    static std::shared_ptr<PcmBuffer> create(AudioFormat format, std::uint32_t frameCapacity);

    PcmBuffer(const PcmBuffer&) = delete;
    PcmBuffer& operator=(const PcmBuffer&) = delete;

    const AudioFormat& format() const { return m_format; }
    int channelCount() const { return m_format.channelCount; }
    double sampleRate() const { return m_format.sampleRate; }
    std::uint32_t frameCapacity() const { return m_frameCapacity; }

    std::uint32_t frameLength() const { return m_frameLength; }
    /// Clamped to the capacity.
    void setFrameLength(std::uint32_t frames);

    /// The samples of one channel (0-based, below channelCount()).
    float* channel(int index) { return m_channels[static_cast<std::size_t>(index)]; }
    const float* channel(int index) const { return m_channels[static_cast<std::size_t>(index)]; }
    /// One pointer per channel.
    float* const* channels() { return m_channels.data(); }
    const float* const* channels() const { return m_channels.data(); }

private:
    struct FreeSamples {
        void operator()(float* samples) const;
    };
    using Samples = std::unique_ptr<float, FreeSamples>;

    PcmBuffer(AudioFormat format, std::uint32_t frameCapacity, Samples samples);

    AudioFormat m_format;
    std::uint32_t m_frameCapacity = 0;
    std::uint32_t m_frameLength = 0;
    Samples m_samples;
    std::vector<float*> m_channels;
};

} // namespace vocalyte::audio
