/*
 * Drives MicController end to end through a SimulatedMicrophone rig, where a generated tone feeds
 * a simulated device and a shared AudioEngine, and the readings arrive in rig.readings with their
 * sung times in rig.sungTimes. Each test starts capture, advances simulated time with run, then
 * checks how many readings arrived, their spacing, note or timestamp. The cases cover pause,
 * resume and stop, a missing or vanishing input device, a repeated start, the engine restarted
 * after stop, destruction with readings still queued, filter reset on restart, other sample rates
 * and onset stamping.
 */
#include "audio/MicController.h"
#include "platform/audio/AudioEngine.h"
#include "support/GeneratedSignals.h"
#include "support/SimulatedAudioDevice.h"
#include "support/SimulatedMicrophone.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <memory>

using namespace vocalyte;

namespace {

// Sample rate of every tone built by tone(), and the rate used to turn seconds into frame counts
// below.
constexpr double inputRate = 48000.0;

// A 330 Hz sine at amplitude 0.4, which is nearest MIDI note 64; 3.0 seconds gives 144000 samples.
std::vector<float> tone(double seconds) {
    return test::sine(330.0, inputRate, static_cast<qsizetype>(seconds * inputRate), 0.4);
}

} // namespace

TEST(MicCaptureTest, ReadingsFromTheTapAtTheTapRate) {
    test::SimulatedMicrophone rig(tone(3.0));
    rig.mic.start(false);
    ASSERT_TRUE(rig.mic.isRunning());
    rig.run(2.0);
    // 2048-frame tap buffers at 48 kHz: one reading per buffer gets past the 1/30 s thinning.
    EXPECT_NEAR(static_cast<double>(rig.readings.size()), 2.0 * inputRate / 2048, 2.0);
    for (std::size_t i = 1; i < rig.readings.size(); ++i) {
        // Each gap must be at least 1/30 s less 11 ms of slack, about 22.3 ms; buffers 2048 frames
        // apart at 48 kHz are about 42.7 ms apart.
        EXPECT_GE(rig.readings[i].mediaTime - rig.readings[i - 1].mediaTime, 1.0 / 30 - 0.011);
    }
    ASSERT_FALSE(rig.readings.empty());
    // 330 Hz maps to MIDI 64, and by the last reading the steady tone has filled many windows.
    EXPECT_EQ(rig.readings.back().nearestNote, 64);
}

TEST(MicCaptureTest, NoInputDeviceMeansNoCapture) {
    test::SimulatedMicrophone rig(tone(1.0));
    // With no device, start and the resume after it must both leave the controller not running.
    rig.device->removeInputDevice();
    rig.mic.start(true);
    EXPECT_FALSE(rig.mic.isRunning());
    rig.mic.resume();
    EXPECT_FALSE(rig.mic.isRunning());
    rig.run(0.5);
    EXPECT_TRUE(rig.readings.empty());
    // Pause and stop on a controller that never started must still leave it not running.
    rig.mic.pause();
    rig.mic.stop();
    EXPECT_FALSE(rig.mic.isRunning());
}

TEST(MicCaptureTest, SecondStartOnlyStoresTheVoiceProcessingChoice) {
    test::SimulatedMicrophone rig(tone(1.0));
    rig.mic.start(true);
    ASSERT_TRUE(rig.mic.isRunning());
    EXPECT_TRUE(rig.engine->isVoiceProcessingEnabled());
    rig.run(0.2);
    // A start while running only records the new choice: the engine keeps voice processing on and
    // capture goes on.
    rig.mic.start(false);
    EXPECT_FALSE(rig.mic.useVoiceProcessing());
    EXPECT_TRUE(rig.engine->isVoiceProcessingEnabled());
    EXPECT_TRUE(rig.mic.isRunning());
    // The analysis goes on where it was: the window was not reset.
    const auto before = rig.readings.size();
    rig.run(0.05);
    // 0.05 s is 2400 frames, one 2048-frame buffer, so exactly one more reading is expected if the
    // window was kept.
    EXPECT_EQ(rig.readings.size(), before + 1);
}

TEST(MicCaptureTest, PauseResumeAndStop) {
    test::SimulatedMicrophone rig(tone(5.0));
    rig.mic.start(false);
    rig.run(0.5);
    EXPECT_FALSE(rig.readings.empty());

    rig.mic.pause();
    // Pause keeps isRunning true; only the readings stop.
    EXPECT_TRUE(rig.mic.isRunning());
    auto count = rig.readings.size();
    rig.run(0.5);
    EXPECT_EQ(rig.readings.size(), count);

    rig.mic.resume();
    rig.run(0.5);
    EXPECT_GT(rig.readings.size(), count);

    rig.mic.stop();
    EXPECT_FALSE(rig.mic.isRunning());
    // Stop also stops the shared engine, not just the controller.
    EXPECT_FALSE(rig.engine->isRunning());
    count = rig.readings.size();
    rig.run(0.5);
    EXPECT_EQ(rig.readings.size(), count);
    // Resume after stop does nothing; only start captures again.
    rig.mic.resume();
    EXPECT_FALSE(rig.engine->isRunning());
    rig.mic.start(false);
    rig.run(0.5);
    EXPECT_GT(rig.readings.size(), count);
}

TEST(MicCaptureTest, PlaybackStartingTheSharedEngineDoesNotCaptureForAStoppedController) {
    test::SimulatedMicrophone rig(tone(2.0));
    rig.mic.start(false);
    rig.run(0.2);
    rig.mic.stop();
    const auto count = rig.readings.size();
    // Starting the engine directly, as playback does, must not revive the stopped controller's
    // tap.
    rig.engine->start();
    rig.run(0.5);
    EXPECT_EQ(rig.readings.size(), count);
}

TEST(MicCaptureTest, DeviceDisappearingWhileCapturing) {
    test::SimulatedMicrophone rig(tone(2.0));
    rig.mic.start(false);
    rig.run(0.5);
    const auto count = rig.readings.size();
    EXPECT_GT(count, 0u);
    // Losing the device mid-capture stops readings, and a later start must not report running
    // without one.
    rig.device->removeInputDevice();
    rig.run(0.5);
    EXPECT_EQ(rig.readings.size(), count);
    rig.mic.pause();
    rig.mic.resume();
    rig.mic.stop();
    EXPECT_FALSE(rig.mic.isRunning());
    rig.mic.start(false);
    EXPECT_FALSE(rig.mic.isRunning());
}

TEST(MicCaptureTest, ReadingsQueuedWhenTheControllerIsDestroyedAreDropped) {
    // Parts are built by hand so the controller can be destroyed while the device and engine live
    // on.
    auto device = std::make_shared<audio::SimulatedAudioDevice>();
    device->setInputSignal(test::monoBuffer(tone(1.0), inputRate));
    auto engine = std::make_shared<audio::AudioEngine>(device);
    int delivered = 0;
    auto mic = std::make_unique<MicController>(engine, [&device] { return device->currentTime(); });
    mic->setOnReading([&delivered](const VoiceReading&, double) { ++delivered; });
    mic->start(false);
    device->advance(0.3);
    // Readings are counted only after the event loop runs, so delivery is queued rather than made
    // inside the tap.
    QCoreApplication::processEvents();
    const int deliveredBefore = delivered;
    EXPECT_GT(deliveredBefore, 0);
    device->advance(0.3);
    // The second 0.3 s was tapped but not yet delivered; resetting the controller before
    // processEvents must drop those readings.
    mic.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, deliveredBefore);
    // The engine outlives the controller (playback shares it) and no longer calls into it.
    engine->start();
    device->advance(0.5);
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, deliveredBefore);
}

TEST(MicCaptureTest, FilterIsEmptiedWhenCaptureStartsAgain) {
    // One second of 220 Hz, MIDI 57, before the input is switched to 330 Hz.
    test::SimulatedMicrophone rig(test::sine(220.0, inputRate, static_cast<qsizetype>(inputRate), 0.4));
    rig.mic.start(false);
    rig.run(0.9);
    rig.mic.stop();
    ASSERT_FALSE(rig.readings.empty());
    EXPECT_EQ(rig.readings.back().nearestNote, 57);
    // A single window of the new note would not outvote five of the old one in the filter.
    rig.device->setInputSignal(
        test::monoBuffer(test::sine(330.0, inputRate, static_cast<qsizetype>(inputRate), 0.4), inputRate));
    rig.readings.clear();
    rig.mic.start(false);
    // 0.05 s gives one buffer and so one reading, which must already be the new note.
    rig.run(0.05);
    ASSERT_EQ(rig.readings.size(), 1u);
    EXPECT_EQ(rig.readings.front().nearestNote, 64);
}

TEST(MicCaptureTest, InputsAtOtherSampleRates) {
    // Each rate gets one second of 440 Hz, MIDI 69, and must land within 10 cents.
    for (double rate : {8000.0, 16000.0, 44100.0, 96000.0}) {
        test::SimulatedMicrophone rig(test::sine(440.0, rate, static_cast<qsizetype>(rate), 0.4), rate);
        rig.mic.start(false);
        rig.run(0.8);
        ASSERT_FALSE(rig.readings.empty()) << rate;
        EXPECT_EQ(rig.readings.back().nearestNote, 69) << rate;
        EXPECT_NEAR(*rig.readings.back().centsOff, 0.0, 10.0) << rate;
    }
}

// A reading belongs to the moment its window was sung, not to when it arrived: the input's latency
// (here 20 ms) and the rest of the window (up to 21 ms) come off.
TEST(MicCaptureTest, TheOnsetOfANoteIsStampedWhenItWasSung) {
    for (const bool voiceProcessing : {false, true}) {
        SCOPED_TRACE(voiceProcessing ? "with voice processing" : "raw");
        constexpr double onset = 0.5;
        // Half a second of silence before the tone, so the first loud reading marks the onset at
        // 0.5 s.
        std::vector<float> signal(static_cast<std::size_t>(onset * inputRate), 0.0f);
        const auto note = tone(1.0);
        signal.insert(signal.end(), note.begin(), note.end());
        test::SimulatedMicrophone rig(signal, inputRate, 480, 960);
        rig.mic.start(voiceProcessing);
        rig.run(1.2);
        // -40 dB separates the silence from the 0.4 amplitude tone.
        const auto loud = std::find_if(rig.readings.begin(), rig.readings.end(),
                                       [](const VoiceReading& reading) { return reading.db > -40.0; });
        ASSERT_NE(loud, rig.readings.end());
        const auto index = static_cast<std::size_t>(loud - rig.readings.begin());
        // Tolerance of 1024 frames, about 21.3 ms at 48 kHz.
        EXPECT_NEAR(rig.sungTimes[index], onset, 1024 / inputRate);
        // Delivery must trail the sung time by more than the 20 ms input latency.
        EXPECT_GT(loud->mediaTime - rig.sungTimes[index], 0.02) << "delivered after the latency";
    }
}
