#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/Doorbell.h"
#include "platform/audio/InputTap.h"
#include "platform/audio/OutputClock.h"
#include "platform/audio/PcmBuffer.h"
#include "platform/audio/PlayerCore.h"
#include "platform/audio/RecordPermission.h"
#include "platform/audio/SpscRing.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vocalyte::audio {

class InputPath;
class MainMixer;
class PlayerNode;

/// The program's audio graph on one device backend: player nodes mixed into the output, and the input
/// with optional voice processing and one tap. All members are called on the main thread unless said
/// otherwise; the mixing and the tap run on the backend's audio thread.
///
/// The graph (mixer, node cores, input path) belongs to one thread at a time: the audio thread while a
/// device may call back, the main thread otherwise. The main thread changes it only through commands in
/// a preallocated ring that the audio thread applies at the start of each callback; what the audio
/// thread no longer needs (buffers, cores, tap blocks) is freed later on the main thread, and finished
/// segments come back through a second ring, so the audio thread never waits, allocates or frees.
class AudioEngine final : private AudioDeviceClient {
public:
    /// Receives a mono buffer of tapBufferFrames frames of input channel 0 at the input sample rate, and
    /// the device-clock time at which its first frame was captured. Runs on the audio thread; must not
    /// block. The buffer is reused after the call returns.
    using InputTapBlock = InputTap::Block;
    static constexpr std::uint32_t tapBufferFrames = 2048;

    explicit AudioEngine(std::shared_ptr<AudioDevice> device);
    /// An engine on the system's default output and input devices, its audio thread named `threadName`.
    static std::shared_ptr<AudioEngine> createDefault(const QString& threadName);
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
    bool isRunning() const { return m_running; }

    RecordPermission recordPermission() const;
    /// The input's sample rate; 0 without an input device.
    double inputSampleRate() const;
    /// The output's format; sample rate 0 without an output device.
    AudioFormat outputFormat() const;

    /// The device's clock, on which tap buffers are stamped and positions are heard. Any thread.
    double clockSeconds() const { return m_device->clockSeconds(); }
    /// The output frame heard at `clockSeconds`; none before the first render.
    std::optional<double> heardOutputFrame(double clockSeconds) const;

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
    /// Disconnects the node; it is stopped and stops being rendered.
    void detach(PlayerNode& node);
    bool isAttached(const PlayerNode& node) const;

private:
    friend class PlayerNode;

    struct Command {
        enum class Kind : std::uint8_t { attach, detach, player, installTap };
        Kind kind = Kind::player;
        PlayerCore* node = nullptr;
        PlayerCore::Command player;
        const InputTapBlock* tap = nullptr;
        std::uint64_t sequence = 0;
    };
    struct PlayedBack {
        PlayerCore* node = nullptr;
        std::uint64_t segmentId = 0;
    };
    struct Retired {
        std::uint64_t sequence = 0;
        std::shared_ptr<const void> object;
    };

    void renderOutput(float* interleaved, std::uint32_t frames, const DeviceTiming& timing) override;
    void captureInput(const float* interleaved, std::uint32_t frames, const DeviceTiming& timing) override;

    static Command nodeCommand(Command::Kind kind, PlayerCore& node);
    static Command tapCommand(const InputTapBlock* tap);
    /// Carries a node's command to whichever thread owns the graph.
    void send(PlayerCore& node, const PlayerCore::Command& command);
    void submit(Command command);
    void apply(const Command& command);
    /// The graph owner's thread: applies every queued command.
    void applyQueuedCommands();
    /// Keeps `object` alive until the audio thread has applied every command sent so far.
    void retire(std::shared_ptr<const void> object);
    void freeRetired();
    void deliverPlayedBack();
    /// The audio thread, around each callback: orders everything the main thread did before handing
    /// the graph over before the callback, and the callback before the main thread takes it back.
    void enterCallback();
    void leaveCallback() { m_handover.fetch_add(1, std::memory_order_acq_rel); }
    void handGraphToDevice();
    void takeGraphBack();
    void waitForRoom(const Command& command);
    void freezeClock(bool everythingHeard);
    void configure();
    bool openInput();

    std::shared_ptr<AudioDevice> m_device;
    std::unique_ptr<MainMixer> m_mixer;
    std::unique_ptr<InputPath> m_input;
    OutputClock m_outputClock;
    std::vector<PlayerNode*> m_attached;
    AudioFormat m_outputFormat;
    AudioFormat m_inputFormat;
    bool m_running = false;
    bool m_configured = false;
    bool m_outputOpen = false;
    bool m_inputOpen = false;
    /// A device may call back now, so the audio thread owns the graph.
    bool m_deviceOwnsGraph = false;
    std::unique_ptr<InputTapBlock> m_tap;
    /// The heard position while the output is not flowing, and the render count it was taken at.
    std::optional<double> m_frozenHeardFrame;
    std::uint64_t m_frozenAtRender = 0;

    std::uint64_t m_sequence = 0;
    std::atomic<std::uint64_t> m_appliedSequence{0};
    /// The applied sequence as of the last time the played-back ring was known empty.
    std::uint64_t m_settledSequence = 0;
    std::vector<Retired> m_retired;
    std::atomic<std::uint64_t> m_handover{0};
    std::unique_ptr<SpscRing<Command, 1024>> m_commands;
    std::unique_ptr<SpscRing<PlayedBack, 256>> m_playedBack;
    Doorbell m_doorbell;
};

} // namespace vocalyte::audio
