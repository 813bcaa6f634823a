/*
 * Serves a QAudioSink in pull mode: each read renders the client's mix straight into the sink's
 * buffer, in pieces no longer than m_block. pendingFrames() compares the frames rendered so far
 * with the sink's processed time, so each render learns how much is still queued ahead of it.
 * Until setSink is given, every render is told that nothing is pending.
 */
#include "platform/audio/RenderPull.h"

#include "platform/audio/SteadyClock.h"

#include <QAudioSink>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vocalyte::audio {

namespace {

/// The longest block rendered at once; the sink asks for one period (20 ms) at a time.
constexpr double blockSeconds = 0.1;

} // namespace

RenderPull::RenderPull(AudioDeviceClient& client, AudioFormat format)
    : m_client(client)
    , m_format(format)
    , m_block(static_cast<std::size_t>(format.sampleRate * blockSeconds) *
              static_cast<std::size_t>(format.channelCount)) {}

// A whole block plus what QIODevice itself buffers, so the sink always finds data to pull.
qint64 RenderPull::bytesAvailable() const {
    return static_cast<qint64>(m_block.size() * sizeof(float)) + QIODevice::bytesAvailable();
}

std::int64_t RenderPull::pendingFrames() const {
    if (m_sink == nullptr) {
        return 0;
    }
    // The sink's processed time is what the sound server reports as played out, interpolated to now.
    const auto heard = static_cast<std::int64_t>(
        std::llround(static_cast<double>(m_sink->processedUSecs()) * m_format.sampleRate / 1e6));
    // Example at 48000 Hz: 500000 µs processed gives 24000 frames heard; with 26400 written, 2400
    // frames (50 ms) are pending. The clamp keeps rounding from giving a negative count.
    return std::max<std::int64_t>(m_framesWritten - heard, 0);
}

qint64 RenderPull::readData(char* data, qint64 maxSize) {
    const auto channels = static_cast<std::size_t>(m_format.channelCount);
    const std::size_t frameBytes = channels * sizeof(float);
    // Bytes past the last whole frame are left unread; 3840 bytes of stereo float are 480 frames.
    std::size_t frames = static_cast<std::size_t>(maxSize) / frameBytes;
    if (!m_active) {
        std::memset(data, 0, frames * frameBytes);
        return static_cast<qint64>(frames * frameBytes);
    }
    DeviceTiming timing{steadyClockSeconds(), pendingFrames()};
    qint64 written = 0;
    while (frames > 0) {
        const std::size_t count = std::min(frames, m_block.size() / channels);
        m_client.renderOutput(m_block.data(), static_cast<std::uint32_t>(count), timing);
        std::memcpy(data + written, m_block.data(), count * frameBytes);
        written += static_cast<qint64>(count * frameBytes);
        frames -= count;
        m_framesWritten += static_cast<std::int64_t>(count);
        // The clock reading stays the same for every piece, but each later piece is told that the
        // pieces before it are pending too.
        timing.pendingFrames += static_cast<std::int64_t>(count);
    }
    return written;
}

} // namespace vocalyte::audio
