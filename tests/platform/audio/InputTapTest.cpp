/*
 * Tests the engine's input tap, which delivers microphone audio to a registered block in whole
 * 2048-frame buffers stamped with their capture time. A simulated device supplies the input, from
 * a file or from a generated buffer. The tests cover fixed buffering whatever the device's block
 * size, replacing non-finite samples with silence, and opening and closing the input with the tap.
 * They also cover pausing, absent or vanishing input devices, and the stamp shift under voice
 * processing. TapRecorder logs every delivery for the checks.
 */
#include "AudioTestSignals.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFile.h"

#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>

namespace vocalyte::audio {
namespace {

// Logs each delivery in parallel vectors, one entry per buffer, and appends channel 0's samples
// end to end.
struct TapRecorder {
    std::vector<float> samples;
    std::vector<std::uint32_t> lengths;
    std::vector<double> rates;
    std::vector<double> startTimes;

    AudioEngine::InputTapBlock block() {
        // The block captures `this`, so every delivery lands in this recorder.
        return [this](const PcmBuffer& buffer, double firstFrameSeconds) {
            lengths.push_back(buffer.frameLength());
            rates.push_back(buffer.sampleRate());
            startTimes.push_back(firstFrameSeconds);
            samples.insert(samples.end(), buffer.channel(0), buffer.channel(0) + buffer.frameLength());
        };
    }
};

class InputTapBlockSizeTest : public ::testing::TestWithParam<std::uint32_t> {};

// Whatever the device's block size, the tap gets whole 2048-frame buffers of channel 0 of what the
// microphone heard, in order and unchanged.
TEST_P(InputTapBlockSizeTest, TapGetsWholeBuffersOfTheFileInOrder) {
    QTemporaryDir directory;
    const QString wav = testing::makeWithFfmpeg(
        directory, QStringLiteral("voice.wav"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("sine=frequency=330:sample_rate=44100:duration=1"), QStringLiteral("-ac"),
         QStringLiteral("2"), QStringLiteral("-c:a"), QStringLiteral("pcm_f32le")});
    ASSERT_FALSE(wav.isEmpty());
    const auto file = AudioFile::read(wav);
    ASSERT_TRUE(file.has_value());

    // The parameter is how many frames the simulated microphone hands over per block.
    testing::SimulatedEngine simulated({.inputBlockFrames = GetParam()});
    ASSERT_TRUE(simulated.device->setInputFile(wav));
    // The input rate follows the file loaded into the simulated microphone.
    EXPECT_EQ(simulated.engine->inputSampleRate(), 44100);
    TapRecorder recorder;
    simulated.engine->installInputTap(recorder.block());
    ASSERT_TRUE(simulated.engine->start());
    simulated.advance(1.0);

    // One second at 44100 Hz fills 21 whole buffers of 2048 frames. The remaining 1092 frames
    // never complete a buffer and are not delivered.
    ASSERT_EQ(recorder.lengths.size(), 44100U / 2048U);
    for (std::size_t i = 0; i < recorder.lengths.size(); ++i) {
        EXPECT_EQ(recorder.lengths[i], 2048U);
        EXPECT_EQ(recorder.rates[i], 44100);
    }
    const float* original = file->buffer()->channel(0);
    for (std::size_t i = 0; i < recorder.samples.size(); ++i) {
        // Exact equality: the tap must pass samples through without conversion or gain.
        ASSERT_EQ(recorder.samples[i], original[i]) << "at frame " << i;
    }
    // Each buffer is stamped with when its first frame was captured, whatever the device's blocks.
    for (std::size_t i = 0; i < recorder.startTimes.size(); ++i) {
        // Buffer i starts at i·2048/44100 s; for example buffer 1 starts at about 0.04644 s.
        EXPECT_NEAR(recorder.startTimes[i], static_cast<double>(i * 2048) / 44100, 1e-9) << "buffer " << i;
    }
}

// The block sizes include 1, odd sizes that don't divide 2048, exactly 2048, and one larger than a
// buffer.
INSTANTIATE_TEST_SUITE_P(BlockSizes, InputTapBlockSizeTest, ::testing::Values(1U, 333U, 441U, 2048U, 4099U));

TEST(InputTapTest, NonFiniteInputReachesTheTapAsSilence) {
    testing::SimulatedEngine simulated;
    // The pattern repeats every 4 frames: NaN, +∞, −∞, then the finite value 0.25.
    simulated.device->setInputSignal(testing::makeBuffer({48000, 1}, 2048, [](int, std::uint32_t f) {
        switch (f % 4) {
        case 0:
            return std::nanf("");
        case 1:
            return INFINITY;
        case 2:
            return -INFINITY;
        default:
            return 0.25F;
        }
    }));
    TapRecorder recorder;
    simulated.engine->installInputTap(recorder.block());
    ASSERT_TRUE(simulated.engine->start());
    simulated.advanceFrames(2048);
    ASSERT_EQ(recorder.samples.size(), 2048U);
    for (std::size_t i = 0; i < recorder.samples.size(); ++i) {
        // NaN and both infinities arrive as 0, while the finite 0.25 passes unchanged.
        EXPECT_EQ(recorder.samples[i], i % 4 == 3 ? 0.25F : 0.0F);
    }
}

TEST(InputTapTest, TapInstalledOnARunningEngineOpensTheInputAndRemovingItStopsTheCalls) {
    testing::SimulatedEngine simulated;
    simulated.device->setInputSignal(testing::sineBuffer({48000, 1}, 48000, 440));
    ASSERT_TRUE(simulated.engine->start());
    EXPECT_FALSE(simulated.device->isInputRunning()) << "the microphone opens only for a tap";
    TapRecorder recorder;
    simulated.engine->installInputTap(recorder.block());
    EXPECT_TRUE(simulated.device->isInputRunning());
    simulated.advanceFrames(4096);
    // 4096 frames make exactly two whole buffers.
    EXPECT_EQ(recorder.lengths.size(), 2U);
    simulated.engine->removeInputTap();
    EXPECT_FALSE(simulated.device->isInputRunning());
    simulated.advanceFrames(4096);
    // Once the tap is removed, further frames produce no more calls.
    EXPECT_EQ(recorder.lengths.size(), 2U);
}

TEST(InputTapTest, PausedEngineDeliversNothingAndResumes) {
    testing::SimulatedEngine simulated;
    simulated.device->setInputSignal(testing::sineBuffer({48000, 1}, 48000, 440));
    TapRecorder recorder;
    simulated.engine->installInputTap(recorder.block());
    ASSERT_TRUE(simulated.engine->start());
    simulated.advanceFrames(2048);
    simulated.engine->pause();
    simulated.advanceFrames(8192);
    // The 8192 frames advanced while paused produce no buffers; only the one from before the pause
    // remains.
    EXPECT_EQ(recorder.lengths.size(), 1U);
    ASSERT_TRUE(simulated.engine->start());
    simulated.advanceFrames(2048);
    EXPECT_EQ(recorder.lengths.size(), 2U);
}

TEST(InputTapTest, WithoutAnInputDeviceCaptureDoesNotStart) {
    // An input rate of 0 makes the device have no microphone. Permission then reads as denied and
    // voice processing can't be turned on.
    testing::SimulatedEngine simulated({.inputSampleRate = 0});
    EXPECT_EQ(simulated.engine->inputSampleRate(), 0);
    EXPECT_EQ(simulated.engine->recordPermission(), RecordPermission::denied);
    EXPECT_FALSE(simulated.engine->setVoiceProcessingEnabled(true));
    TapRecorder recorder;
    simulated.engine->installInputTap(recorder.block());
    // With a tap installed but no input device, start fails instead of running output alone.
    EXPECT_FALSE(simulated.engine->start());
    EXPECT_FALSE(simulated.engine->isRunning());
    simulated.advance(1.0);
    EXPECT_TRUE(recorder.samples.empty());
}

TEST(InputTapTest, VanishingMicrophoneStopsTheTapQuietly) {
    testing::SimulatedEngine simulated;
    EXPECT_EQ(simulated.engine->recordPermission(), RecordPermission::granted);
    simulated.device->setInputSignal(testing::sineBuffer({48000, 1}, 48000, 440));
    TapRecorder recorder;
    simulated.engine->installInputTap(recorder.block());
    ASSERT_TRUE(simulated.engine->start());
    simulated.advanceFrames(2048);
    // After one buffer the microphone disappears, and the engine must stop delivering without
    // failing.
    simulated.device->removeInputDevice();
    simulated.advance(1.0);
    EXPECT_EQ(recorder.lengths.size(), 1U);
}

} // namespace
} // namespace vocalyte::audio

namespace vocalyte::audio {
namespace {

// Buffers are stamped with when the microphone took them in: not when they arrived, and not when the
// voice processor, one 10 ms chunk behind, let them out.
TEST(InputTapTimingTest, BuffersAreStampedWithTheirCaptureTime) {
    // The same checks run twice on a fresh engine, raw and with voice processing.
    for (const bool voiceProcessing : {false, true}) {
        SCOPED_TRACE(voiceProcessing ? "with voice processing" : "raw");
        // 480-frame blocks are 10 ms at 48 kHz; the 960-frame input latency is 20 ms.
        testing::SimulatedEngine simulated({.inputBlockFrames = 480, .inputLatencyFrames = 960});
        simulated.device->setInputSignal(testing::sineBuffer({48000, 1}, 48000, 440));
        ASSERT_TRUE(simulated.engine->setVoiceProcessingEnabled(voiceProcessing));
        TapRecorder recorder;
        simulated.engine->installInputTap(recorder.block());
        ASSERT_TRUE(simulated.engine->start());
        simulated.advance(0.5);
        // 0.5 s is 24000 frames, enough for about eleven buffers; at least five are required,
        // which leaves room for latency and processing delay.
        ASSERT_GE(recorder.startTimes.size(), 5U);
        const double processingLag = voiceProcessing ? 0.01 : 0.0;
        for (std::size_t i = 0; i < recorder.startTimes.size(); ++i) {
            // The 20 ms latency does not appear in the expected stamps, and voice processing moves
            // them 10 ms earlier. For example, buffer 1 with processing is stamped 2048/48000 −
            // 0.01 ≈ 0.03267 s.
            EXPECT_NEAR(recorder.startTimes[i], static_cast<double>(i * 2048) / 48000 - processingLag, 1e-9);
        }
    }
}

} // namespace
} // namespace vocalyte::audio
