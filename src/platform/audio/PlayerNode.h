#pragma once

#include "platform/audio/PcmBuffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vocalyte::audio {

class AudioEngine;
class PlayerRenderer;

/// A position reported by a player node: frames of the scheduled material played since the node was
/// last started from stopped, counted at `sampleRate` (the rate of the buffers it plays).
struct PlayerTime {
    std::int64_t sampleTime = 0;
    double sampleRate = 0;
};

/// A source on the engine's main mixer that plays scheduled PCM segments one after another.
/// All members are called on the main thread, except where said otherwise.
class PlayerNode {
public:
    /// Called once the segment's frames have been played back. Runs on the audio thread, outside the
    /// render; keep it short and do not call back into this node.
    using CompletionHandler = std::function<void()>;

    PlayerNode();
    /// Stops the node and detaches it from its engine; no completion fires afterwards.
    ~PlayerNode();
    PlayerNode(const PlayerNode&) = delete;
    PlayerNode& operator=(const PlayerNode&) = delete;

    /// Queues frames [startFrame, startFrame + frameCount) of `buffer` to play as soon as possible after
    /// what is already queued, `loops` more times after the first (-1: until stopped); `onPlayedBack`
    /// runs after the last repetition. False, and no completion, when the range is empty or outside the
    /// buffer's frame length or the queue (16 segments) is full.
    bool scheduleSegment(std::shared_ptr<const PcmBuffer> buffer, std::uint32_t startFrame,
                         std::uint32_t frameCount, CompletionHandler onPlayedBack = {}, int loops = 0);
    /// Queues the buffer's whole frame length, as scheduleSegment.
    bool scheduleBuffer(std::shared_ptr<const PcmBuffer> buffer, CompletionHandler onPlayedBack = {},
                        int loops = 0);

    /// Plays the queue while the engine runs; the position advances only while playing.
    void play();
    /// Holds the position and the queue.
    void pause();
    /// Drops every queued segment without running its completion and forgets the position. A completion
    /// that was about to run when stop was called has either run before stop returns or never runs.
    void stop();
    bool isPlaying() const;

    /// Gain from 0 to 1 applied when mixing. Any thread.
    void setVolume(float volume);
    float volume() const;

    /// The position of the latest render: absent when the node has not been played since it was made or
    /// last stopped; kept while paused.
    std::optional<PlayerTime> lastRenderTime() const;

    /// The engine this node is attached to, if any.
    AudioEngine* engine() const { return m_engine; }

private:
    friend class AudioEngine;

    std::shared_ptr<PlayerRenderer> m_renderer;
    AudioEngine* m_engine = nullptr;
};

} // namespace vocalyte::audio
