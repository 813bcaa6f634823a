#pragma once

#include "audio/SoundEffect.h"

#include <array>
#include <future>
#include <memory>
#include <thread>

namespace vocalyte::audio {
class PcmBuffer;
}

namespace vocalyte::files {
class Resources;
}

namespace vocalyte {

/// The eight sounds, each decoded once on a background thread as soon as the bank is made and kept for
/// the life of the bank, so that playing a cue never decodes on the main thread.
class SoundBank {
public:
    /// Looks the sounds up in `resources` now and starts decoding them. Main thread.
    explicit SoundBank(const files::Resources& resources);
    /// Waits for the decoding thread, which stops after the sound it is on.
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    /// The decoded sound, or null when its resource is missing or cannot be decoded. Waits only if it is
    /// still being decoded (in the first moments after the bank was made). Main thread.
    std::shared_ptr<const audio::PcmBuffer> sound(SoundEffect effect) const;

private:
    using Sound = std::shared_ptr<const audio::PcmBuffer>;

    std::array<std::shared_future<Sound>, allSoundEffects.size()> m_sounds;
    std::jthread m_decoder;
};

} // namespace vocalyte
