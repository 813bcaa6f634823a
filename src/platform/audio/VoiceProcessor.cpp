/*
 * Wraps WebRTC audio processing for the microphone. The constructor turns on echo cancellation,
 * low noise suppression and the high-pass filter, and configure() sets every stream to mono at the
 * given rates and sizes the chunk buffers. analyzeFarEnd() feeds the played mix in as the echo
 * reference, and process() cleans the microphone signal. Both sides gather samples one at a time
 * and hand a chunk to the processor as soon as it fills. Until configure succeeds, process()
 * passes its input through unchanged and the far end is ignored.
 */
#include "platform/audio/VoiceProcessor.h"

#include <algorithm>
#include <cmath>
#include <webrtc/modules/audio_processing/include/audio_processing.h>

namespace vocalyte::audio {

namespace {

/// Round trip between what the mixer renders and when its echo reaches the microphone, as a starting
/// point; the delay-agnostic mode refines it from the signals.
constexpr int assumedEchoDelayMs = 60;

} // namespace

VoiceProcessor::VoiceProcessor() {
    webrtc::Config config;
    config.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
    config.Set<webrtc::DelayAgnostic>(new webrtc::DelayAgnostic(true));
    m_processing.reset(webrtc::AudioProcessing::Create(config));
    m_processing->echo_cancellation()->Enable(true);
    m_processing->echo_cancellation()->set_suppression_level(webrtc::EchoCancellation::kModerateSuppression);
    m_processing->noise_suppression()->Enable(true);
    // Sung notes are held far longer than spoken vowels; stronger levels take steady notes for noise.
    m_processing->noise_suppression()->set_level(webrtc::NoiseSuppression::kLow);
    m_processing->high_pass_filter()->Enable(true);
}

VoiceProcessor::~VoiceProcessor() = default;

bool VoiceProcessor::configure(double nearRate, double farRate, int farChannels) {
    const int near = static_cast<int>(std::lround(nearRate));
    const int far = static_cast<int>(std::lround(farRate));
    // A non-positive near rate leaves the processor unconfigured, so process() copies its input
    // straight to its output.
    if (near <= 0) {
        m_nearChunk = 0;
        return false;
    }
    const webrtc::StreamConfig nearConfig(near, 1);
    // Without a far rate, the reverse stream still gets the near rate so that Initialize accepts
    // the setup; m_farChunk stays 0, and analyzeFarEnd then ignores its input.
    const webrtc::StreamConfig farConfig(far > 0 ? far : near, 1);
    webrtc::ProcessingConfig processing{{nearConfig, nearConfig, farConfig, farConfig}};
    if (m_processing->Initialize(processing) != webrtc::AudioProcessing::kNoError) {
        m_nearChunk = 0;
        return false;
    }
    m_nearRate = near;
    m_farRate = far;
    m_farChannels = std::max(farChannels, 1);
    // One 10 ms chunk: 480 frames at 48000 Hz.
    m_nearChunk = nearConfig.num_frames();
    m_farChunk = far > 0 ? farConfig.num_frames() : 0;
    m_nearIn.assign(m_nearChunk, 0.0F);
    m_nearOut.assign(m_nearChunk, 0.0F);
    m_far.assign(std::max<std::size_t>(m_farChunk, 1), 0.0F);
    // Both fills restart, so chunks begin fresh after every configure.
    m_nearFill = 0;
    m_farFill = 0;
    return true;
}

void VoiceProcessor::analyzeFarEnd(const float* interleaved, std::uint32_t frames) {
    if (m_farChunk == 0) {
        return;
    }
    const webrtc::StreamConfig config(m_farRate, 1);
    // Channels are averaged to mono: a stereo frame of 0.2 and 0.4 gives 0.3.
    const float scale = 1.0F / static_cast<float>(m_farChannels);
    for (std::uint32_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < m_farChannels; ++c) {
            sum += interleaved[static_cast<std::size_t>(i) * static_cast<std::size_t>(m_farChannels) +
                               static_cast<std::size_t>(c)];
        }
        m_far[m_farFill++] = sum * scale;
        if (m_farFill == m_farChunk) {
            float* channels[] = {m_far.data()};
            m_processing->ProcessReverseStream(channels, config, config, channels);
            m_farFill = 0;
        }
    }
}

void VoiceProcessor::process(const float* input, float* output, std::uint32_t frames) {
    if (m_nearChunk == 0) {
        std::copy_n(input, frames, output);
        return;
    }
    const webrtc::StreamConfig config(m_nearRate, 1);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const float sample = input[i];
        // The processed sample of the previous chunk is read before the new input goes into the
        // same slot. This lets output alias input and delays the output by exactly one chunk; the
        // first chunk after configure comes out as zeros.
        output[i] = m_nearOut[m_nearFill];
        m_nearIn[m_nearFill++] = sample;
        if (m_nearFill == m_nearChunk) {
            const float* source[] = {m_nearIn.data()};
            float* target[] = {m_nearOut.data()};
            // The assumed delay is given again before every chunk.
            m_processing->set_stream_delay_ms(assumedEchoDelayMs);
            if (m_processing->ProcessStream(source, config, config, target) !=
                webrtc::AudioProcessing::kNoError) {
                // When processing fails, the raw chunk goes out instead, with the same one-chunk
                // lag.
                std::copy(m_nearIn.begin(), m_nearIn.end(), m_nearOut.begin());
            }
            m_nearFill = 0;
        }
    }
}

} // namespace vocalyte::audio
