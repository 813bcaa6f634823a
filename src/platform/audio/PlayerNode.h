#pragma once

#include "platform/audio/PcmBuffer.h"
#include "platform/audio/PlayerCore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vocalyte::audio {

class AudioEngine;

/// A position reported by a player node: frames of the scheduled material played since the node was
/// last started from stopped, counted at `sampleRate` (the rate of the buffers it plays).
struct PlayerTime {
    std::int64_t sampleTime = 0;
    double sampleRate = 0;
};

/// A source on the engine's main mixer that plays scheduled PCM segments one after another.
/// All members are called on the main thread.
class PlayerNode {
public:
    /// Called on the main thread once the segment's frames have been heard.
    using CompletionHandler = std::function<void()>;

    PlayerNode();
    /// Stops the node and detaches it from its engine; no completion fires afterwards.
    ~PlayerNode();
    PlayerNode(const PlayerNode&) = delete;
    PlayerNode& operator=(const PlayerNode&) = delete;

    /// Queues frames [startFrame, startFrame + frameCount) of `buffer` to play as soon as possible after
    /// what is already queued, `loops` more times after the first (-1: until stopped); `onPlayedBack`
    /// runs after the last repetition. False, and no completion, when the range is empty or outside the
    /// buffer's frame length or the queue (16 segments under way) is full. The node keeps `buffer`
    /// alive until the audio thread is done with it.
    bool scheduleSegment(std::shared_ptr<const PcmBuffer> buffer, std::uint32_t startFrame,
                         std::uint32_t frameCount, CompletionHandler onPlayedBack = {}, int loops = 0);
    /// Queues the buffer's whole frame length, as scheduleSegment.
    bool scheduleBuffer(std::shared_ptr<const PcmBuffer> buffer, CompletionHandler onPlayedBack = {},
                        int loops = 0);
    /// Every queued segment of `current` goes on from the same frame in `replacement` instead, which
    /// must be at least as long; what has been played stays as it was. False when it is shorter.
    bool replaceBuffer(const std::shared_ptr<const PcmBuffer>& current,
                       std::shared_ptr<const PcmBuffer> replacement);

    /// Plays the queue while the engine runs; the position advances only while playing.
    void play();
    /// Holds the position and the queue.
    void pause();
    /// Drops every queued segment without running its completion and forgets the position.
    void stop();
    bool isPlaying() const { return m_playing; }

    /// Gain from 0 to 1 applied when mixing.
    void setVolume(float volume);
    float volume() const;

    /// The position the listener hears now: absent when the node has not been played since it was made
    /// or last stopped; kept while paused. It lags what has been rendered by what the output and the
    /// sound server still buffer, and advances smoothly with the engine's clock between renders.
    std::optional<PlayerTime> audibleTime() const;
    /// The position heard at `clockSeconds` on the engine's clock, within the current run of playing.
    std::optional<PlayerTime> audibleTimeAt(double clockSeconds) const;

    /// The engine this node is attached to, if any.
    AudioEngine* engine() const { return m_engine; }

private:
    friend class AudioEngine;

    struct Scheduled {
        std::uint64_t id = 0;
        std::shared_ptr<const PcmBuffer> buffer;
        CompletionHandler onPlayedBack;
    };

    void send(const PlayerCore::Command& command);
    /// Called by the engine when a segment has been heard.
    void segmentPlayedBack(std::uint64_t id);
    /// Called by the engine that detaches the node: the old core goes to the engine to be freed once
    /// its audio thread has let go of it, and the node starts afresh on a new one.
    void replaceCore(AudioEngine& engine);
    void releaseScheduled();

    std::unique_ptr<PlayerCore> m_core;
    AudioEngine* m_engine = nullptr;
    std::vector<Scheduled> m_scheduled;
    std::uint64_t m_lastSegmentId = 0;
    std::uint64_t m_epoch = 0;
    bool m_playing = false;
    bool m_hasTime = false;
    double m_timeRate = 0;
};

} // namespace vocalyte::audio
