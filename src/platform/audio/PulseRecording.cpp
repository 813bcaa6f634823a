#include "platform/audio/PulseRecording.h"

#include "platform/audio/SteadyClock.h"

#include <algorithm>
#include <pulse/stream.h>

namespace vocalyte::audio {

namespace {

/// How much the server gathers before it hands the microphone's sound on.
constexpr double inputFragmentSeconds = 0.02;

} // namespace

PulseRecording::PulseRecording(pa_mainloop_api& api, const PulseConnection& connection, QByteArray sourceName)
    : PulseStream(api, connection, std::move(sourceName), "microphone") {}

void PulseRecording::start(AudioDeviceClient& client, AudioFormat format) {
    m_client = &client;
    open(format, false);
}

void PulseRecording::suspend() {
    hold(true);
}

void PulseRecording::stop() {
    close();
    m_client = nullptr;
}

bool PulseRecording::connect(pa_stream& stream, const char* device, pa_stream_flags_t flags) {
    pa_stream_set_read_callback(
        &stream, [](pa_stream*, std::size_t, void* self) { static_cast<PulseRecording*>(self)->drain(); },
        this);
    const pa_buffer_attr buffering{serverChooses, serverChooses, serverChooses, serverChooses,
                                   static_cast<std::uint32_t>(bytesFor(inputFragmentSeconds))};
    return pa_stream_connect_record(&stream, device, &buffering, flags) == 0;
}

void PulseRecording::drain() {
    pa_stream* const stream = readyStream();
    if (stream == nullptr) {
        return;
    }
    // What the microphone has taken in that this client has not read yet, from the oldest fragment on.
    std::int64_t unread = std::max<std::int64_t>(latencyFrames(), 0);
    for (;;) {
        const void* data = nullptr;
        std::size_t bytes = 0;
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0) {
            return;
        }
        const auto frames = static_cast<std::uint32_t>(bytes / frameBytes());
        unread = std::max<std::int64_t>(unread - frames, 0);
        // A hole in the recording has no data.
        if (data != nullptr && frames > 0 && isFlowing() && m_client != nullptr) {
            m_client->captureInput(static_cast<const float*>(data), frames,
                                   DeviceTiming{steadyClockSeconds(), unread});
        }
        pa_stream_drop(stream);
    }
}

} // namespace vocalyte::audio
