#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/InputTap.h"
#include "platform/audio/VoiceProcessor.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace vocalyte::audio {

/// The microphone's way to the tap: channel 0 with anything that is not a finite number silenced,
/// through the voice processor when it is on, stamped with the time it was captured.
class InputPath {
public:
    explicit InputPath(std::uint32_t tapFrames);

    /// The engine's owner thread, while no device runs.
    void configure(AudioFormat input, AudioFormat output);

    /// Any thread; takes effect at the next captured block.
    void setVoiceProcessingEnabled(bool enabled) { m_voiceProcessing.store(enabled); }
    bool isVoiceProcessingEnabled() const { return m_voiceProcessing.load(); }

    InputTap& tap() { return m_tap; }

    /// Runs on the audio thread; must not block.
    void capture(const float* interleaved, std::uint32_t frames, const DeviceTiming& timing);
    /// What the mixer played, as the echo reference. Runs on the audio thread; must not block.
    void playedOut(const float* interleaved, std::uint32_t frames);

private:
    static constexpr std::uint32_t scratchFrames = 1024;

    AudioFormat m_input;
    std::atomic<bool> m_voiceProcessing{false};
    VoiceProcessor m_processor;
    InputTap m_tap;
    std::array<float, scratchFrames> m_scratch{};
};

} // namespace vocalyte::audio
