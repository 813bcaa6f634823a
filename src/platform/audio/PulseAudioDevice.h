#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/PulseLoop.h"

#include <QByteArray>

#include <memory>

namespace vocalyte::audio {

class PulseConnection;
class PulsePlayback;
class PulseRecording;

/// The real device backend: a playback and a record stream on the sound server (PulseAudio, or
/// PipeWire's server for PulseAudio clients), over a connection and an audio thread of the device's own.
/// The device does not depend on a server being there: its directions open as soon as one is, are made
/// again when the server ends them or restarts, and are silent meanwhile; no call waits for the server.
/// Both directions run at one fixed format, which the server converts to its devices'.
class PulseAudioDevice final : public AudioDevice {
public:
    /// Which devices to open, by their names on the server; an empty name means the server's default.
    struct Devices {
        QByteArray outputId;
        QByteArray inputId;
    };

    /// On the server's default output and input. The audio thread is named `threadName` (at most 15
    /// characters are kept).
    explicit PulseAudioDevice(const QString& threadName);
    PulseAudioDevice(Devices devices, const QString& threadName);
    ~PulseAudioDevice() override;
    PulseAudioDevice(const PulseAudioDevice&) = delete;
    PulseAudioDevice& operator=(const PulseAudioDevice&) = delete;

    AudioFormat outputFormat() const override;
    AudioFormat inputFormat() const override;
    /// The steady clock.
    double clockSeconds() const override;
    bool startOutput(AudioDeviceClient& client, AudioFormat format) override;
    bool startInput(AudioDeviceClient& client, AudioFormat format) override;
    void suspend() override;
    void stopInput() override;
    void stop() override;

private:
    PulseLoop m_loop;
    std::unique_ptr<PulseConnection> m_connection;
    std::unique_ptr<PulsePlayback> m_playback;
    std::unique_ptr<PulseRecording> m_recording;
};

} // namespace vocalyte::audio
