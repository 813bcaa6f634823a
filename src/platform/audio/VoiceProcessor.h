#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace webrtc {
class AudioProcessing;
}

namespace vocalyte::audio {

/// Echo cancellation and noise suppression of the microphone (WebRTC audio processing). The far end is
/// what the mixer plays. Both streams are cut into the 10 ms chunks the processor works on, so the
/// processed microphone lags the raw one by one chunk.
class VoiceProcessor {
public:
    VoiceProcessor();
    ~VoiceProcessor();
    VoiceProcessor(const VoiceProcessor&) = delete;
    VoiceProcessor& operator=(const VoiceProcessor&) = delete;

    /// Main thread, while no device runs. False when the processor refuses these rates.
    bool configure(double nearRate, double farRate, int farChannels);
    bool isConfigured() const { return m_nearChunk > 0; }
    /// How many frames process() lags its input: one chunk once configured.
    std::uint32_t delayFrames() const { return static_cast<std::uint32_t>(m_nearChunk); }

    /// Takes `frames` interleaved frames of what is played. Runs on the audio thread; must not block.
    void analyzeFarEnd(const float* interleaved, std::uint32_t frames);
    /// Processes `frames` mono microphone samples from `input` into `output` (which may be the same
    /// memory). Runs on the audio thread; must not block.
    void process(const float* input, float* output, std::uint32_t frames);

private:
    std::unique_ptr<webrtc::AudioProcessing> m_processing;
    int m_nearRate = 0;
    int m_farRate = 0;
    int m_farChannels = 0;
    std::size_t m_nearChunk = 0;
    std::size_t m_farChunk = 0;
    std::vector<float> m_nearIn;
    std::vector<float> m_nearOut;
    std::size_t m_nearFill = 0;
    std::vector<float> m_far;
    std::size_t m_farFill = 0;
};

} // namespace vocalyte::audio
