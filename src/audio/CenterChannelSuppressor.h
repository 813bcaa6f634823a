#pragma once

#include "audio/VocalSeparating.h"

namespace vocalyte {

/// Cancels what is panned to the centre: every channel of the result is 0.5 × (left − right), so
/// material equal in both channels (the lead vocal of most mixes) disappears and the rest plays as mono.
class CenterChannelSuppressor final : public VocalSeparating {
public:
    /// Null for a mono or empty buffer. Any thread.
    std::shared_ptr<audio::PcmBuffer> separate(const audio::PcmBuffer& buffer) const override;
};

} // namespace vocalyte
