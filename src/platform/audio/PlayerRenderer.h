#pragma once

#include "platform/audio/PcmBuffer.h"
#include "platform/audio/PlayerNode.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace vocalyte::audio {

/// The state a PlayerNode shares with the mixer: a fixed queue of segments, the play state and the
/// position. The main thread only does constant-time bookkeeping under the lock; the audio thread holds
/// it for one node's share of one block. Finished segments wait in a second fixed queue until their
/// completions are dispatched, so the audio thread neither allocates nor frees while rendering.
class PlayerRenderer {
public:
    static constexpr std::size_t queueCapacity = 16;

    bool schedule(std::shared_ptr<const PcmBuffer> buffer, std::uint32_t startFrame, std::uint32_t frameCount,
                  PlayerNode::CompletionHandler onPlayedBack, int loops);
    void play();
    void pause();
    void stop();
    bool isPlaying() const;
    std::optional<PlayerTime> lastRenderTime() const;

    /// Any thread.
    void setVolume(float volume) { m_volume.store(volume, std::memory_order_relaxed); }
    float volume() const { return m_volume.load(std::memory_order_relaxed); }

    /// Adds this node's share of `frames` interleaved frames at `outputRate`, resampling segments of
    /// another rate. Runs on the audio thread; must not block.
    void renderAdd(float* interleaved, std::uint32_t frames, int channels, double outputRate);

    /// Runs the completions of segments that finished playing. Runs on the audio thread, outside the
    /// render.
    void dispatchCompletions();

private:
    struct Segment {
        std::shared_ptr<const PcmBuffer> buffer;
        std::uint32_t start = 0;
        std::uint32_t count = 0;
        int loopsLeft = 0;
        PlayerNode::CompletionHandler onPlayedBack;
    };

    void finishHead();
    void mixFrames(const Segment& segment, float* interleaved, std::uint32_t frames, int channels,
                   double step, float gain);

    mutable std::mutex m_mutex;
    /// Held while a completion runs, so that stop can wait for one that is under way.
    std::recursive_mutex m_completionMutex;
    std::array<Segment, queueCapacity> m_queue;
    std::size_t m_head = 0;
    std::size_t m_queued = 0;
    std::array<Segment, queueCapacity> m_finished;
    std::size_t m_finishedCount = 0;
    bool m_playing = false;
    bool m_hasTime = false;
    /// Frames of the head segment (from its start) already played, with the fraction a resampler leaves.
    double m_position = 0;
    /// Frames of the segments and repetitions already played since the last start from stopped.
    std::int64_t m_playedBefore = 0;
    double m_timeRate = 0;
    std::atomic<float> m_volume{1.0F};
};

} // namespace vocalyte::audio
