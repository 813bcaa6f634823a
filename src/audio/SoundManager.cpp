/*
 * Holds three single-slot looping players (music, loop and spin) and a list of one-shot cue
 * players, each built from the bank's decoded sound. Every stop and every finished player calls
 * restWhenSilent. When nothing plays, that call restarts a single-shot 500 ms timer, and the timer
 * pauses the shared engine only if still nothing plays when it fires.
 */
#include "audio/SoundManager.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/CuePlayer.h"

#include <algorithm>

namespace vocalyte {

SoundManager::SoundManager(std::shared_ptr<audio::AudioEngine> engine, const files::Resources& resources)
    : m_engine(std::move(engine))
    , m_sounds(resources) {
    m_restTimer.setSingleShot(true);
    m_restTimer.setInterval(restDelayMilliseconds);
    m_restTimer.callOnTimeout([this] {
        // Checked again at timeout because a sound may have started during the delay.
        if (m_engine && !anythingPlays()) {
            m_engine->pause();
        }
    });
}

SoundManager::~SoundManager() = default;

std::unique_ptr<audio::CuePlayer> SoundManager::makePlayer(SoundEffect effect, int loops, float volume) {
    auto sound = m_sounds.sound(effect);
    // A missing or undecodable sound gives no player, so every caller checks for null.
    if (!sound) {
        return nullptr;
    }
    auto player = std::make_unique<audio::CuePlayer>(m_engine, std::move(sound));
    player->setNumberOfLoops(loops);
    player->setVolume(volume);
    player->prepareToPlay();
    // Each finish re-checks whether the output can rest.
    player->setFinishedHandler([this] { restWhenSilent(); });
    return player;
}

bool SoundManager::anythingPlays() const {
    const auto plays = [](const std::unique_ptr<audio::CuePlayer>& player) {
        return player && player->isPlaying();
    };
    return plays(m_bgmPlayer) || plays(m_loopPlayer) || plays(m_spinPlayer) ||
           std::any_of(m_sfxPlayers.begin(), m_sfxPlayers.end(), plays);
}

void SoundManager::restWhenSilent() {
    if (!anythingPlays()) {
        m_restTimer.start();
    }
}

void SoundManager::playBGM(float volume) {
    // A later call's volume is ignored; a stopped player resumes from wherever stopBGM rewound it.
    if (m_bgmPlayer) {
        // The music keeps the volume it was made with.
        if (!m_bgmPlayer->isPlaying()) {
            m_bgmPlayer->play();
        }
        return;
    }
    m_bgmPlayer = makePlayer(SoundEffect::bgm, -1, volume);
    if (m_bgmPlayer) {
        m_bgmPlayer->play();
    }
}

void SoundManager::playLoop(SoundEffect effect, float volume) {
    if (m_loopPlayer) {
        // The old loop is stopped before its player is replaced.
        m_loopPlayer->stop();
    }
    m_loopPlayer = makePlayer(effect, -1, volume);
    if (m_loopPlayer) {
        m_loopPlayer->play();
    }
}

void SoundManager::playSpin(float volume) {
    if (m_spinPlayer) {
        m_spinPlayer->stop();
    }
    m_spinPlayer = makePlayer(SoundEffect::spinning, -1, volume);
    if (m_spinPlayer) {
        m_spinPlayer->play();
    }
}

void SoundManager::playSFX(SoundEffect effect, float volume) {
    // Finished cues are pruned first, so the list holds only cues that may still overlap.
    std::erase_if(m_sfxPlayers, [](const auto& player) { return !player->isPlaying(); });
    auto player = makePlayer(effect, 0, volume);
    if (!player) {
        return;
    }
    m_sfxPlayers.push_back(std::move(player));
    m_sfxPlayers.back()->play();
}

void SoundManager::stopBGM() {
    if (m_bgmPlayer) {
        m_bgmPlayer->stop();
        // The player is kept and rewound, so the next playBGM starts from the beginning.
        m_bgmPlayer->setCurrentTime(0);
    }
    // Called even when nothing was playing, which arms the rest timer if all is silent.
    restWhenSilent();
}

void SoundManager::stopLoop() {
    if (m_loopPlayer) {
        m_loopPlayer->stop();
        m_loopPlayer.reset();
    }
    restWhenSilent();
}

void SoundManager::stopSpin() {
    if (m_spinPlayer) {
        m_spinPlayer->stop();
        m_spinPlayer.reset();
    }
    restWhenSilent();
}

void SoundManager::stopAll() {
    stopBGM();
    stopLoop();
    stopSpin();
    // Each cue is stopped before its player is destroyed.
    for (const auto& player : m_sfxPlayers) {
        player->stop();
    }
    m_sfxPlayers.clear();
    // Restarts the timer once more after the cues are gone, so the full delay counts from this
    // last stop.
    restWhenSilent();
}

} // namespace vocalyte
