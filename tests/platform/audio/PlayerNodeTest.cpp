/*
 * Checks PlayerNode playback against a SimulatedEngine whose device records every frame it
 * renders. Each test schedules buffers or segments, calls play, advances the device by an exact
 * number of frames, and then compares three things: the rendered left channel, the completion
 * count and audibleTime. Ramp buffers make each rendered sample name the source frame it came
 * from, so offsets can be read straight off the output. PlayerNodeTest attaches the node and
 * starts the engine before each test. AudiblePositionTest adds output latency, so the heard
 * position trails the rendered one.
 */
#include "platform/audio/PlayerNode.h"

#include "AudioTestSignals.h"
#include "platform/audio/AudioEngine.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>
#include <gtest/gtest.h>

namespace vocalyte::audio {
namespace {

using testing::rampBuffer;
using testing::rampValue;
using testing::SimulatedEngine;

// Format of almost every buffer here; the first test shows 999 advanced frames giving an audible
// sampleTime of 999, so by default one device frame plays one source frame.
constexpr AudioFormat stereo48k{48000, 2};

class PlayerNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Attaching before start means each test body begins with a running engine that already
        // mixes this node.
        simulated.engine->attach(node);
        ASSERT_TRUE(simulated.engine->start());
    }

    // The rendered channel counts from the first advance, silence included, so an index is total
    // frames advanced, not frames of the buffer.
    std::vector<float> left() const { return simulated.device->renderedChannel(0); }

    SimulatedEngine simulated;
    PlayerNode node;
    int completions = 0;
    // Tests compare completions with exact counts to show each segment completes once, and only
    // when it finishes.
    PlayerNode::CompletionHandler countCompletion = [this] {
        // EXPECT rather than ASSERT: a completion on the wrong thread fails the test but is still
        // counted.
        EXPECT_EQ(QThread::currentThread(), qApp->thread()) << "completions run on the main thread";
        ++completions;
    };
};

TEST_F(PlayerNodeTest, SegmentCompletesAfterExactlyItsFrames) {
    ASSERT_TRUE(node.scheduleBuffer(rampBuffer(stereo48k, 1000), countCompletion));
    node.play();
    simulated.advanceFrames(999);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(node.audibleTime()->sampleTime, 999);
    simulated.advanceFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(node.audibleTime()->sampleTime, 1000);
    EXPECT_EQ(node.audibleTime()->sampleRate, 48000);

    // Nothing else is queued, so the node renders silence after frame 1000 while its position
    // stays at the segment's end.
    simulated.advanceFrames(500);
    const auto played = left();
    ASSERT_EQ(played.size(), 1500U);
    EXPECT_FLOAT_EQ(played[0], rampValue(0));
    EXPECT_FLOAT_EQ(played[999], rampValue(999));
    EXPECT_EQ(played[1000], 0.0F);
    EXPECT_EQ(node.audibleTime()->sampleTime, 1000) << "the position stays at the end of what was played";
    EXPECT_EQ(completions, 1);
}

// The arguments are start frame and length: frames 100..149, then 900..999, back to back with no
// gap, 150 frames in all, and audibleTime counts played frames, not buffer positions.
TEST_F(PlayerNodeTest, SegmentPlaysItsRangeThenTheNextOne) {
    auto ramp = rampBuffer(stereo48k, 1000);
    ASSERT_TRUE(node.scheduleSegment(ramp, 100, 50, countCompletion));
    ASSERT_TRUE(node.scheduleSegment(ramp, 900, 100, countCompletion));
    node.play();
    simulated.advanceFrames(150);
    const auto played = left();
    EXPECT_FLOAT_EQ(played[0], rampValue(100));
    EXPECT_FLOAT_EQ(played[49], rampValue(149));
    EXPECT_FLOAT_EQ(played[50], rampValue(900));
    EXPECT_FLOAT_EQ(played[149], rampValue(999));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(node.audibleTime()->sampleTime, 150);
}

// Refused: a start at or past frameLength, start plus length past 1000, a zero length and a null
// buffer; 999 plus 1 ends exactly at 1000 and is accepted.
TEST_F(PlayerNodeTest, RefusesSegmentsOutsideTheBuffer) {
    auto ramp = rampBuffer(stereo48k, 1000);
    EXPECT_FALSE(node.scheduleSegment(ramp, 1000, 1));
    EXPECT_FALSE(node.scheduleSegment(ramp, 999, 2));
    EXPECT_FALSE(node.scheduleSegment(ramp, 0, 0));
    EXPECT_FALSE(node.scheduleBuffer(nullptr));
    EXPECT_TRUE(node.scheduleSegment(ramp, 999, 1));
}

// 300 frames play, then 500 silent frames fill rendered indices 300..799; after resuming, index
// 800 holds ramp frame 300, and 300 plus 700 frames completes the buffer.
TEST_F(PlayerNodeTest, PauseHoldsThePosition) {
    ASSERT_TRUE(node.scheduleBuffer(rampBuffer(stereo48k, 1000), countCompletion));
    node.play();
    simulated.advanceFrames(300);
    node.pause();
    EXPECT_FALSE(node.isPlaying());
    simulated.advanceFrames(500);
    EXPECT_EQ(node.audibleTime()->sampleTime, 300);
    node.play();
    simulated.advanceFrames(700);
    EXPECT_EQ(completions, 1);
    const auto played = left();
    ASSERT_EQ(played.size(), 1500U);
    EXPECT_EQ(played[300], 0.0F) << "silent while paused";
    EXPECT_EQ(played[799], 0.0F);
    EXPECT_FLOAT_EQ(played[800], rampValue(300)) << "goes on where it paused";
    EXPECT_FLOAT_EQ(played[1499], rampValue(999));
}

// After 500 frames stop clears both queued buffers, so 3000 more frames bring no completion;
// rendered index 3500 is 500 played plus 3000 silent.
TEST_F(PlayerNodeTest, StopDropsTheQueueAndItsCompletions) {
    auto ramp = rampBuffer(stereo48k, 1000);
    ASSERT_TRUE(node.scheduleBuffer(ramp, countCompletion));
    ASSERT_TRUE(node.scheduleBuffer(ramp, countCompletion));
    node.play();
    simulated.advanceFrames(500);
    node.stop();
    EXPECT_FALSE(node.isPlaying());
    EXPECT_FALSE(node.audibleTime().has_value());
    simulated.advanceFrames(3000);
    EXPECT_EQ(completions, 0);

    // Played again, the node starts from nothing: a new segment, a new position.
    node.play();
    // The node was set playing on an empty queue, so this segment starts at once and its position
    // counts from 0 again.
    ASSERT_TRUE(node.scheduleSegment(ramp, 200, 100, countCompletion));
    simulated.advanceFrames(100);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(node.audibleTime()->sampleTime, 100);
    EXPECT_FLOAT_EQ(left()[3500], rampValue(200));
}

// A loop count of 2 plays the 100-frame buffer three times, so it completes at frame 300; index
// 150 is ramp frame 50 of the second pass.
TEST_F(PlayerNodeTest, LoopsRepeatTheSegmentAndCompleteOnce) {
    ASSERT_TRUE(node.scheduleBuffer(rampBuffer(stereo48k, 100), countCompletion, 2));
    node.play();
    simulated.advanceFrames(299);
    EXPECT_EQ(completions, 0);
    simulated.advanceFrames(1);
    EXPECT_EQ(completions, 1);
    const auto played = left();
    EXPECT_FLOAT_EQ(played[150], rampValue(50));
    EXPECT_FLOAT_EQ(played[299], rampValue(99));

    node.stop();
    // With -1 the segment never completes; the earlier stop cleared the node, and completions
    // stays at 1 from the first part.
    ASSERT_TRUE(node.scheduleBuffer(rampBuffer(stereo48k, 100), countCompletion, -1));
    node.play();
    simulated.advanceFrames(10000);
    EXPECT_EQ(completions, 1) << "a segment looping forever never completes";
    EXPECT_TRUE(node.isPlaying());
}

// Each buffer holds 0.5: this node at volume 0.5 gives 0.25, the other at full volume gives 0.5,
// and the mix sums them to 0.75.
TEST_F(PlayerNodeTest, VolumeScalesAndNodesAreSummed) {
    PlayerNode other;
    simulated.engine->attach(other);
    node.setVolume(0.5F);
    auto ones = testing::makeBuffer(stereo48k, 100, [](int, std::uint32_t) { return 0.5F; });
    ASSERT_TRUE(node.scheduleBuffer(ones));
    ASSERT_TRUE(other.scheduleBuffer(ones));
    node.play();
    other.play();
    simulated.advanceFrames(100);
    EXPECT_FLOAT_EQ(left()[10], 0.75F);
}

TEST_F(PlayerNodeTest, NonFiniteSamplesAreSilencedAndLoudOnesHeld) {
    // f runs 0..3 over the four-frame buffer, indexing the four values.
    auto wild = testing::makeBuffer(stereo48k, 4, [](int, std::uint32_t f) {
        const float values[] = {std::nanf(""), INFINITY, -INFINITY, 3.0F};
        return values[f];
    });
    ASSERT_TRUE(node.scheduleBuffer(wild));
    node.play();
    simulated.advanceFrames(4);
    // NaN and both infinities come out as 0, and 3.0 is held at 1.0.
    EXPECT_EQ(left(), (std::vector<float>{0.0F, 0.0F, 0.0F, 1.0F}));
}

// While the engine is paused, 2000 advanced frames leave the position at 0; after restart 500
// frames give 500.
TEST_F(PlayerNodeTest, NothingPlaysWhileTheEngineIsPausedAndDetachingStopsTheNode) {
    ASSERT_TRUE(node.scheduleBuffer(rampBuffer(stereo48k, 1000), countCompletion));
    node.play();
    simulated.engine->pause();
    EXPECT_FALSE(simulated.engine->isRunning());
    simulated.advanceFrames(2000);
    EXPECT_EQ(node.audibleTime()->sampleTime, 0);
    ASSERT_TRUE(simulated.engine->start());
    simulated.advanceFrames(500);
    EXPECT_EQ(node.audibleTime()->sampleTime, 500);

    // Detaching stops the node and drops its queue, so after reattaching and play nothing
    // completes and the position stays 0.
    simulated.engine->detach(node);
    EXPECT_FALSE(simulated.engine->isAttached(node));
    EXPECT_FALSE(node.isPlaying());
    EXPECT_FALSE(node.audibleTime().has_value());
    simulated.advanceFrames(2000);
    simulated.engine->attach(node);
    node.play();
    simulated.advanceFrames(2000);
    EXPECT_EQ(completions, 0) << "the detached node's queue went with it";
    EXPECT_EQ(node.audibleTime()->sampleTime, 0);
}

// At frame 300 a 999-frame buffer is refused; a buffer of equal length is accepted and playback
// goes on from its frame 300 at twice the level.
TEST_F(PlayerNodeTest, ReplacingTheBufferGoesOnFromTheSameFrame) {
    auto ramp = rampBuffer(stereo48k, 1000);
    auto louder = testing::makeBuffer(stereo48k, 1000, [](int, std::uint32_t f) { return 2 * rampValue(f); });
    ASSERT_TRUE(node.scheduleBuffer(ramp, countCompletion));
    node.play();
    simulated.advanceFrames(300);
    EXPECT_FALSE(node.replaceBuffer(ramp, rampBuffer(stereo48k, 999))) << "a shorter buffer cannot stand in";
    ASSERT_TRUE(node.replaceBuffer(ramp, louder));
    // Dropping the test's own reference shows the node keeps playing from the new buffer.
    ramp.reset();
    simulated.advanceFrames(700);
    const auto played = left();
    EXPECT_FLOAT_EQ(played[299], rampValue(299));
    EXPECT_FLOAT_EQ(played[300], 2 * rampValue(300));
    EXPECT_FLOAT_EQ(played[999], 2 * rampValue(999));
    EXPECT_EQ(completions, 1) << "the segment completes once, replaced or not";
}

// After the node is destroyed, the engine keeps rendering; index 150 falls in the silent second
// 100 frames.
TEST(PlayerNodeLifetimeTest, NodeAndEngineMayGoInEitherOrder) {
    auto ramp = rampBuffer(stereo48k, 1000);
    SimulatedEngine simulated;
    {
        PlayerNode node;
        simulated.engine->attach(node);
        node.scheduleBuffer(ramp);
        node.play();
        simulated.engine->start();
        simulated.advanceFrames(100);
    }
    simulated.advanceFrames(100);
    EXPECT_EQ(simulated.device->renderedChannel(0)[150], 0.0F);

    PlayerNode survivor;
    {
        SimulatedEngine shortLived;
        shortLived.engine->attach(survivor);
    }
    // The survivor outlives its engine and then reports no engine.
    EXPECT_EQ(survivor.engine(), nullptr);
}

// An output of rate 0 still lets start succeed, but a second of advance moves no frames.
TEST(PlayerNodeDeviceTest, MissingOrVanishingOutputLeavesPlaybackSilent) {
    SimulatedEngine silent({.output = {0, 2}});
    PlayerNode node;
    silent.engine->attach(node);
    EXPECT_EQ(silent.engine->outputFormat().sampleRate, 0);
    EXPECT_TRUE(silent.engine->start());
    node.scheduleBuffer(rampBuffer(stereo48k, 100));
    node.play();
    silent.advance(1.0);
    EXPECT_EQ(node.audibleTime()->sampleTime, 0);

    SimulatedEngine vanishing;
    PlayerNode other;
    vanishing.engine->attach(other);
    other.scheduleBuffer(rampBuffer(stereo48k, 1000));
    other.play();
    vanishing.engine->start();
    vanishing.advanceFrames(100);
    // Once the output device is removed, the position stays at 100, even across stop and a
    // successful restart.
    vanishing.device->removeOutputDevice();
    vanishing.advance(1.0);
    EXPECT_EQ(other.audibleTime()->sampleTime, 100);
    vanishing.engine->stop();
    EXPECT_TRUE(vanishing.engine->start());
    vanishing.advance(1.0);
    EXPECT_EQ(other.audibleTime()->sampleTime, 100);
}

} // namespace
} // namespace vocalyte::audio

namespace vocalyte::audio {
namespace {

/// What is rendered waits 50 ms in the simulated output before it is heard.
class AudiblePositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        simulated.engine->attach(node);
        ASSERT_TRUE(simulated.engine->start());
    }

    double now() const { return simulated.device->clockSeconds(); }

    // 2400 frames at 48 kHz, with 960-frame output blocks.
    static constexpr std::uint32_t latency = 2400;
    testing::SimulatedEngine simulated{{.outputBlockFrames = 960, .outputLatencyFrames = latency}};
    PlayerNode node;
    int completions = 0;
};

TEST_F(AudiblePositionTest, ThePositionIsWhatIsHeardAndMovesWithTheClockBetweenRenders) {
    ASSERT_TRUE(node.scheduleBuffer(rampBuffer(stereo48k, 48000), [this] { ++completions; }));
    node.play();
    simulated.advanceFrames(9600);
    // 9600 rendered minus 2400 still in the output gives 7200 heard.
    EXPECT_EQ(node.audibleTime()->sampleTime, 9600 - latency);

    // Between two renders the position follows the clock, never past what was rendered.
    EXPECT_EQ(node.audibleTimeAt(now() + 0.005)->sampleTime, 9600 - latency + 240);
    // A second ahead is capped at the 9600 frames already rendered.
    EXPECT_EQ(node.audibleTimeAt(now() + 1.0)->sampleTime, 9600);
    // And it can be asked for a moment just past, within the same run of playing.
    EXPECT_EQ(node.audibleTimeAt(now() - 0.02)->sampleTime, 9600 - latency - 960);
    // Ten seconds back clamps at 0, the start of this run.
    EXPECT_EQ(node.audibleTimeAt(now() - 10.0)->sampleTime, 0);

    // The segment has been rendered in full one latency before it is heard in full.
    simulated.advanceFrames(48000 - 9600);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(node.audibleTime()->sampleTime, 48000 - latency);
    simulated.advanceFrames(latency);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(node.audibleTime()->sampleTime, 48000);
}

// Paused at 9600 rendered: heard 7200, then 8160 after 960 frames, then capped at 9600 once the
// output has drained.
TEST_F(AudiblePositionTest, PausingHoldsWhatIsHeardUntilTheLastRenderedFrameHasPlayedOut) {
    ASSERT_TRUE(node.scheduleBuffer(rampBuffer(stereo48k, 48000)));
    node.play();
    simulated.advanceFrames(9600);
    node.pause();
    EXPECT_EQ(node.audibleTime()->sampleTime, 9600 - latency);
    simulated.advanceFrames(960);
    EXPECT_EQ(node.audibleTime()->sampleTime, 9600 - latency + 960);
    simulated.advanceFrames(9600);
    EXPECT_EQ(node.audibleTime()->sampleTime, 9600);
    // After resuming, 960 rendered frames are still inside the 2400-frame latency; after 2400
    // more, 9600 + 3360 - 2400 = 10560 is heard.
    node.play();
    simulated.advanceFrames(960);
    EXPECT_EQ(node.audibleTime()->sampleTime, 9600) << "the resumed sound has not reached the ear yet";
    simulated.advanceFrames(latency);
    EXPECT_EQ(node.audibleTime()->sampleTime, 9600 + 960);
}

// Only GE is checked after restart: the heard position must not go backwards.
TEST_F(AudiblePositionTest, APausedEngineHoldsTheHeardPosition) {
    ASSERT_TRUE(node.scheduleBuffer(rampBuffer(stereo48k, 48000)));
    node.play();
    simulated.advanceFrames(9600);
    const auto before = node.audibleTime()->sampleTime;
    simulated.engine->pause();
    simulated.advanceFrames(4800);
    EXPECT_EQ(node.audibleTime()->sampleTime, before);
    ASSERT_TRUE(simulated.engine->start());
    simulated.advanceFrames(960);
    EXPECT_GE(node.audibleTime()->sampleTime, before);
}

} // namespace
} // namespace vocalyte::audio
