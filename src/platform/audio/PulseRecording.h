#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/PulseStream.h"

namespace vocalyte::audio {

/// A device's input on the sound server: hands every fragment the server delivers straight to the client,
/// telling it how much the microphone has taken in beyond that fragment. A stream that the server ends is
/// replaced by a new one. Made, used and destroyed on the device's loop thread, where the client's
/// captures run.
class PulseRecording final : public PulseStream {
public:
    PulseRecording(pa_mainloop_api& api, const PulseConnection& connection, QByteArray sourceName);

    /// Starts or resumes pushing to `client` in `format`.
    void start(AudioDeviceClient& client, AudioFormat format);
    /// Stops pushing, keeping the stream.
    void suspend();
    /// Stops pushing and closes the stream.
    void stop();

private:
    bool connect(pa_stream& stream, const char* device, pa_stream_flags_t flags) override;
    void ready() override {}
    /// Takes in all the server has delivered. Runs on the audio thread; must not block.
    void drain();

    AudioDeviceClient* m_client = nullptr;
};

} // namespace vocalyte::audio
