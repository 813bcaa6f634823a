#include "platform/audio/PulsePlayback.h"

#include "platform/audio/SteadyClock.h"

#include <algorithm>
#include <chrono>
#include <pulse/stream.h>

namespace vocalyte::audio {

namespace {

/// How far ahead of the loudspeaker the mix is rendered, kept full: short, so that cues stay close to what
/// is heard, long enough to ride out a busy moment. The clock subtracts what is held from the positions.
constexpr double outputBufferSeconds = 0.15;
/// The longest block rendered at once.
constexpr double outputBlockSeconds = 0.05;
/// Less room than this waits for the server's next request, so that renders stay a few milliseconds long.
constexpr double smallestRenderSeconds = 0.004;
/// A flowing stream that takes nothing for this long has stopped taking sound.
constexpr double stuckOutputSeconds = 1.0;
constexpr auto outputWatchInterval = std::chrono::milliseconds(250);

} // namespace

PulsePlayback::PulsePlayback(pa_mainloop_api& api, const PulseConnection& connection, QByteArray sinkName)
    : PulseStream(api, connection, std::move(sinkName), "playback")
    , m_watchdog(api, [this] { watch(); }) {}

void PulsePlayback::start(AudioDeviceClient& client, AudioFormat format) {
    m_client = &client;
    m_lastTaken = steadyClockSeconds();
    open(format, false);
    m_watchdog.start(outputWatchInterval);
    feed();
}

void PulsePlayback::suspend() {
    hold(true);
    m_watchdog.stop();
}

void PulsePlayback::stop() {
    close();
    m_watchdog.stop();
    m_client = nullptr;
}

bool PulsePlayback::connect(pa_stream& stream, const char* device, pa_stream_flags_t flags) {
    m_framesWritten = 0;
    m_lastTaken = steadyClockSeconds();
    pa_stream_set_write_callback(
        &stream, [](pa_stream*, std::size_t, void* self) { static_cast<PulsePlayback*>(self)->feed(); },
        this);
    const pa_buffer_attr buffering{serverChooses, static_cast<std::uint32_t>(bytesFor(outputBufferSeconds)),
                                   serverChooses, serverChooses, serverChooses};
    return pa_stream_connect_playback(&stream, device, &buffering, flags, nullptr, nullptr) == 0;
}

void PulsePlayback::ready() {
    feed();
}

void PulsePlayback::feed() {
    pa_stream* const stream = readyStream();
    if (stream == nullptr || !isFlowing() || m_client == nullptr) {
        return;
    }
    const std::size_t room = pa_stream_writable_size(stream);
    if (room == static_cast<std::size_t>(-1)) {
        return;
    }
    const std::size_t smallest = bytesFor(smallestRenderSeconds);
    std::size_t left = room;
    while (left >= smallest) {
        std::size_t bytes = std::min(left, bytesFor(outputBlockSeconds));
        void* block = nullptr;
        if (pa_stream_begin_write(stream, &block, &bytes) < 0 || block == nullptr) {
            return;
        }
        const auto frames = static_cast<std::uint32_t>(bytes / frameBytes());
        if (frames == 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        m_client->renderOutput(static_cast<float*>(block), frames,
                               DeviceTiming{steadyClockSeconds(), pendingFrames()});
        if (pa_stream_write(stream, block, frames * frameBytes(), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            return;
        }
        m_framesWritten += frames;
        m_lastTaken = steadyClockSeconds();
        left -= std::min(left, static_cast<std::size_t>(frames) * frameBytes());
    }
}

std::int64_t PulsePlayback::pendingFrames() const {
    const std::int64_t latency = latencyFrames();
    // Before the server's first word on timing nothing written can have been heard.
    return latency < 0 ? m_framesWritten : latency;
}

void PulsePlayback::watch() {
    if (!isFlowing()) {
        return;
    }
    // A device the server has suspended takes nothing by choice; this stream is not stuck.
    if (pa_stream* const stream = readyStream(); stream != nullptr && pa_stream_is_suspended(stream) == 1) {
        m_lastTaken = steadyClockSeconds();
    }
    if (steadyClockSeconds() - m_lastTaken > stuckOutputSeconds) {
        reopen();
        m_lastTaken = steadyClockSeconds();
    }
    m_watchdog.start(outputWatchInterval);
}

} // namespace vocalyte::audio
