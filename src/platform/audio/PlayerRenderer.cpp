/*
 * Keeps one player's queue, play state and position under a mutex and mixes the head segment into
 * each output block, using Catmull-Rom resampling when the segment's rate differs from the
 * output's. Segments sit in a 16-slot ring. When the head finishes its last repetition, finishHead
 * moves it into a second array, and dispatchCompletions later takes finished segments out one at a
 * time and runs them without the render lock. The reported time is the fractional position within
 * the head plus every frame played since the last start from stopped.
 */
#include "platform/audio/PlayerRenderer.h"

#include <algorithm>
#include <cmath>

namespace vocalyte::audio {

namespace {

/// Catmull-Rom interpolation of `samples` (of `length` frames) at a fractional frame, holding the edges.
float interpolate(const float* samples, std::int64_t length, double position) {
    // The position splits into a whole frame and a fraction: 2.25 reads frames 1 to 4 with t =
    // 0.25, and t = 0 returns frame 2 unchanged.
    const double whole = std::floor(position);
    const auto index = static_cast<std::int64_t>(whole);
    const auto t = static_cast<float>(position - whole);
    auto at = [&](std::int64_t i) { return samples[std::clamp<std::int64_t>(i, 0, length - 1)]; };
    const float y0 = at(index - 1);
    const float y1 = at(index);
    const float y2 = at(index + 1);
    const float y3 = at(index + 2);
    const float a = -0.5F * y0 + 1.5F * y1 - 1.5F * y2 + 0.5F * y3;
    const float b = y0 - 2.5F * y1 + 2.0F * y2 - 0.5F * y3;
    const float c = -0.5F * y0 + 0.5F * y2;
    return ((a * t + b) * t + c) * t + y1;
}

} // namespace

bool PlayerRenderer::schedule(std::shared_ptr<const PcmBuffer> buffer, std::uint32_t startFrame,
                              std::uint32_t frameCount, PlayerNode::CompletionHandler onPlayedBack,
                              int loops) {
    if (!buffer || frameCount == 0 || startFrame >= buffer->frameLength() ||
        frameCount > buffer->frameLength() - startFrame) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    // Finished segments still waiting for dispatch count against the capacity. This keeps queued
    // plus finished at 16 or fewer, so finishHead always finds a free slot in m_finished.
    if (m_queued + m_finishedCount >= queueCapacity) {
        return false;
    }
    Segment& slot = m_queue[(m_head + m_queued) % queueCapacity];
    slot.buffer = std::move(buffer);
    slot.start = startFrame;
    slot.count = frameCount;
    slot.loopsLeft = std::max(loops, -1);
    slot.onPlayedBack = std::move(onPlayedBack);
    // Only a fresh run with nothing queued takes this buffer's rate; after that, rendering sets
    // the rate from each head segment.
    if (m_queued == 0 && m_position == 0 && m_playedBefore == 0) {
        m_timeRate = slot.buffer->sampleRate();
    }
    ++m_queued;
    return true;
}

void PlayerRenderer::play() {
    std::lock_guard lock(m_mutex);
    if (!m_hasTime) {
        m_hasTime = true;
        m_playedBefore = 0;
        m_position = 0;
    }
    m_playing = true;
}

void PlayerRenderer::pause() {
    std::lock_guard lock(m_mutex);
    m_playing = false;
}

void PlayerRenderer::stop() {
    // The dropped segments are released here, on the caller's thread, after the lock is let go.
    std::array<Segment, queueCapacity> dropped;
    std::array<Segment, queueCapacity> droppedFinished;
    {
        std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < m_queued; ++i) {
            dropped[i] = std::move(m_queue[(m_head + i) % queueCapacity]);
        }
        for (std::size_t i = 0; i < m_finishedCount; ++i) {
            droppedFinished[i] = std::move(m_finished[i]);
        }
        m_head = 0;
        m_queued = 0;
        m_finishedCount = 0;
        m_playing = false;
        m_hasTime = false;
        m_position = 0;
        m_playedBefore = 0;
    }
    // Waits for a completion that is running now; none of the dropped ones can start any more.
    std::lock_guard wait(m_completionMutex);
}

bool PlayerRenderer::isPlaying() const {
    std::lock_guard lock(m_mutex);
    return m_playing;
}

std::optional<PlayerTime> PlayerRenderer::lastRenderTime() const {
    std::lock_guard lock(m_mutex);
    if (!m_hasTime) {
        return std::nullopt;
    }
    return PlayerTime{m_playedBefore + static_cast<std::int64_t>(m_position), m_timeRate};
}

void PlayerRenderer::renderAdd(float* interleaved, std::uint32_t frames, int channels, double outputRate) {
    std::lock_guard lock(m_mutex);
    if (!m_playing || outputRate <= 0) {
        return;
    }
    const float gain = std::clamp(m_volume.load(std::memory_order_relaxed), 0.0F, 1.0F);
    std::uint32_t done = 0;
    while (done < frames && m_queued > 0) {
        Segment& segment = m_queue[m_head];
        // step is source frames per output frame. A 24000 Hz segment on a 48000 Hz output gives
        // 0.5, so 100 remaining source frames need ceil(100 / 0.5) = 200 output frames.
        const double step = segment.buffer->sampleRate() / outputRate;
        m_timeRate = segment.buffer->sampleRate();
        const double remaining = static_cast<double>(segment.count) - m_position;
        // At least one output frame is mixed on each pass, so a head whose position already
        // reaches its end still finishes and the loop moves on.
        const double needed = std::max(1.0, std::ceil(remaining / step));
        const auto count = static_cast<std::uint32_t>(std::min<double>(frames - done, needed));
        mixFrames(segment, interleaved + static_cast<std::size_t>(done) * static_cast<std::size_t>(channels),
                  count, channels, step, gain);
        done += count;
        // The overshoot past the end stays in the position and carries into the next repetition or
        // segment, while the segment's whole count goes to m_playedBefore.
        if (m_position >= static_cast<double>(segment.count)) {
            m_position -= static_cast<double>(segment.count);
            m_playedBefore += segment.count;
            if (segment.loopsLeft != 0) {
                segment.loopsLeft = segment.loopsLeft > 0 ? segment.loopsLeft - 1 : -1;
            } else {
                finishHead();
            }
        }
    }
}

void PlayerRenderer::finishHead() {
    m_finished[m_finishedCount++] = std::move(m_queue[m_head]);
    m_head = (m_head + 1) % queueCapacity;
    --m_queued;
    if (m_queued == 0) {
        // Nothing follows, so the resampler's overshoot past the end is not carried anywhere.
        m_position = 0;
    }
}

void PlayerRenderer::mixFrames(const Segment& segment, float* interleaved, std::uint32_t frames, int channels,
                               double step, float gain) {
    const PcmBuffer& buffer = *segment.buffer;
    const int sourceChannels = buffer.channelCount();
    const auto length = static_cast<std::int64_t>(buffer.frameLength());
    // At the output's own rate, with a whole-frame position, samples are added without
    // interpolation.
    const bool direct = step == 1.0 && m_position == std::floor(m_position);
    const bool downmix = channels == 1 && sourceChannels > 1;
    // Mono output from a multichannel source sums all source channels, each scaled by 1 / channel
    // count; for example, stereo at gain 1 adds each channel at 0.5.
    const float channelGain = downmix ? gain / static_cast<float>(sourceChannels) : gain;
    for (int out = 0; out < channels; ++out) {
        // A mono source feeds every output channel. Otherwise output channel n takes source
        // channel n, and output channels beyond the source's count are skipped.
        const int first = downmix ? 0 : (sourceChannels == 1 ? 0 : out);
        const int last = downmix ? sourceChannels - 1 : first;
        if (first >= sourceChannels) {
            continue;
        }
        for (int source = first; source <= last; ++source) {
            const float* samples = buffer.channel(source);
            float* target = interleaved + out;
            if (direct) {
                const float* from = samples + segment.start + static_cast<std::int64_t>(m_position);
                for (std::uint32_t i = 0; i < frames; ++i) {
                    target[static_cast<std::size_t>(i) * static_cast<std::size_t>(channels)] +=
                        channelGain * from[i];
                }
            } else {
                // Interpolation reads neighbours from the whole buffer, so near a segment's edges
                // it can take frames from outside the segment; only the buffer's own ends are
                // held.
                double position = static_cast<double>(segment.start) + m_position;
                for (std::uint32_t i = 0; i < frames; ++i, position += step) {
                    target[static_cast<std::size_t>(i) * static_cast<std::size_t>(channels)] +=
                        channelGain * interpolate(samples, length, position);
                }
            }
        }
    }
    m_position += step * static_cast<double>(frames);
}

void PlayerRenderer::dispatchCompletions() {
    // Held across the whole drain so that stop waits for any completion in progress. Because it is
    // recursive, a completion that calls stop on this thread does not deadlock.
    std::lock_guard running(m_completionMutex);
    for (;;) {
        Segment segment;
        {
            std::lock_guard lock(m_mutex);
            if (m_finishedCount == 0) {
                return;
            }
            segment = std::move(m_finished[0]);
            std::move(m_finished.begin() + 1,
                      m_finished.begin() + static_cast<std::ptrdiff_t>(m_finishedCount), m_finished.begin());
            --m_finishedCount;
        }
        // The completion runs, and the segment is destroyed, while m_mutex is not held, so the
        // completion can call schedule or stop.
        if (segment.onPlayedBack) {
            segment.onPlayedBack();
        }
    }
}

} // namespace vocalyte::audio
