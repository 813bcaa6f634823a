#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/PulseStream.h"
#include "platform/audio/PulseTimer.h"

namespace vocalyte::audio {

/// A device's output on the sound server: whenever the server asks for sound, renders as much of the
/// client's mix as it has room for straight into the server's buffer, telling each render how much of what
/// was written before is still to be heard. A stream that the server ends, or that takes no sound for a
/// second while it should flow (the server went quiet on it), is replaced by a new one, and the client's
/// mix goes on into that. Made, used and destroyed on the device's loop thread, where the client's
/// renders run.
class PulsePlayback final : public PulseStream {
public:
    PulsePlayback(pa_mainloop_api& api, const PulseConnection& connection, QByteArray sinkName);

    /// Starts or resumes pulling from `client` in `format`.
    void start(AudioDeviceClient& client, AudioFormat format);
    /// Stops pulling, keeping the stream and what it holds.
    void suspend();
    /// Stops pulling and closes the stream.
    void stop();

private:
    bool connect(pa_stream& stream, const char* device, pa_stream_flags_t flags) override;
    void ready() override;
    /// Renders into all the room the stream has. Runs on the audio thread; must not block.
    void feed();
    /// Frames written and not yet heard.
    std::int64_t pendingFrames() const;
    void watch();

    AudioDeviceClient* m_client = nullptr;
    /// Frames written into the current stream.
    std::int64_t m_framesWritten = 0;
    /// When the current stream last took sound, or was made, on the steady clock.
    double m_lastTaken = 0;
    PulseTimer m_watchdog;
};

} // namespace vocalyte::audio
