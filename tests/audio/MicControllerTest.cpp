/*
 * Tests MicController's analysis directly: analyzeWindow on single windows for level, voicing,
 * note and cents, the median filter over voiced windows, and processTapBuffer's hop schedule, rate
 * thinning, independence from buffer size and handling of NaN, infinity, null data and
 * non-positive lengths. ClockedMic wraps a controller whose media clock is a variable the test
 * sets by hand or steps on every read. It records each delivered reading with its sung time, and
 * delivered() first runs the Qt event loop, because readings arrive only through it.
 */
#include "audio/MicController.h"

#include "audio/NoteName.h"
#include "audio/PitchDetector.h"
#include "platform/audio/AudioEngine.h"
#include "support/GeneratedSignals.h"
#include "support/SimulatedAudioDevice.h"
#include "support/SimulatedMicrophone.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace vocalyte;

namespace {

// Sample rate of every generated window and buffer in these tests.
constexpr double windowRate = 48000.0;

// A sine exactly one analysis window long, amplitude 0.5 unless given.
std::vector<float> window(double frequency, double amplitude = 0.5) {
    return test::sine(frequency, windowRate, MicController::windowSize, amplitude);
}

// Optional fields are checked only when present; an empty optional passes.
void expectNoNaN(const VoiceReading& reading) {
    EXPECT_FALSE(std::isnan(reading.db));
    EXPECT_FALSE(std::isnan(reading.confidence));
    EXPECT_FALSE(reading.f0 && !std::isfinite(*reading.f0));
    EXPECT_FALSE(reading.centsOff && !std::isfinite(*reading.centsOff));
}

// A controller on a simulated engine whose media clock is whatever the test sets.
struct ClockedMic {
    // Members are declared device, engine, mic in that order, so each exists before the one built
    // from it. The clock adds stepPerRead to now at every read, so with a step of 0 it returns
    // whatever the test last set.
    ClockedMic()
        : device(std::make_shared<audio::SimulatedAudioDevice>())
        , engine(std::make_shared<audio::AudioEngine>(device))
        , mic(engine, [this] { return now += stepPerRead; }) {
        mic.setOnReading([this](const VoiceReading& reading, double sungAt) {
            readings.push_back(reading);
            sungTimes.push_back(sungAt);
        });
        // Capture starts at construction without voice processing, so tests can call
        // processTapBuffer at once.
        mic.start(false);
    }

    std::vector<VoiceReading> delivered() {
        QCoreApplication::processEvents();
        return readings;
    }

    double now = 1.0;
    /// How far the clock moves on at every read.
    double stepPerRead = 0.0;
    std::shared_ptr<audio::SimulatedAudioDevice> device;
    std::shared_ptr<audio::AudioEngine> engine;
    MicController mic;
    std::vector<VoiceReading> readings;
    std::vector<double> sungTimes;
};

} // namespace

TEST(MicControllerTest, WindowLevelAndNote) {
    // A fixed seed keeps the noise case the same on every run.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-0.6f, 0.6f);
    std::vector<float> loudNoise(MicController::windowSize);
    std::generate(loudNoise.begin(), loudNoise.end(), [&] { return noise(random); });
    // An amplitude-20 sine clamped to ±1 is close to a full-scale 220 Hz square wave, RMS near 1
    // and so about 0 dB, and must still read as MIDI 57.
    auto clipped = window(220.0, 20.0);
    std::transform(clipped.begin(), clipped.end(), clipped.begin(),
                   [](float s) { return std::clamp(s, -1.0f, 1.0f); });

    // A 0.5 sine has RMS 0.354, about -9.0 dB, hence the -9.5 to -8.5 ranges. 452 Hz is
    // 1200·log2(452/440) ≈ +46.6 cents from A. 454 Hz is nearer A# at 466.16 Hz, ≈ -45.8 cents.
    const struct {
        const char* name;
        std::vector<float> samples;
        std::optional<qint64> note;
        double cents;
        double minDb;
        double maxDb;
    } cases[] = {
        {"silence", std::vector<float>(MicController::windowSize, 0.0f), std::nullopt, 0, -80, -80},
        // RMS 0.00495, just under the floor of 0.0055.
        {"quiet hum", window(440.0, 0.007), std::nullopt, 0, -46.5, -45.5},
        {"440 Hz", window(440.0), 69, 0.0, -9.5, -8.5},
        {"452 Hz, high A", window(452.0), 69, 46.6, -9.5, -8.5},
        {"454 Hz, low A#", window(454.0), 70, -45.8, -9.5, -8.5},
        // Loud, but its pitch is below what the detector accepts.
        {"60 Hz hum", window(60.0), std::nullopt, 0, -9.5, -8.5},
        {"loud noise", loudNoise, std::nullopt, 0, -10, -5},
        {"clipped at full scale", clipped, 57, 0.0, -1.0, 0.0},
    };
    // A fresh rig for each case keeps the filter from carrying pitch from one case into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::SimulatedMicrophone rig({});
        const VoiceReading reading = rig.mic.analyzeWindow(c.samples.data(), windowRate);
        expectNoNaN(reading);
        EXPECT_GE(reading.db, c.minDb);
        EXPECT_LE(reading.db, c.maxDb);
        // analyzeWindow alone is expected to leave mediaTime at 0.0.
        EXPECT_EQ(reading.mediaTime, 0.0);
        EXPECT_EQ(reading.isVoiced, c.note.has_value());
        EXPECT_EQ(reading.nearestNote, c.note);
        EXPECT_EQ(reading.f0.has_value(), c.note.has_value());
        EXPECT_EQ(reading.centsOff.has_value(), c.note.has_value());
        // Voiced cases must reach confidenceFloor and fall within 3 cents; unvoiced ones must stay
        // below it.
        if (c.note) {
            EXPECT_NEAR(*reading.centsOff, c.cents, 3.0);
            EXPECT_GE(reading.confidence, MicController::confidenceFloor);
        } else {
            EXPECT_LT(reading.confidence, MicController::confidenceFloor);
        }
    }
}

TEST(MicControllerTest, SilenceBelowTheFloorHasNoConfidence) {
    test::SimulatedMicrophone rig({});
    // All these amplitudes sit under the 0.0055 RMS floor; 0.003 has RMS about 0.0021, roughly
    // -53.5 dB.
    for (double amplitude : {0.0, 1e-6, 1e-4, 0.003}) {
        const auto samples = window(300.0, amplitude);
        const VoiceReading reading = rig.mic.analyzeWindow(samples.data(), windowRate);
        EXPECT_FALSE(reading.isVoiced);
        EXPECT_EQ(reading.confidence, 0.0);
        EXPECT_GE(reading.db, -80.0);
        EXPECT_LE(reading.db, -45.0);
    }
}

TEST(MicControllerTest, MedianOfTheLastFiveVoicedWindows) {
    test::SimulatedMicrophone rig({});
    // A separate detector gives the raw f0 of each window on its own, so the filtered output can
    // be compared exactly.
    PitchDetector detector(MicController::windowSize);
    const auto low = window(220.0);
    const auto high = window(330.0);
    const double lowF0 = detector.detect(low.data(), MicController::windowSize, windowRate)->f0;
    const double highF0 = detector.detect(high.data(), MicController::windowSize, windowRate)->f0;
    const auto silence = window(220.0, 0.0);

    // The first voiced window reports its own pitch; with two values the upper middle one.
    EXPECT_EQ(rig.mic.analyzeWindow(low.data(), windowRate).f0, lowF0);
    EXPECT_EQ(rig.mic.analyzeWindow(high.data(), windowRate).f0, highF0);
    for (int i = 0; i < 5; ++i) {
        rig.mic.analyzeWindow(low.data(), windowRate);
        // Silences do not enter the filter and do not empty it.
        rig.mic.analyzeWindow(silence.data(), windowRate);
    }
    // After the loop the last five voiced values are all 220 Hz; adding 330 Hz leaves four low and
    // one high, so the median is still lowF0.
    const VoiceReading jump = rig.mic.analyzeWindow(high.data(), windowRate);
    EXPECT_EQ(jump.f0, lowF0);
    EXPECT_EQ(jump.nearestNote, 57);
}

TEST(MicControllerTest, OneAnalysisPerHopAndAtMostOneReadingPerThirtiethOfASecond) {
    const auto signal = test::sine(440.0, windowRate, 4 * 2048);
    // Runs the hook for each 2048-frame buffer, feeds that buffer, and records how many readings
    // it added.
    const auto deliveriesPerBuffer = [&](ClockedMic& rig, auto beforeBuffer) {
        std::vector<std::size_t> counts;
        for (int buffer = 0; buffer < 4; ++buffer) {
            beforeBuffer(buffer);
            const auto before = rig.delivered().size();
            rig.mic.processTapBuffer(signal.data() + buffer * 2048, 2048, windowRate,
                                     buffer * 2048 / windowRate);
            counts.push_back(rig.delivered().size() - before);
        }
        return counts;
    };
    {
        // A clock that moves a second on at every read shows every analysis.
        ClockedMic rig;
        // The first buffer only just fills a 2048 window, giving one analysis; each later buffer
        // adds two 1024 hops, so two.
        rig.stepPerRead = 1.0;
        EXPECT_EQ(deliveriesPerBuffer(rig, [](int) {}), (std::vector<std::size_t>{1, 2, 2, 2}));
    }
    {
        // The clock of a real tap: both analyses of a buffer happen at its arrival.
        ClockedMic rig;
        // Both hops of a buffer read the same time, so the second is thinned. Buffers are
        // 2048/48000 ≈ 42.7 ms apart, more than 33.3 ms, so each keeps one.
        EXPECT_EQ(
            deliveriesPerBuffer(rig, [&rig](int buffer) { rig.now = 1.0 + buffer * 2048 / windowRate; }),
            (std::vector<std::size_t>{1, 1, 1, 1}));
    }
}

TEST(MicControllerTest, AReadingTenMillisecondsAfterTheLastIsDropped) {
    const auto signal = test::sine(440.0, windowRate, 5 * 1024);
    ClockedMic rig;
    const double times[] = {1.0, 1.01, 1.04, 1.05};
    // This half window gives no analysis. Then 1.0 is delivered, 1.01 is 10 ms after it and
    // dropped, 1.04 is 40 ms after 1.0 and kept, and 1.05 is dropped, leaving two.
    rig.mic.processTapBuffer(signal.data(), 1024, windowRate, 0.0);
    for (int hop = 0; hop < 4; ++hop) {
        rig.now = times[hop];
        rig.mic.processTapBuffer(signal.data() + (hop + 1) * 1024, 1024, windowRate,
                                 (hop + 1) * 1024 / windowRate);
    }
    EXPECT_EQ(rig.delivered().size(), 2u);
}

TEST(MicControllerTest, BuffersOfAnySizeGiveTheSameReadings) {
    // A synthesized voice on MIDI 62, a gap, then MIDI 65, giving voiced, silent and voiced
    // windows.
    const auto signal = test::harmonicVoice(
        {{test::midiFrequency(62), 0.5, 0.3}, {0, 0.1}, {test::midiFrequency(65), 0.4, 0.2}}, windowRate,
        test::VoiceStyle{});
    // Feeds the same signal in buffers that cycle through the given sizes, with the last one
    // trimmed to what remains.
    const auto readingsFor = [&](const std::vector<qsizetype>& sizes) {
        ClockedMic rig;
        rig.stepPerRead = 1.0;
        qsizetype at = 0;
        for (std::size_t i = 0; at < static_cast<qsizetype>(signal.size()); ++i) {
            const qsizetype size =
                std::min(sizes[i % sizes.size()], static_cast<qsizetype>(signal.size()) - at);
            rig.mic.processTapBuffer(signal.data() + at, size, windowRate,
                                     static_cast<double>(at) / windowRate);
            at += size;
        }
        const auto readings = rig.delivered();
        // Each reading belongs to the middle of its window: 1024 samples in, then one per hop.
        for (std::size_t i = 0; i < rig.sungTimes.size(); ++i) {
            EXPECT_NEAR(rig.sungTimes[i], static_cast<double>(1024 + i * 1024) / windowRate, 1e-9);
        }
        return readings;
    };
    const auto expected = readingsFor({2048});
    // The first reading needs 2048 samples and each later one another 1024, so N samples give (N -
    // 1024) / 1024 readings.
    ASSERT_EQ(expected.size(), (signal.size() - 1024) / 1024);
    // One-sample buffers, odd sizes, sizes straddling the hop and sizes larger than a window must
    // all match.
    for (const auto& sizes : {std::vector<qsizetype>{1}, {7, 333, 4096}, {1023, 1025}, {5000, 1, 2047}}) {
        const auto readings = readingsFor(sizes);
        ASSERT_EQ(readings.size(), expected.size()) << sizes.front();
        for (std::size_t i = 0; i < readings.size(); ++i) {
            // Exact equality: the same samples must fall in the same windows however they were
            // buffered.
            EXPECT_EQ(readings[i].db, expected[i].db);
            EXPECT_EQ(readings[i].f0, expected[i].f0);
            EXPECT_EQ(readings[i].confidence, expected[i].confidence);
        }
    }
}

TEST(MicControllerTest, BadSamplesGiveNoNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto signal = test::sine(440.0, windowRate, 8 * 1024);
    for (std::size_t i = 0; i < signal.size(); i += 97) {
        // Every 97th sample becomes NaN or +infinity in turn.
        signal[i] = i % 2 == 0 ? nan : inf;
    }
    std::fill(signal.begin() + 6000, signal.end(), -inf);
    ClockedMic rig;
    rig.stepPerRead = 1.0;
    // 8192 samples in one buffer: the first window at 2048, then one reading per 1024 hop, gives
    // 7.
    rig.mic.processTapBuffer(signal.data(), static_cast<qsizetype>(signal.size()), windowRate, 0.0);
    // Null data, zero and negative lengths must add no readings, so the count stays 7.
    rig.mic.processTapBuffer(nullptr, 2048, windowRate, 0.0);
    rig.mic.processTapBuffer(signal.data(), 0, windowRate, 0.0);
    rig.mic.processTapBuffer(signal.data(), -5, windowRate, 0.0);
    const auto readings = rig.delivered();
    ASSERT_EQ(readings.size(), 7u);
    for (const auto& reading : readings) {
        expectNoNaN(reading);
        // Even with infinite samples no level may exceed 0 dB.
        EXPECT_LE(reading.db, 0.0);
    }
    // Scattered bad samples must not stop the first window reading as A, MIDI 69.
    EXPECT_EQ(readings.front().nearestNote, 69);
    // Beyond sample 6000 the input is stuck at minus full scale: loud, but no pitch.
    EXPECT_NEAR(readings.back().db, 0.0, 1e-6);
    EXPECT_FALSE(readings.back().isVoiced);
}
