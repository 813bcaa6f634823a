#pragma once

#include <memory>

namespace vocalyte::audio {
class PcmBuffer;
}

namespace vocalyte {

/// Removes the lead vocal from a track. Any thread; the input is only read.
class VocalSeparating {
public:
    virtual ~VocalSeparating() = default;

    /// A new buffer without the vocal, or null when this track cannot be separated.
    virtual std::shared_ptr<audio::PcmBuffer> separate(const audio::PcmBuffer& buffer) const = 0;

protected:
    VocalSeparating() = default;
    VocalSeparating(const VocalSeparating&) = default;
    VocalSeparating& operator=(const VocalSeparating&) = default;
};

} // namespace vocalyte
