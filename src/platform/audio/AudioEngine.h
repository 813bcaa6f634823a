#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/PcmBuffer.h"
#include "platform/audio/RecordPermission.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vocalyte::audio {

class InputPath;
class MainMixer;
class PlayerNode;

/// The program's audio graph on one device backend: player nodes mixed into the output, and the input
/// with optional voice processing and one tap. All members are called on the main thread unless said
/// otherwise; the mixing and the tap run on the backend's audio thread.
class AudioEngine final : private AudioDeviceClient {
public:
    /// Receives a mono buffer of tapBufferFrames frames of input channel 0 at the input sample rate.
    /// Runs on the audio thread; must not block. The buffer is reused after the call returns.
    using InputTapBlock = std::function<void(const PcmBuffer& buffer)>;
    static constexpr std::uint32_t tapBufferFrames = 2048;

    explicit AudioEngine(std::shared_ptr<AudioDevice> device);
    /// An engine on the system's default output and input devices.
    static std::shared_ptr<AudioEngine> createDefault();
    /// Stops the devices and detaches every node still attached.
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// Reserves what start needs; harmless to call more than once.
    void prepare();
    /// Starts (or resumes) the output, and the input when a tap is installed. False when the tap's input
    /// could not be opened; a missing or failing output only leaves playback silent.
    bool start();
    /// Suspends rendering and capture; player positions hold. isRunning() becomes false.
    void pause();
    /// Closes the devices. Player nodes keep their queues and positions.
    void stop();
    bool isRunning() const;

    RecordPermission recordPermission() const;
    /// The input's sample rate; 0 without an input device.
    double inputSampleRate() const;
    /// The output's format; sample rate 0 without an output device.
    AudioFormat outputFormat() const;

    /// Echo cancellation (against what the mixer plays) and noise suppression on the input; when off the
    /// tap gets the raw input. False when it cannot be switched (no input device).
    bool setVoiceProcessingEnabled(bool enabled);
    bool isVoiceProcessingEnabled() const;

    /// Replaces the tap; when the engine is running the input opens now.
    void installInputTap(InputTapBlock block);
    /// Removes the tap and closes the input; once this returns the old tap is not called again.
    void removeInputTap();

    /// Connects the node to the main mixer (moving it from another engine if needed).
    void attach(PlayerNode& node);
    /// Disconnects the node; it stops being rendered.
    void detach(PlayerNode& node);
    bool isAttached(const PlayerNode& node) const;

private:
    void renderOutput(float* interleaved, std::uint32_t frames) override;
    void captureInput(const float* interleaved, std::uint32_t frames) override;
    void afterDeviceCallback() override;
    void configure();
    bool openInput();

    std::shared_ptr<AudioDevice> m_device;
    std::unique_ptr<MainMixer> m_mixer;
    std::unique_ptr<InputPath> m_input;
    std::vector<PlayerNode*> m_attached;
    AudioFormat m_outputFormat;
    AudioFormat m_inputFormat;
    std::atomic<bool> m_running{false};
    bool m_configured = false;
    bool m_outputOpen = false;
    bool m_inputOpen = false;
};

} // namespace vocalyte::audio
