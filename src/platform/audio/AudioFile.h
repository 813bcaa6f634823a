#pragma once

#include "platform/audio/AudioFormat.h"
#include "platform/audio/PcmBuffer.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace vocalyte::audio {

/// A whole audio file decoded into memory in its processing format: planar float at the file's own
/// sample rate and channel count.
class AudioFile {
public:
    /// Decodes the whole file at `path`. Gives nothing, with a sentence in `error` when one is given,
    /// for a missing, unreadable, corrupt or empty file and for one longer than 2^32 - 1 frames.
    /// Any thread; blocks while decoding.
    static std::optional<AudioFile> read(const QString& path, QString* error = nullptr);

    const AudioFormat& processingFormat() const { return m_buffer->format(); }
    /// The length in frames; never 0.
    std::uint32_t length() const { return m_buffer->frameLength(); }
    /// The decoded samples; frameLength() == length().
    const std::shared_ptr<PcmBuffer>& buffer() const { return m_buffer; }

private:
    explicit AudioFile(std::shared_ptr<PcmBuffer> buffer);

    std::shared_ptr<PcmBuffer> m_buffer;
};

} // namespace vocalyte::audio
