/*
 * Tests SoundManager on a simulated output device, so what it renders can be read back as numbers.
 * Each sound is written as a constant 0.1 level, so the last rendered sample equals 0.1 times the
 * sum of the volumes that play. The fixture writes sounds into a temporary folder, and makeManager
 * then builds Resources and the manager over it, so sounds must be added first. Tests cover the
 * single music, loop and spin slots, overlapping effects pruned once finished, stopAll, missing or
 * undecodable files, and the output resting while nothing plays; one test decodes the bundled
 * sounds through SoundBank.
 */
#include "audio/SoundManager.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/CuePlayer.h"
#include "platform/files/Resources.h"
#include "support/ProgramResources.h"
#include "support/SimulatedAudioDevice.h"
#include "support/WaveFileWriter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using vocalyte::SoundEffect;
using vocalyte::SoundManager;
using vocalyte::audio::AudioEngine;
using vocalyte::audio::CuePlayer;
using vocalyte::audio::SimulatedAudioDevice;

namespace {

// Sample rate of every written sound; a sound of s seconds is s * 48000 frames, so 0.1 s is 4800
// frames.
constexpr int rate = 48000;
// Every sample of every sound has this value, so a sound at volume v reads back as 0.1 * v.
constexpr float level = 0.1F;

/// Sounds are generated WAVE data under the resources' "mp3" names; the decoder goes by content.
class SoundManagerTest : public ::testing::Test {
protected:
    // Writes one channel of seconds * 48000 frames, all at level. An ASSERT in a void helper
    // returns only from the helper, so the calling test carries on after a failed write.
    void addSound(SoundEffect effect, double seconds) {
        const auto frames = static_cast<std::size_t>(seconds * rate);
        ASSERT_TRUE(
            vocalyte::testing::writeWaveFile(soundPath(effect), {std::vector<float>(frames, level)}, rate));
    }

    QString soundPath(SoundEffect effect) const {
        // The sound's resource name plus .mp3, under the temporary folder; the content is WAVE all
        // the same.
        return m_resources.filePath(vocalyte::soundResourceName(effect) + QStringLiteral(".mp3"));
    }

    // Replaces any earlier Resources and manager with new ones on the shared engine. Sounds must
    // already be on disk, because the manager decodes them as it is made.
    SoundManager& makeManager() {
        m_resourceFiles = std::make_unique<vocalyte::files::Resources>(QStringList{m_resources.path()});
        m_manager = std::make_unique<SoundManager>(m_engine, *m_resourceFiles);
        return *m_manager;
    }

    /// The level of the mix at the end of `seconds` more of output: `level` times the sum of the
    /// volumes of what plays.
    float advanceAndListen(double seconds) {
        // Only what this call renders is read, so earlier output is cleared first.
        m_device->clearRenderedOutput();
        m_device->advance(seconds);
        // Ended cues reach their players on the main thread.
        QCoreApplication::processEvents();
        // The last frame of channel 0 is the mix at the end of the advance; a cue that has ended
        // by then adds nothing.
        return m_device->renderedChannel(0).back();
    }

    /// Runs the event loop for longer than the manager waits before it lets a silent output rest.
    static void waitPastRestDelay() {
        // A local event loop rather than a sleep, so that timers such as the manager's rest delay
        // can fire; 100 ms of margin past the delay.
        QEventLoop loop;
        QTimer::singleShot(SoundManager::restDelayMilliseconds + 100, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QTemporaryDir m_resources;
    // Shared with the engine; a test may replace both before makeManager, as the no-output test
    // does.
    std::shared_ptr<SimulatedAudioDevice> m_device = std::make_shared<SimulatedAudioDevice>();
    std::shared_ptr<AudioEngine> m_engine = std::make_shared<AudioEngine>(m_device);
    // Built in makeManager, so it sees the folder as the test has filled it by then.
    std::unique_ptr<vocalyte::files::Resources> m_resourceFiles;
    std::unique_ptr<SoundManager> m_manager;
};

} // namespace

TEST_F(SoundManagerTest, BackgroundMusicStartsOnceLoopsAndKeepsItsFirstVolume) {
    addSound(SoundEffect::bgm, 1.0);
    auto& sounds = makeManager();

    sounds.playBGM(0.45F);
    CuePlayer* const music = sounds.bgmPlayer();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    // -1 loops: the music repeats without end.
    EXPECT_EQ(music->numberOfLoops(), -1);
    EXPECT_FLOAT_EQ(advanceAndListen(0.3), level * 0.45F);

    // A second playBGM keeps the same player and does not restart it, so its time is still 0.3 s.
    sounds.playBGM(0.45F);
    EXPECT_EQ(sounds.bgmPlayer(), music);
    EXPECT_NEAR(music->currentTime(), 0.3, 1e-3);

    // 0.3 + 1.5 = 1.8 s is past the 1 s track, so hearing it still proves it looped.
    EXPECT_FLOAT_EQ(advanceAndListen(1.5), level * 0.45F);
    // stopAll keeps the music player but stops and rewinds it.
    sounds.stopAll();
    EXPECT_EQ(sounds.bgmPlayer(), music);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->currentTime(), 0.0);

    // A restart keeps the first volume: 0.2 is ignored and 0.45 remains.
    sounds.playBGM(0.2F);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.45F);
    EXPECT_FLOAT_EQ(advanceAndListen(0.1), level * 0.45F);
    EXPECT_NEAR(music->currentTime(), 0.1, 1e-3);

    // stopBGM silences and rewinds the music as well.
    sounds.stopBGM();
    EXPECT_EQ(advanceAndListen(0.1), 0.0F);
    EXPECT_EQ(music->currentTime(), 0.0);
}

TEST_F(SoundManagerTest, PlayLoopRestartsTheLoopFromItsBeginningWithOnePlayer) {
    addSound(SoundEffect::finalLeaderboard, 1.0);
    auto& sounds = makeManager();

    sounds.playLoop(SoundEffect::finalLeaderboard, 0.6F);
    advanceAndListen(0.5);
    // Unlike playBGM, a second playLoop of the same effect restarts it from 0, still with one
    // player.
    sounds.playLoop(SoundEffect::finalLeaderboard, 0.6F);

    ASSERT_NE(sounds.loopPlayer(), nullptr);
    EXPECT_EQ(sounds.loopPlayer()->currentTime(), 0.0);
    EXPECT_FLOAT_EQ(advanceAndListen(0.1), level * 0.6F);
    EXPECT_NEAR(sounds.loopPlayer()->currentTime(), 0.1, 1e-3);

    // stopLoop empties the slot rather than keeping a rewound player.
    sounds.stopLoop();
    EXPECT_EQ(sounds.loopPlayer(), nullptr);
    EXPECT_EQ(advanceAndListen(0.1), 0.0F);
}

TEST_F(SoundManagerTest, TwoSpinsLeaveOneSpinPlayerAndStopSpinEmptiesTheSlot) {
    addSound(SoundEffect::spinning, 0.5);
    auto& sounds = makeManager();
    // stopSpin must be accepted while nothing spins.
    sounds.stopSpin();

    sounds.playSpin(0.8F);
    sounds.playSpin(0.8F);
    ASSERT_NE(sounds.spinPlayer(), nullptr);
    EXPECT_TRUE(sounds.spinPlayer()->isPlaying());
    // 0.7 s is past the 0.5 s sound, so a level here shows the spin loops, and 0.1 * 0.8 shows
    // only one spin is heard.
    EXPECT_FLOAT_EQ(advanceAndListen(0.7), level * 0.8F);

    // Stopping twice leaves the slot empty.
    sounds.stopSpin();
    sounds.stopSpin();
    EXPECT_EQ(sounds.spinPlayer(), nullptr);
    EXPECT_EQ(advanceAndListen(0.1), 0.0F);
}

TEST_F(SoundManagerTest, CuesOverlapAndFinishedOnesArePrunedByTheNextCue) {
    addSound(SoundEffect::buzzButton, 0.1);
    addSound(SoundEffect::highScore, 1.0);
    addSound(SoundEffect::timerTick, 0.1);
    auto& sounds = makeManager();

    sounds.playSFX(SoundEffect::buzzButton, 0.9F);
    sounds.playSFX(SoundEffect::buzzButton, 0.9F);
    sounds.playSFX(SoundEffect::buzzButton, 0.9F);
    ASSERT_EQ(sounds.sfxPlayers().size(), 3U);
    // Three overlapping clicks add: 0.1 * 0.9 * 3 = 0.27.
    EXPECT_NEAR(advanceAndListen(0.05), level * 0.9F * 3, 1e-6);

    // After 0.15 s the three 0.1 s clicks have ended; the next playSFX prunes them, leaving only
    // the new tick.
    advanceAndListen(0.1);
    sounds.playSFX(SoundEffect::timerTick, 0.9F);
    ASSERT_EQ(sounds.sfxPlayers().size(), 1U);
    EXPECT_TRUE(sounds.sfxPlayers().front()->isPlaying());

    // Only finished cues go; the others keep their order.
    sounds.playSFX(SoundEffect::highScore, 0.5F);
    // After the next 0.2 s the 0.1 s tick has ended but the 1 s cue has not, so the following cue
    // prunes only the tick.
    CuePlayer* const longCue = sounds.sfxPlayers().back().get();
    advanceAndListen(0.2);
    sounds.playSFX(SoundEffect::highScore, 0.25F);
    ASSERT_EQ(sounds.sfxPlayers().size(), 2U);
    EXPECT_EQ(sounds.sfxPlayers().front().get(), longCue);
    EXPECT_FLOAT_EQ(sounds.sfxPlayers().back()->volume(), 0.25F);
    // Effects play once: zero loops.
    EXPECT_EQ(sounds.sfxPlayers().back()->numberOfLoops(), 0);
}

TEST_F(SoundManagerTest, StopAllKeepsOnlyTheRewoundMusic) {
    // Made before any sound exists, the manager has no music player, and stopAll does not make
    // one.
    auto& silent = makeManager();
    silent.stopAll();
    EXPECT_EQ(silent.bgmPlayer(), nullptr);

    // Every effect gets a file so that every slot can be filled; a second makeManager decodes
    // them.
    for (const SoundEffect effect : vocalyte::allSoundEffects) {
        addSound(effect, 1.0);
    }
    auto& sounds = makeManager();
    sounds.playBGM(0.45F);
    sounds.playLoop(SoundEffect::finalLeaderboard, 0.6F);
    sounds.playSpin(0.8F);
    sounds.playSFX(SoundEffect::midScore, 0.9F);
    sounds.playSFX(SoundEffect::poorScore, 0.9F);
    advanceAndListen(0.2);

    // Everything but the music is dropped, and the music is kept stopped at 0.
    sounds.stopAll();
    ASSERT_NE(sounds.bgmPlayer(), nullptr);
    EXPECT_FALSE(sounds.bgmPlayer()->isPlaying());
    EXPECT_EQ(sounds.bgmPlayer()->currentTime(), 0.0);
    EXPECT_EQ(sounds.loopPlayer(), nullptr);
    EXPECT_EQ(sounds.spinPlayer(), nullptr);
    EXPECT_TRUE(sounds.sfxPlayers().empty());
    EXPECT_EQ(advanceAndListen(0.1), 0.0F);
}

TEST_F(SoundManagerTest, MissingOrUnreadableSoundsPlayNothing) {
    addSound(SoundEffect::finalLeaderboard, 1.0);
    // The music file exists but holds text, so it fails to decode rather than being absent.
    QFile unreadable(soundPath(SoundEffect::bgm));
    ASSERT_TRUE(unreadable.open(QIODevice::WriteOnly));
    unreadable.write("not audio");
    unreadable.close();
    auto& sounds = makeManager();

    sounds.playBGM(0.45F);
    EXPECT_EQ(sounds.bgmPlayer(), nullptr);
    sounds.playSpin(0.8F);
    EXPECT_EQ(sounds.spinPlayer(), nullptr);
    sounds.playSFX(SoundEffect::buzzButton, 0.9F);
    EXPECT_TRUE(sounds.sfxPlayers().empty());

    // A loop that cannot be made still stops the one before it.
    sounds.playLoop(SoundEffect::finalLeaderboard, 0.6F);
    ASSERT_NE(sounds.loopPlayer(), nullptr);
    // spinning has no file here, so this loop cannot be made, yet the finalLeaderboard loop is
    // gone.
    sounds.playLoop(SoundEffect::spinning, 0.6F);
    EXPECT_EQ(sounds.loopPlayer(), nullptr);
    EXPECT_EQ(advanceAndListen(0.1), 0.0F);

    // stopAll does not make the undecodable music playable later.
    sounds.stopAll();
    sounds.playBGM(0.45F);
    EXPECT_EQ(sounds.bgmPlayer(), nullptr);
}

TEST_F(SoundManagerTest, TheOutputRestsWhileNothingPlaysAndTheNextCueWakesIt) {
    addSound(SoundEffect::bgm, 1.0);
    addSound(SoundEffect::buzzButton, 0.1);
    auto& sounds = makeManager();
    sounds.playBGM(0.45F);
    advanceAndListen(0.2);

    sounds.stopAll();
    EXPECT_TRUE(m_device->isOutputRunning()) << "what the output holds is heard out first";
    // Once the rest delay passes with nothing playing, the output stops.
    waitPastRestDelay();
    EXPECT_FALSE(m_device->isOutputRunning());

    // A new cue restarts the output at once.
    sounds.playSFX(SoundEffect::buzzButton, 0.9F);
    EXPECT_TRUE(m_device->isOutputRunning());
    EXPECT_FLOAT_EQ(advanceAndListen(0.05), level * 0.9F);
    // By 0.15 s the 0.1 s click has ended, yet it stays listed, since only the next cue prunes it.
    EXPECT_EQ(advanceAndListen(0.1), 0.0F);
    ASSERT_FALSE(sounds.sfxPlayers().front()->isPlaying());
    waitPastRestDelay();
    EXPECT_FALSE(m_device->isOutputRunning()) << "a finished cue lets the output rest too";

    sounds.playBGM(0.45F);
    EXPECT_FLOAT_EQ(advanceAndListen(0.1), level * 0.45F) << "the music starts again from the top";
    // Rewound by stopAll, the music has played only this 0.1 s.
    EXPECT_NEAR(sounds.bgmPlayer()->currentTime(), 0.1, 1e-3);
}

TEST_F(SoundManagerTest, TheOutputKeepsRunningWhileAnySoundPlays) {
    addSound(SoundEffect::bgm, 1.0);
    addSound(SoundEffect::spinning, 1.0);
    auto& sounds = makeManager();
    sounds.playBGM(0.45F);
    sounds.playSpin(0.8F);
    advanceAndListen(0.1);

    // The music still plays after the spin stops, so the output must not rest.
    sounds.stopSpin();
    waitPastRestDelay();
    EXPECT_TRUE(m_device->isOutputRunning());
    // Only the music is heard: 0.1 * 0.45.
    EXPECT_FLOAT_EQ(advanceAndListen(0.1), level * 0.45F);
}

TEST(SoundBankTest, EveryBundledSoundIsDecodedOnceAndKept) {
    // Built over the program's own bundled resources rather than generated files.
    const vocalyte::SoundBank bank(vocalyte::testsupport::programResources());
    for (const SoundEffect effect : vocalyte::allSoundEffects) {
        const auto sound = bank.sound(effect);
        ASSERT_NE(sound, nullptr) << vocalyte::soundResourceName(effect).toStdString();
        EXPECT_GT(sound->frameLength(), 0U) << vocalyte::soundResourceName(effect).toStdString();
        // Each effect must decode to a non-empty sound, and the bank returns the same pointer on
        // every call.
        EXPECT_EQ(bank.sound(effect), sound) << "the same decoded sound every time";
    }
}

TEST_F(SoundManagerTest, ASoundIsDecodedOnceWhateverTimesItPlays) {
    addSound(SoundEffect::buzzButton, 0.1);
    auto& sounds = makeManager();
    sounds.playSFX(SoundEffect::buzzButton, 0.9F);
    // Gone from the disk, the click still plays: it was decoded when the manager was made.
    ASSERT_TRUE(QFile::remove(soundPath(SoundEffect::buzzButton)));
    sounds.playSFX(SoundEffect::buzzButton, 0.9F);
    ASSERT_EQ(sounds.sfxPlayers().size(), 2U);
    // Both players mix: 0.1 * 0.9 * 2 = 0.18.
    EXPECT_NEAR(advanceAndListen(0.05), level * 0.9F * 2, 1e-6);
}

TEST_F(SoundManagerTest, WithoutAnOutputDeviceSoundsAreSilentButKeepTheirState) {
    addSound(SoundEffect::bgm, 1.0);
    addSound(SoundEffect::buzzButton, 0.1);
    SimulatedAudioDevice::Configuration noOutput;
    // The engine is rebuilt on a device whose output is configured as {0, 0}, before makeManager.
    noOutput.output = {0, 0};
    m_device = std::make_shared<SimulatedAudioDevice>(noOutput);
    m_engine = std::make_shared<AudioEngine>(m_device);
    auto& sounds = makeManager();

    sounds.playBGM(0.45F);
    sounds.playSFX(SoundEffect::buzzButton, 0.9F);
    // Advanced directly rather than through advanceAndListen, which reads back a rendered sample.
    m_device->advance(0.5);
    sounds.stopAll();
    // stopAll still keeps the music player and clears the effects, as it does with a working
    // output.
    ASSERT_NE(sounds.bgmPlayer(), nullptr);
    EXPECT_TRUE(sounds.sfxPlayers().empty());
}
