#pragma once

#include "audio/SoundBank.h"
#include "audio/SoundEffect.h"

#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

namespace vocalyte::files {
class Resources;
}

namespace vocalyte::audio {
class AudioEngine;
class CuePlayer;
} // namespace vocalyte::audio

namespace vocalyte {

/// Plays the background music, the two loops and the one-shot cues. One instance serves the whole
/// program; it lives on the main thread, keeps no state beyond its players and the decoded sounds,
/// reports no errors and writes no log: a sound that cannot be loaded is simply not heard.
///
/// Its output rests (stops rendering, holding the sound server's stream) once nothing has played for
/// restDelay, long after the last sound left the output's buffer, so that silence costs nothing through
/// a sung turn; the next sound wakes it, and since only silence was held, that sound starts as soon and
/// as cleanly as on a running output.
class SoundManager {
public:
    static constexpr int restDelayMilliseconds = 500;

    /// An instance that plays through `engine` the sounds it finds in `resources`, decoding them in the
    /// background from now on; tests pass an engine on a simulated device.
    SoundManager(std::shared_ptr<audio::AudioEngine> engine, const files::Resources& resources);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    /// Starts the looping background music unless it is playing already. Once made, the music keeps the
    /// volume of its first call.
    void playBGM(float volume);
    /// Starts `effect` looping from its beginning, replacing the loop that plays now.
    void playLoop(SoundEffect effect, float volume);
    /// Starts the looping spin sound from its beginning, replacing the one that plays now.
    void playSpin(float volume);
    /// Plays `effect` once, over whatever else sounds.
    void playSFX(SoundEffect effect, float volume);

    /// Stops the background music and rewinds it.
    void stopBGM();
    void stopLoop();
    void stopSpin();
    /// Stops the music (rewound), both loops and every cue.
    void stopAll();

    /// The players, for tests: each may be null.
    audio::CuePlayer* bgmPlayer() const { return m_bgmPlayer.get(); }
    audio::CuePlayer* loopPlayer() const { return m_loopPlayer.get(); }
    audio::CuePlayer* spinPlayer() const { return m_spinPlayer.get(); }
    const std::vector<std::unique_ptr<audio::CuePlayer>>& sfxPlayers() const { return m_sfxPlayers; }

private:
    std::unique_ptr<audio::CuePlayer> makePlayer(SoundEffect effect, int loops, float volume);
    bool anythingPlays() const;
    /// Lets the output rest after restDelay unless something plays by then.
    void restWhenSilent();

    std::shared_ptr<audio::AudioEngine> m_engine;
    SoundBank m_sounds;
    std::unique_ptr<audio::CuePlayer> m_bgmPlayer;
    std::unique_ptr<audio::CuePlayer> m_loopPlayer;
    std::unique_ptr<audio::CuePlayer> m_spinPlayer;
    std::vector<std::unique_ptr<audio::CuePlayer>> m_sfxPlayers;
    QTimer m_restTimer;
};

} // namespace vocalyte
