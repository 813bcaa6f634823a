/*
 * Renders one player's queue of buffer segments into the mixer's output and tracks its position.
 * apply changes the queue and play state. renderAdd walks the head segment, mixing frames directly
 * or through Catmull-Rom resampling. It records each finished segment with the output frame just
 * after its end, for later played-back reports, and publishes a Position snapshot. stop clears all
 * of this and starts a new epoch.
 */
#include "platform/audio/PlayerCore.h"

#include <algorithm>
#include <cmath>

namespace vocalyte::audio {

namespace {

/// Catmull-Rom interpolation of `samples` (of `length` frames) at a fractional frame, holding the edges.
float interpolate(const float* samples, std::int64_t length, double position) {
    const double whole = std::floor(position);
    const auto index = static_cast<std::int64_t>(whole);
    const auto t = static_cast<float>(position - whole);
    // Taps outside the buffer repeat the edge frame; e.g. at position 0.5 the four taps are frames
    // 0, 0, 1 and 2.
    auto at = [&](std::int64_t i) { return samples[std::clamp<std::int64_t>(i, 0, length - 1)]; };
    const float y0 = at(index - 1);
    const float y1 = at(index);
    const float y2 = at(index + 1);
    const float y3 = at(index + 2);
    // At t = 0 the cubic gives y1, and at t = 1 it gives a+b+c+y1 = y2, so neighbouring intervals
    // join without a step.
    const float a = -0.5F * y0 + 1.5F * y1 - 1.5F * y2 + 0.5F * y3;
    const float b = y0 - 2.5F * y1 + 2.0F * y2 - 0.5F * y3;
    const float c = -0.5F * y0 + 0.5F * y2;
    return ((a * t + b) * t + c) * t + y1;
}

} // namespace

void PlayerCore::apply(const Command& command) {
    switch (command.kind) {
    case Command::Kind::schedule:
        schedule(command.segment);
        break;
    case Command::Kind::play:
        // Play and pause only flip the flag; queue and position stay, so play resumes where pause
        // left off.
        m_playing = true;
        break;
    case Command::Kind::pause:
        m_playing = false;
        break;
    case Command::Kind::stop:
        stop(command.epoch);
        break;
    case Command::Kind::replaceBuffer:
        replaceBuffer(command.from, command.to);
        break;
    }
}

void PlayerCore::schedule(const Segment& segment) {
    // The node never has more segments under way than the queue holds.
    if (m_queued == queueCapacity) {
        return;
    }
    // Only a node with nothing queued or played since the last stop takes its time rate from a
    // scheduled segment; after that, renderAdd sets it from whichever segment plays.
    if (m_queued == 0 && m_position == 0 && m_playedBefore == 0) {
        m_timeRate = segment.buffer->sampleRate();
    }
    m_queue[(m_head + m_queued) % queueCapacity] = segment;
    ++m_queued;
}

void PlayerCore::stop(std::uint64_t epoch) {
    m_head = 0;
    m_queued = 0;
    m_playedBackCount = 0;
    m_playing = false;
    m_advancing = false;
    m_position = 0;
    m_playedBefore = 0;
    m_runStart = 0;
    m_lastOutputFrame = 0;
    m_epoch = epoch;
    m_published.store(Position{.epoch = epoch, .sampleRate = m_timeRate});
}

void PlayerCore::replaceBuffer(const PcmBuffer* from, const PcmBuffer* to) {
    for (std::size_t i = 0; i < m_queued; ++i) {
        Segment& segment = m_queue[(m_head + i) % queueCapacity];
        if (segment.buffer == from) {
            segment.buffer = to;
        }
    }
}

void PlayerCore::renderAdd(float* interleaved, std::uint32_t frames, int channels, double outputRate,
                           std::int64_t firstOutputFrame) {
    // Leaves the output untouched and marks the run broken, so the next render that plays records
    // a new runStart.
    if (!m_playing || outputRate <= 0 || m_queued == 0) {
        m_advancing = false;
        return;
    }
    const std::int64_t startTime = m_playedBefore + static_cast<std::int64_t>(m_position);
    const float gain = std::clamp(m_volume.load(std::memory_order_relaxed), 0.0F, 1.0F);
    std::uint32_t done = 0;
    while (done < frames && m_queued > 0) {
        Segment& segment = m_queue[m_head];
        // Source frames per output frame; e.g. a 44100 Hz segment at 48000 Hz output advances
        // 0.91875 frames per output frame.
        const double step = segment.buffer->sampleRate() / outputRate;
        m_timeRate = segment.buffer->sampleRate();
        const double remaining = static_cast<double>(segment.count) - m_position;
        // Output frames needed to reach the segment's end, at least 1; e.g. 100 frames remaining
        // at step 0.91875 need ceil(108.84) = 109.
        const double needed = std::max(1.0, std::ceil(remaining / step));
        const auto count = static_cast<std::uint32_t>(std::min<double>(frames - done, needed));
        mixFrames(segment, interleaved + static_cast<std::size_t>(done) * static_cast<std::size_t>(channels),
                  count, channels, step, gain);
        done += count;
        if (m_position >= static_cast<double>(segment.count)) {
            m_position -= static_cast<double>(segment.count);
            m_playedBefore += segment.count;
            // A looping segment stays at the head. A positive count drops by one, and any negative
            // count becomes -1.
            if (segment.loopsLeft != 0) {
                segment.loopsLeft = segment.loopsLeft > 0 ? segment.loopsLeft - 1 : -1;
            } else {
                // The output frame just after the segment's last frame; its report becomes due
                // once the heard frame reaches it.
                finishHead(firstOutputFrame + done);
            }
        }
    }
    if (!m_advancing) {
        m_runStart = startTime;
    }
    m_advancing = true;
    m_lastOutputFrame = firstOutputFrame + done;
    publish();
}

void PlayerCore::finishHead(std::int64_t outputFrame) {
    const Segment& finished = m_queue[m_head];
    if (m_playedBackCount < m_playedBack.size()) {
        m_playedBack[m_playedBackCount++] = PlayedBack{finished.id, outputFrame};
    }
    m_queue[m_head] = Segment{};
    m_head = (m_head + 1) % queueCapacity;
    --m_queued;
    if (m_queued == 0) {
        // Nothing follows, so the resampler's overshoot past the end is not carried anywhere.
        m_position = 0;
    }
}

void PlayerCore::mixFrames(const Segment& segment, float* interleaved, std::uint32_t frames, int channels,
                           double step, float gain) {
    const PcmBuffer& buffer = *segment.buffer;
    const int sourceChannels = buffer.channelCount();
    const auto length = static_cast<std::int64_t>(buffer.frameLength());
    // Copies samples directly only at an equal rate and a whole-frame position; a fraction left by
    // an earlier resampled segment keeps later segments interpolated.
    const bool direct = step == 1.0 && m_position == std::floor(m_position);
    const bool downmix = channels == 1 && sourceChannels > 1;
    // Several channels into mono are averaged; e.g. stereo at gain 0.8 adds 0.4 × left + 0.4 ×
    // right.
    const float channelGain = downmix ? gain / static_cast<float>(sourceChannels) : gain;
    for (int out = 0; out < channels; ++out) {
        // A mono source feeds every output channel; otherwise output n takes source n, and outputs
        // beyond the source's channels get nothing.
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

void PlayerCore::publish() {
    // sampleTime truncates the fractional position; e.g. 500 frames played before plus 12.7 into
    // the head publish 512.
    m_published.store(Position{.epoch = m_epoch,
                               .sampleTime = m_playedBefore + static_cast<std::int64_t>(m_position),
                               .outputFrame = m_lastOutputFrame,
                               .runStart = m_runStart,
                               .sampleRate = m_timeRate,
                               .rendered = true});
}

} // namespace vocalyte::audio
