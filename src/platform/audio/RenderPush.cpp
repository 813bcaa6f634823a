/*
 * Keeps a QAudioSink in push mode topped up: a precise timer calls feed() every 5 ms. Each feed
 * first finishes writing the part of a block that the sink refused last time, and only then
 * renders and writes new blocks until the sink's room falls below the smallest render. The refused
 * tail stays in m_block between feeds, and stop() only halts the timer, so that tail survives
 * until the next start.
 */
#include "platform/audio/RenderPush.h"

#include "platform/audio/SteadyClock.h"

#include <QAudioSink>
#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace vocalyte::audio {

namespace {

/// How often the sink is topped up.
constexpr int feedMilliseconds = 5;
/// The longest block rendered at once.
constexpr double blockSeconds = 0.05;
/// Less room than this waits for the next feed, so that renders stay a few milliseconds long.
constexpr double smallestRenderSeconds = 0.004;

} // namespace

RenderPush::RenderPush(AudioDeviceClient& client, AudioFormat format, QAudioSink& sink, QIODevice& output)
    : m_client(client)
    , m_format(format)
    , m_sink(sink)
    , m_output(output)
    , m_block(static_cast<std::size_t>(format.sampleRate * blockSeconds) *
              static_cast<std::size_t>(format.channelCount)) {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(feedMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, [this] { feed(); });
}

void RenderPush::start() {
    m_timer.start();
    // Feeds at once instead of waiting a whole interval for the first tick.
    feed();
}

void RenderPush::stop() {
    m_timer.stop();
}

std::int64_t RenderPush::pendingFrames() const {
    // The sink's processed time is what the sound server reports as played out, interpolated to now.
    const auto heard = static_cast<std::int64_t>(
        std::llround(static_cast<double>(m_sink.processedUSecs()) * m_format.sampleRate / 1e6));
    return std::max<std::int64_t>(m_framesWritten - heard, 0);
}

bool RenderPush::writeLeftover() {
    const std::size_t frameBytes = static_cast<std::size_t>(m_format.channelCount) * sizeof(float);
    const char* const data = reinterpret_cast<const char*>(m_block.data()) + m_leftoverStart * frameBytes;
    const qint64 written = m_output.write(data, static_cast<qint64>(m_leftoverFrames * frameBytes));
    // A failed write (-1), or one that takes nothing, counts as zero frames and leaves the whole
    // leftover for the next feed.
    const std::size_t frames = written > 0 ? static_cast<std::size_t>(written) / frameBytes : 0;
    m_framesWritten += static_cast<std::int64_t>(frames);
    m_leftoverStart += frames;
    m_leftoverFrames -= frames;
    return m_leftoverFrames == 0;
}

void RenderPush::feed() {
    // A leftover that does not all go means the sink is full; rendering now would overwrite the
    // frames it still has to take.
    if (m_leftoverFrames > 0 && !writeLeftover()) {
        return;
    }
    const auto channels = static_cast<std::size_t>(m_format.channelCount);
    const std::size_t frameBytes = channels * sizeof(float);
    const auto smallest = static_cast<std::size_t>(m_format.sampleRate * smallestRenderSeconds);
    // Example at 48000 Hz stereo: 19200 free bytes are 2400 frames. The smallest render is 192
    // frames and a block holds 2400, so one render fills the room and the loop ends.
    std::size_t room = static_cast<std::size_t>(std::max<qsizetype>(m_sink.bytesFree(), 0)) / frameBytes;
    while (room >= smallest) {
        const std::size_t frames = std::min(room, m_block.size() / channels);
        m_client.renderOutput(m_block.data(), static_cast<std::uint32_t>(frames),
                              DeviceTiming{steadyClockSeconds(), pendingFrames()});
        // The new render overwrites m_block from its start, so the leftover restarts at zero.
        m_leftoverStart = 0;
        m_leftoverFrames = frames;
        room -= frames;
        if (!writeLeftover()) {
            return;
        }
    }
}

} // namespace vocalyte::audio
