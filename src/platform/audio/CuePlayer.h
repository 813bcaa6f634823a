#pragma once

#include "platform/audio/PcmBuffer.h"
#include "platform/audio/PlayerNode.h"

#include <functional>
#include <memory>

namespace vocalyte::audio {

class AudioEngine;

/// A simple player of one sound already in memory through an engine's mixer, on a player node of its
/// own: loops, volume, play, stop, and a position that can be read and set. Starts the engine when it
/// plays. Main thread.
class CuePlayer {
public:
    /// A player of `sound`, which must be non-empty.
    CuePlayer(std::shared_ptr<AudioEngine> engine, std::shared_ptr<const PcmBuffer> sound);
    ~CuePlayer();
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    /// Repetitions after the first play-through; -1 repeats until stopped. Takes effect at the next play.
    void setNumberOfLoops(int loops);
    int numberOfLoops() const { return m_loops; }
    /// From 0 to 1; takes effect at once.
    void setVolume(float volume);
    float volume() const;

    /// Attaches the player to the engine so that play starts without delay. True when ready.
    bool prepareToPlay();
    /// Plays from currentTime(). True when playback started.
    bool play();
    /// Stops, keeping currentTime() where it was.
    void stop();
    /// True from play until the last repetition has been heard, or stop.
    bool isPlaying() const { return m_playing; }
    /// Runs when the last repetition has been heard (not on stop), after isPlaying() turned false.
    void setFinishedHandler(std::function<void()> onFinished) { m_onFinished = std::move(onFinished); }

    /// Seconds into the sound as heard now (within the current repetition).
    double currentTime() const;
    /// Moves the position, clamped to the sound; a playing player goes on from there.
    void setCurrentTime(double seconds);
    double duration() const;

private:
    std::uint32_t currentFrame() const;
    void scheduleFrom(std::uint32_t frame);

    std::shared_ptr<AudioEngine> m_engine;
    std::shared_ptr<const PcmBuffer> m_sound;
    int m_loops = 0;
    std::uint32_t m_startFrame = 0;
    bool m_playing = false;
    /// Set once the last repetition has been heard: the next play starts from the beginning.
    bool m_ended = false;
    std::function<void()> m_onFinished;
    PlayerNode m_node;
};

} // namespace vocalyte::audio
