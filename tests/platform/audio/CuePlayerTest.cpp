/*
 * Tests CuePlayer on a simulated 48 kHz mono engine with a 4800-frame (0.1 s) ramp cue, so each
 * rendered sample tells which cue frame produced it. The tests cover playing once, looping,
 * stopping and resuming, seeking, volume clamping and the mixing of several cues. Time moves only
 * through simulated.advance, which also delivers the end-of-play events that isPlaying depends on.
 */
#include "platform/audio/CuePlayer.h"

#include "AudioTestSignals.h"

#include <gtest/gtest.h>

namespace vocalyte::audio {
namespace {

using testing::rampBuffer;
using testing::rampValue;

constexpr AudioFormat mono48k{48000, 1};

class CuePlayerTest : public ::testing::Test {
protected:
    // Everything the device has rendered so far on channel 0, indexed by device frame since the
    // test began.
    std::vector<float> played() const { return simulated.device->renderedChannel(0); }

    testing::SimulatedEngine simulated{{.output = {48000, 1}}};
    CuePlayer cue{simulated.engine, rampBuffer(mono48k, 4800)};
};

TEST_F(CuePlayerTest, PlaysOnceAndStartsTheEngine) {
    EXPECT_DOUBLE_EQ(cue.duration(), 0.1);
    EXPECT_TRUE(cue.prepareToPlay());
    EXPECT_FALSE(cue.isPlaying());
    EXPECT_TRUE(cue.play());
    EXPECT_TRUE(simulated.engine->isRunning());
    EXPECT_TRUE(cue.isPlaying());
    simulated.advance(0.05);
    EXPECT_DOUBLE_EQ(cue.currentTime(), 0.05);
    simulated.advance(0.05);
    EXPECT_FALSE(cue.isPlaying());
    EXPECT_DOUBLE_EQ(cue.currentTime(), 0);
    // Frame 4799 is the cue's last frame and lands at the same device frame, since playback began
    // at frame 0.
    EXPECT_FLOAT_EQ(played()[4799], rampValue(4799));

    // Played again after its end it starts from the beginning.
    cue.play();
    simulated.advance(0.01);
    // Device frame 4800 is the first frame of the replay, and it holds cue frame 0.
    EXPECT_FLOAT_EQ(played()[4800], rampValue(0));
}

TEST_F(CuePlayerTest, LoopsForeverUntilStopped) {
    cue.setNumberOfLoops(-1);
    cue.play();
    // With endless looping, 1.025 s is ten full 0.1 s passes plus 0.025 s into the eleventh.
    simulated.advance(1.025);
    EXPECT_TRUE(cue.isPlaying());
    EXPECT_NEAR(cue.currentTime(), 0.025, 1e-9);
    cue.stop();
    EXPECT_FALSE(cue.isPlaying());
    simulated.advance(0.1);
    // After stop the cue contributes nothing, so the newest rendered sample is silence.
    EXPECT_EQ(played().back(), 0.0F);
}

TEST_F(CuePlayerTest, LoopCountPlaysThatManyMoreTimes) {
    // Two more loops make three passes, 0.3 s in all. At 0.299 s it is still playing, and the last
    // millisecond ends it.
    cue.setNumberOfLoops(2);
    cue.play();
    simulated.advance(0.299);
    EXPECT_TRUE(cue.isPlaying());
    simulated.advance(0.001);
    EXPECT_FALSE(cue.isPlaying());
}

TEST_F(CuePlayerTest, StopKeepsThePositionAndRewindingStartsOver) {
    cue.play();
    simulated.advance(0.03);
    cue.stop();
    EXPECT_DOUBLE_EQ(cue.currentTime(), 0.03);
    cue.play();
    simulated.advance(0.01);
    // The first 0.03 s rendered 1440 frames. The resumed cue's first frame lands at device frame
    // 1440 and is cue frame 1440, so nothing was skipped.
    EXPECT_FLOAT_EQ(played()[1440], rampValue(1440)) << "play goes on from where stop left it";
    cue.stop();
    cue.setCurrentTime(0);
    EXPECT_DOUBLE_EQ(cue.currentTime(), 0);
    cue.play();
    simulated.advance(0.01);
    // By now the device has rendered 1440 + 480 = 1920 frames, and after the rewind that next
    // frame holds cue frame 0.
    EXPECT_FLOAT_EQ(played()[1920], rampValue(0));
}

TEST_F(CuePlayerTest, SettingThePositionWhilePlayingJumps) {
    cue.play();
    simulated.advance(0.01);
    cue.setCurrentTime(0.05);
    simulated.advance(0.01);
    // 480 frames were played, then the jump to 0.05 s, which is cue frame 2400, lands at device
    // frame 480. Another 0.01 s leaves the position at 0.06.
    EXPECT_FLOAT_EQ(played()[480], rampValue(2400));
    EXPECT_DOUBLE_EQ(cue.currentTime(), 0.06);
    // A negative position clamps to the start.
    cue.setCurrentTime(-3);
    EXPECT_DOUBLE_EQ(cue.currentTime(), 0);
}

TEST_F(CuePlayerTest, VolumeScalesTheSound) {
    cue.setVolume(0.5F);
    EXPECT_FLOAT_EQ(cue.volume(), 0.5F);
    cue.play();
    simulated.advance(0.01);
    EXPECT_FLOAT_EQ(played()[100], 0.5F * rampValue(100));
    // A volume above 1 clamps to 1.
    cue.setVolume(7.0F);
    EXPECT_FLOAT_EQ(cue.volume(), 1.0F);
}

TEST_F(CuePlayerTest, SeveralCuesSoundTogether) {
    CuePlayer second(simulated.engine, rampBuffer(mono48k, 4800));
    cue.play();
    second.play();
    simulated.advance(0.01);
    // Simultaneous cues add rather than average, so two equal ramps give twice the value.
    EXPECT_FLOAT_EQ(played()[100], 2 * rampValue(100));
}

} // namespace
} // namespace vocalyte::audio
