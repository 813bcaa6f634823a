/*
 * Keeps one sound-server stream alive for as long as its owner wants it open. open() records the
 * format and the wanted hold, then calls create(), which makes the stream, sets the state callback
 * and lets the subclass connect it. On READY, stateChanged() applies the latest hold and calls
 * ready(); on FAILED or TERMINATED it goes through retry(), which lets the stream go and arms
 * m_retry so that create() runs again after a pause. m_held is the wanted state, and m_streamHeld
 * is what the server was last asked.
 */
#include "platform/audio/PulseStream.h"

#include "platform/audio/PulseConnection.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <pulse/stream.h>

namespace vocalyte::audio {

namespace {

/// The first pause before a failed stream is made again, short so that a killed stream is hardly
/// missed; it doubles while the stream keeps failing (a device that is not there), up to the longest.
constexpr auto firstStreamRetryDelay = std::chrono::milliseconds(50);
constexpr auto longestStreamRetryDelay = std::chrono::milliseconds(1000);

pa_stream_flags_t streamFlags(bool held) {
    // The server adjusts its own buffering to the latency asked for, and keeps the stream's timing
    // current and interpolated, so that what is heard can be told at any moment.
    int flags = PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE;
    // Made held, the stream starts corked on the server, so no sound flows between connecting and
    // becoming ready.
    if (held) {
        flags |= PA_STREAM_START_CORKED;
    }
    return static_cast<pa_stream_flags_t>(flags);
}

} // namespace

PulseStream::PulseStream(pa_mainloop_api& api, const PulseConnection& connection, QByteArray deviceName,
                         const char* streamName)
    : m_connection(connection)
    , m_deviceName(std::move(deviceName))
    , m_streamName(streamName)
    , m_retry(api, [this] { create(); }) {}

PulseStream::~PulseStream() {
    release();
}

void PulseStream::open(AudioFormat format, bool held) {
    // A live stream cannot change format, so it is closed first. With the same format, create()
    // returns at once on the existing stream, and only the hold changes.
    if (m_open && format != m_format) {
        close();
    }
    m_format = format;
    m_open = true;
    hold(held);
    create();
}

void PulseStream::hold(bool held) {
    m_held = held;
    // Before the stream is ready only m_held is kept, and stateChanged() applies it on READY;
    // m_streamHeld avoids sending a cork the server already has.
    if (pa_stream* const stream = readyStream(); stream != nullptr && m_streamHeld != held) {
        if (pa_operation* const operation = pa_stream_cork(stream, held ? 1 : 0, nullptr, nullptr)) {
            pa_operation_unref(operation);
        }
        m_streamHeld = held;
    }
}

void PulseStream::close() {
    m_open = false;
    // A later open() then starts again from the shortest retry pause.
    m_failures = 0;
    m_retry.stop();
    release();
}

void PulseStream::reopen() {
    // Unlike close(), m_open and the failure count stay, so the new stream is made at once in the
    // same format.
    release();
    create();
}

void PulseStream::connectionLost() {
    // m_open stays set, so connectionReady() makes the stream again.
    m_retry.stop();
    release();
}

pa_stream* PulseStream::readyStream() const {
    return m_stream != nullptr && pa_stream_get_state(m_stream) == PA_STREAM_READY ? m_stream : nullptr;
}

std::size_t PulseStream::bytesFor(double seconds) const {
    // For example, 0.15 s at 48000 Hz in stereo is lround(7200) = 7200 frames of 8 bytes, or 57600
    // bytes.
    return static_cast<std::size_t>(std::lround(seconds * m_format.sampleRate)) * frameBytes();
}

std::int64_t PulseStream::latencyFrames() const {
    pa_usec_t latency = 0;
    int negative = 0;
    // Fails before the server has reported timing, hence -1; a negative latency counts as zero.
    // 20000 µs at 48000 Hz gives 960 frames.
    if (m_stream == nullptr || pa_stream_get_latency(m_stream, &latency, &negative) != 0) {
        return -1;
    }
    return negative != 0 ? 0
                         : static_cast<std::int64_t>(
                               std::llround(static_cast<double>(latency) * m_format.sampleRate / 1e6));
}

void PulseStream::create() {
    pa_context* const context = m_connection.context();
    // Without a connection nothing is made; connectionReady() calls here again once it is back.
    if (!m_open || m_stream != nullptr || context == nullptr) {
        return;
    }
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(m_format.sampleRate),
                              static_cast<std::uint8_t>(m_format.channelCount)};
    m_stream = pa_stream_new(context, m_streamName, &spec, nullptr);
    if (m_stream == nullptr) {
        retry();
        return;
    }
    pa_stream_set_state_callback(
        m_stream, [](pa_stream*, void* self) { static_cast<PulseStream*>(self)->stateChanged(); }, this);
    // The stream is connected corked exactly when m_held says, so m_streamHeld matches what the
    // server was asked.
    m_streamHeld = m_held;
    if (!connect(*m_stream, m_deviceName.isEmpty() ? nullptr : m_deviceName.constData(),
                 streamFlags(m_held))) {
        retry();
    }
}

void PulseStream::stateChanged() {
    switch (pa_stream_get_state(m_stream)) {
    case PA_STREAM_READY:
        // A stream that got through resets the back-off.
        m_failures = 0;
        // Held or let go while it was being made.
        hold(m_held);
        ready();
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        retry();
        break;
    default:
        break;
    }
}

void PulseStream::retry() {
    release();
    if (!m_open) {
        return;
    }
    // The delay is 50, 100, 200, 400, 800 ms for 0 to 4 earlier failures, then 1600 capped to 1000
    // ms. Capping the shift at 5 keeps it from growing without bound.
    const auto delay = std::min<std::chrono::microseconds>(
        firstStreamRetryDelay * (1 << std::min(m_failures, 5)), longestStreamRetryDelay);
    ++m_failures;
    m_retry.start(delay);
}

void PulseStream::release() {
    if (m_stream == nullptr) {
        return;
    }
    // Callbacks are cleared first, so the disconnect's own state change does not reach
    // stateChanged() and start a retry.
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_set_write_callback(m_stream, nullptr, nullptr);
    pa_stream_set_read_callback(m_stream, nullptr, nullptr);
    // Only a stream that is still being made or is ready is disconnected; a failed or terminated
    // one is only unreferenced.
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream))) {
        pa_stream_disconnect(m_stream);
    }
    pa_stream_unref(m_stream);
    m_stream = nullptr;
}

} // namespace vocalyte::audio
