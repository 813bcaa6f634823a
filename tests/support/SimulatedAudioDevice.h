#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/PcmBuffer.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace vocalyte::audio {

/// A device backend without devices, for tests: simulated time advances only when the test says so.
/// The output is rendered into memory; the input plays a signal (a file or a generated buffer) and then
/// silence. The thread that calls advance() plays the audio thread. Not thread-safe, except
/// clockSeconds(), which any thread may read.
class SimulatedAudioDevice final : public AudioDevice {
public:
    struct Configuration {
        /// Sample rate 0: no output device.
        AudioFormat output{48000, 2};
        /// 0: no input device. Replaced by the rate of the signal given to setInputSignal.
        double inputSampleRate = 48000;
        int inputChannels = 1;
        /// Frames per device callback, for each direction.
        std::uint32_t outputBlockFrames = 480;
        std::uint32_t inputBlockFrames = 2048;
        /// How long what is rendered waits in the simulated output before it is heard, in output frames.
        std::uint32_t outputLatencyFrames = 0;
        /// How long a captured frame takes to reach the engine, in input frames.
        std::uint32_t inputLatencyFrames = 0;
    };

    SimulatedAudioDevice();
    explicit SimulatedAudioDevice(Configuration configuration);

    /// The signal the microphone hears from the input's start; it sets the input format.
    void setInputSignal(std::shared_ptr<const PcmBuffer> signal);
    /// setInputSignal with a decoded file; false when the file cannot be read.
    bool setInputFile(const QString& path);

    /// Moves simulated time on, rendering output and delivering input in device-sized blocks, in time
    /// order, while the devices run.
    void advance(double seconds);
    /// Moves time on by this many frames of the output clock (the input clock when there is no output).
    void advanceFrames(std::uint64_t frames);
    double currentTime() const { return clockSeconds(); }

    /// Everything rendered so far, interleaved in the output format.
    const std::vector<float>& renderedOutput() const { return m_rendered; }
    /// One output channel of renderedOutput().
    std::vector<float> renderedChannel(int channel) const;
    void clearRenderedOutput() { m_rendered.clear(); }

    /// The device goes away: its direction stops and stays closed.
    void removeOutputDevice();
    void removeInputDevice();

    bool isOutputRunning() const { return m_outputClient != nullptr && !m_suspended; }
    bool isInputRunning() const { return m_inputClient != nullptr && !m_suspended; }

    AudioFormat outputFormat() const override;
    AudioFormat inputFormat() const override;
    /// The simulated time.
    double clockSeconds() const override { return m_time.load(std::memory_order_acquire); }
    bool startOutput(AudioDeviceClient& client, AudioFormat format) override;
    bool startInput(AudioDeviceClient& client, AudioFormat format) override;
    void suspend() override;
    void stopInput() override;
    void stop() override;

private:
    void renderBlock(std::uint32_t frames);
    void captureBlock(std::uint32_t frames);
    std::uint64_t inputFramesDue() const;

    Configuration m_configuration;
    std::shared_ptr<const PcmBuffer> m_inputSignal;
    std::uint64_t m_inputSignalFrame = 0;
    AudioDeviceClient* m_outputClient = nullptr;
    AudioDeviceClient* m_inputClient = nullptr;
    bool m_suspended = false;
    std::atomic<double> m_time{0};
    std::uint64_t m_outputFramesDone = 0;
    std::uint64_t m_inputFramesDone = 0;
    std::vector<float> m_rendered;
    std::vector<float> m_block;
};

} // namespace vocalyte::audio
