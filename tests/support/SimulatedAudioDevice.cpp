/*
 * Simulates an audio device whose clock moves only when advance() is called. advance() sets the
 * new time, then alternates output render blocks and input capture blocks in time order until each
 * direction's frame count reaches what is due at that time. Rendered output is appended to
 * m_rendered; input comes from the signal, then zeros. start*() attach clients and stop(),
 * stopInput() and remove*() detach them. While suspended or without a client, blocks are skipped
 * but still counted as done, so skipped time is never made up later.
 */
#include "support/SimulatedAudioDevice.h"

#include "platform/audio/AudioFile.h"

#include <algorithm>
#include <cmath>

namespace vocalyte::audio {

// Delegates to the default Configuration: 48 kHz stereo output, 48 kHz mono input.
SimulatedAudioDevice::SimulatedAudioDevice()
    : SimulatedAudioDevice(Configuration{}) {}

// Block sizes are raised to at least one frame, because a zero-frame block would keep advance()
// looping without progress.
SimulatedAudioDevice::SimulatedAudioDevice(Configuration configuration)
    : m_configuration(configuration) {
    m_configuration.outputBlockFrames = std::max<std::uint32_t>(m_configuration.outputBlockFrames, 1);
    m_configuration.inputBlockFrames = std::max<std::uint32_t>(m_configuration.inputBlockFrames, 1);
}

// Rate and channel count are taken from the signal. A null signal keeps the current format and
// leaves only silence. For example, at clock 2 s with a new 16000 Hz signal and no latency,
// m_inputFramesDone becomes 32000, so a following advance(0.1) captures only 1600 frames.
void SimulatedAudioDevice::setInputSignal(std::shared_ptr<const PcmBuffer> signal) {
    m_inputSignal = std::move(signal);
    m_inputSignalFrame = 0;
    if (m_inputSignal) {
        m_configuration.inputSampleRate = m_inputSignal->sampleRate();
        m_configuration.inputChannels = m_inputSignal->channelCount();
        // The input clock restarts at the present at its new rate.
        m_inputFramesDone = inputFramesDue();
    }
}

// On a read failure the current signal is left as it was.
bool SimulatedAudioDevice::setInputFile(const QString& path) {
    auto file = AudioFile::read(path);
    if (!file) {
        return false;
    }
    setInputSignal(file->buffer());
    return true;
}

// A removed or otherwise invalid output is reported as a default AudioFormat.
AudioFormat SimulatedAudioDevice::outputFormat() const {
    return m_configuration.output.isValid() ? m_configuration.output : AudioFormat{};
}

AudioFormat SimulatedAudioDevice::inputFormat() const {
    const AudioFormat format{m_configuration.inputSampleRate, m_configuration.inputChannels};
    return format.isValid() ? format : AudioFormat{};
}

// The format must match the device's exactly, since nothing is converted. Starting also lifts a
// suspension for both directions.
bool SimulatedAudioDevice::startOutput(AudioDeviceClient& client, AudioFormat format) {
    if (!outputFormat().isValid() || format != outputFormat()) {
        return false;
    }
    m_outputClient = &client;
    m_suspended = false;
    return true;
}

// The signal rewinds only when no input client was attached, so starting again after stopInput()
// replays it from the beginning.
bool SimulatedAudioDevice::startInput(AudioDeviceClient& client, AudioFormat format) {
    if (!inputFormat().isValid() || format != inputFormat()) {
        return false;
    }
    if (m_inputClient == nullptr) {
        m_inputSignalFrame = 0;
    }
    m_inputClient = &client;
    m_suspended = false;
    return true;
}

void SimulatedAudioDevice::suspend() {
    m_suspended = true;
}

// Leaves the output client and the suspension state as they are.
void SimulatedAudioDevice::stopInput() {
    m_inputClient = nullptr;
}

void SimulatedAudioDevice::stop() {
    m_outputClient = nullptr;
    m_inputClient = nullptr;
    m_suspended = false;
}

// A rate of 0 makes outputFormat() invalid, so later startOutput() calls fail and advance() has no
// output frames due.
void SimulatedAudioDevice::removeOutputDevice() {
    m_configuration.output.sampleRate = 0;
    m_outputClient = nullptr;
}

void SimulatedAudioDevice::removeInputDevice() {
    m_configuration.inputSampleRate = 0;
    m_inputClient = nullptr;
}

// For example, 480 frames at 48000 Hz advances 0.01 s. Without an output it uses the input rate,
// and with neither nothing happens.
void SimulatedAudioDevice::advanceFrames(std::uint64_t frames) {
    const double rate = m_configuration.output.sampleRate > 0 ? m_configuration.output.sampleRate
                                                              : m_configuration.inputSampleRate;
    if (rate > 0) {
        advance(static_cast<double>(frames) / rate);
    }
}

// Counts the input frames whose capture has completed and passed the latency. At 1.0 s, 48000 Hz
// and a latency of 480, that is 47520; before the latency has elapsed it is 0.
std::uint64_t SimulatedAudioDevice::inputFramesDue() const {
    const double rate = m_configuration.inputSampleRate;
    if (!(rate > 0)) {
        return 0;
    }
    const auto due =
        std::llround(clockSeconds() * rate) - static_cast<long long>(m_configuration.inputLatencyFrames);
    return static_cast<std::uint64_t>(std::max(due, 0LL));
}

// The clock jumps straight to the end of the step, so callbacks see the final time. Each loop
// iteration serves the direction whose next block is due earlier; input is compared by its
// delivery time, latency included. A block is cut to the frames still due, so the last block of a
// step may be short: advance(0.01) with 2048-frame input blocks captures a single 480-frame block.
void SimulatedAudioDevice::advance(double seconds) {
    if (!(seconds > 0)) {
        return;
    }
    m_time.store(clockSeconds() + seconds, std::memory_order_release);
    for (;;) {
        const double outputRate = m_configuration.output.sampleRate;
        const double inputRate = m_configuration.inputSampleRate;
        const std::uint64_t outputTarget =
            outputRate > 0 ? static_cast<std::uint64_t>(std::llround(clockSeconds() * outputRate)) : 0;
        const std::uint64_t inputTarget = inputFramesDue();
        const bool outputDue = m_outputFramesDone < outputTarget;
        const bool inputDue = m_inputFramesDone < inputTarget;
        if (!outputDue && !inputDue) {
            return;
        }
        const double outputAt = outputDue ? static_cast<double>(m_outputFramesDone) / outputRate : 0;
        const double inputAt =
            inputDue ? static_cast<double>(m_inputFramesDone + m_configuration.inputLatencyFrames) / inputRate
                     : 0;
        // Output wins a tie, so a block rendered at a given time comes before input delivered at
        // that same time.
        if (outputDue && (!inputDue || outputAt <= inputAt)) {
            const auto frames = static_cast<std::uint32_t>(std::min<std::uint64_t>(
                m_configuration.outputBlockFrames, outputTarget - m_outputFramesDone));
            renderBlock(frames);
            m_outputFramesDone += frames;
        } else {
            const auto frames = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(m_configuration.inputBlockFrames, inputTarget - m_inputFramesDone));
            captureBlock(frames);
            m_inputFramesDone += frames;
        }
    }
}

// The caller counts the frames as done even when this returns early, so frames skipped while
// stopped or suspended are never rendered. The timing passes the block's start in seconds.
void SimulatedAudioDevice::renderBlock(std::uint32_t frames) {
    if (m_outputClient == nullptr || m_suspended) {
        return;
    }
    const auto channels = static_cast<std::size_t>(m_configuration.output.channelCount);
    m_block.assign(frames * channels, 0.0F);
    // The block is asked for as the previous one starts to be heard.
    const DeviceTiming timing{static_cast<double>(m_outputFramesDone) / m_configuration.output.sampleRate,
                              m_configuration.outputLatencyFrames};
    m_outputClient->renderOutput(m_block.data(), frames, timing);
    m_rendered.insert(m_rendered.end(), m_block.begin(), m_block.end());
}

// Frames past the signal's end stay zero. The signal's channel count matches inputChannels because
// setInputSignal copies it. The delivery time is, for example, (0 + 2048 + 0) / 48000 ≈ 0.0427 s
// for the first 2048-frame block without latency.
void SimulatedAudioDevice::captureBlock(std::uint32_t frames) {
    if (m_inputClient == nullptr || m_suspended) {
        return;
    }
    const auto channels = static_cast<std::size_t>(m_configuration.inputChannels);
    m_block.assign(frames * channels, 0.0F);
    if (m_inputSignal) {
        const std::uint64_t length = m_inputSignal->frameLength();
        for (std::uint32_t i = 0; i < frames && m_inputSignalFrame < length; ++i, ++m_inputSignalFrame) {
            for (std::size_t c = 0; c < channels; ++c) {
                m_block[i * channels + c] = m_inputSignal->channel(static_cast<int>(c))[m_inputSignalFrame];
            }
        }
    }
    // Delivered once the block's last frame has been captured and has made its way through.
    const std::uint64_t delivered = m_inputFramesDone + frames + m_configuration.inputLatencyFrames;
    const DeviceTiming timing{static_cast<double>(delivered) / m_configuration.inputSampleRate,
                              m_configuration.inputLatencyFrames};
    m_inputClient->captureInput(m_block.data(), frames, timing);
}

// Steps through the interleaved samples by the channel count, which is kept at least 1 after the
// output is removed. Stereo channel 1 reads indices 1, 3, 5 and so on.
std::vector<float> SimulatedAudioDevice::renderedChannel(int channel) const {
    const auto channels = static_cast<std::size_t>(std::max(m_configuration.output.channelCount, 1));
    std::vector<float> samples;
    samples.reserve(m_rendered.size() / channels);
    for (std::size_t i = static_cast<std::size_t>(channel); i < m_rendered.size(); i += channels) {
        samples.push_back(m_rendered[i]);
    }
    return samples;
}

} // namespace vocalyte::audio
