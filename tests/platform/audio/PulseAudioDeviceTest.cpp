#include "platform/audio/PulseAudioDevice.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/PlayerNode.h"
#include "support/PipeMicrophone.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <mutex>
#include <numbers>
#include <vector>

namespace vocalyte::audio {
namespace {

// These tests use the private PulseAudio server that scripts/test-services.sh starts; they skip when it
// was not started (a developer's run of a single test program), and fail when it was but is unusable.
bool testServicesStarted() {
    return !qEnvironmentVariableIsEmpty("VOCALYTE_TEST_MIC_PIPE");
}

TEST(PulseAudioDeviceTest, PlaysABufferToTheEndOnTheDefaultOutput) {
    if (!testServicesStarted()) {
        GTEST_SKIP() << "no test PulseAudio server";
    }
    auto engine = std::make_shared<AudioEngine>(std::make_shared<PulseAudioDevice>(QStringLiteral("audio")));
    const AudioFormat output = engine->outputFormat();
    ASSERT_TRUE(output.isValid());

    // A quarter of a second of a 440 Hz tone at 44.1 kHz, so the mixer also resamples.
    const std::uint32_t frames = 11025;
    auto tone = PcmBuffer::create({44100, 2}, frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto value = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440 * i / 44100.0));
        tone->channel(0)[i] = value;
        tone->channel(1)[i] = value;
    }
    tone->setFrameLength(frames);

    PlayerNode node;
    engine->attach(node);
    bool completed = false;
    bool onMainThread = false;
    ASSERT_TRUE(node.scheduleBuffer(tone, [&] {
        onMainThread = QThread::currentThread() == qApp->thread();
        completed = true;
    }));
    engine->prepare();
    ASSERT_TRUE(engine->start());
    node.play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return completed; }, 5000));
    EXPECT_TRUE(onMainThread);
    ASSERT_TRUE(node.audibleTime().has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return node.audibleTime()->sampleTime == frames; }, 10000))
        << "once heard to the end, the position is the end";
    EXPECT_EQ(node.audibleTime()->sampleRate, 44100);
    engine->stop();
}

TEST(PulseAudioDeviceTest, TapReceivesWhatTheMicrophoneHears) {
    if (!testServicesStarted()) {
        GTEST_SKIP() << "no test PulseAudio server";
    }
    auto engine = std::make_shared<AudioEngine>(std::make_shared<PulseAudioDevice>(QStringLiteral("audio")));
    ASSERT_EQ(engine->recordPermission(), RecordPermission::granted);
    const double rate = engine->inputSampleRate();
    ASSERT_GT(rate, 0);

    std::mutex mutex;
    std::vector<float> heard;
    std::atomic<int> buffers = 0;
    std::atomic<bool> sizesRight = true;
    engine->installInputTap([&](const PcmBuffer& buffer, double) {
        sizesRight =
            sizesRight && buffer.frameLength() == AudioEngine::tapBufferFrames && buffer.channelCount() == 1;
        std::lock_guard lock(mutex);
        heard.insert(heard.end(), buffer.channel(0), buffer.channel(0) + buffer.frameLength());
        ++buffers;
    });
    ASSERT_TRUE(engine->start());

    // Two seconds of a 440 Hz tone into the server's microphone.
    auto singer = std::make_unique<testsupport::PipeMicrophone>(
        qEnvironmentVariable("VOCALYTE_TEST_MIC_PIPE"),
        [](std::int64_t index) {
            const double seconds = static_cast<double>(index) / testsupport::PipeMicrophone::sampleRate;
            return seconds < 2.0 ? static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440 * seconds))
                                 : 0.0F;
        },
        testsupport::PipeMicrophone::WhenFull::wait);
    // The tone may reach the tap late on a busy machine: wait for enough of it, not for a number of buffers.
    const auto toneFrames = [&] {
        std::lock_guard lock(mutex);
        const auto loud =
            std::find_if(heard.begin(), heard.end(), [](float x) { return std::abs(x) >= 0.1F; });
        return heard.end() - loud;
    };
    const bool enough = QTest::qWaitFor([&] { return buffers.load() >= 20 && toneFrames() > 16384; }, 10000);
    singer.reset();
    engine->removeInputTap();
    engine->stop();
    ASSERT_TRUE(enough);
    EXPECT_TRUE(sizesRight);

    // Count rising zero crossings over the loud part to recover the tone's frequency.
    std::lock_guard lock(mutex);
    std::size_t first = 0;
    while (first < heard.size() && std::abs(heard[first]) < 0.1F) {
        ++first;
    }
    ASSERT_LT(first + 16384, heard.size());
    int crossings = 0;
    for (std::size_t i = first + 1; i < first + 16384; ++i) {
        crossings += heard[i - 1] < 0 && heard[i] >= 0 ? 1 : 0;
    }
    const double frequency = crossings * rate / 16384.0;
    EXPECT_NEAR(frequency, 440, 10);
}

} // namespace
} // namespace vocalyte::audio
