#include "platform/audio/AudioEngine.h"
#include "platform/audio/PlayerNode.h"
#include "platform/audio/SimulatedAudioDevice.h"

#include <gtest/gtest.h>

#include <atomic>

namespace vocalyte::audio {
namespace {

std::shared_ptr<PcmBuffer> constantBuffer(double rate, int channels, std::uint32_t frames, float value) {
    auto buffer = PcmBuffer::create({rate, channels}, frames);
    for (int c = 0; c < channels; ++c) {
        std::fill_n(buffer->channel(c), frames, value);
    }
    buffer->setFrameLength(frames);
    return buffer;
}

struct SimulatedEngine {
    std::shared_ptr<SimulatedAudioDevice> device;
    std::shared_ptr<AudioEngine> engine;

    explicit SimulatedEngine(SimulatedAudioDevice::Configuration configuration = {})
        : device(std::make_shared<SimulatedAudioDevice>(configuration))
        , engine(std::make_shared<AudioEngine>(device)) {}
};

TEST(PlayerNodeTest, SegmentCompletesAfterExactlyItsFrames) {
    SimulatedEngine simulated;
    PlayerNode node;
    simulated.engine->attach(node);
    std::atomic<int> completions = 0;
    ASSERT_TRUE(node.scheduleBuffer(constantBuffer(48000, 2, 1000, 0.5F), [&] { ++completions; }));
    ASSERT_TRUE(simulated.engine->start());
    node.play();
    simulated.device->advanceFrames(999);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(node.lastRenderTime()->sampleTime, 999);
    simulated.device->advanceFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(node.lastRenderTime()->sampleTime, 1000);
    const auto left = simulated.device->renderedChannel(0);
    ASSERT_EQ(left.size(), 1000U);
    EXPECT_FLOAT_EQ(left.front(), 0.5F);
}

} // namespace
} // namespace vocalyte::audio
