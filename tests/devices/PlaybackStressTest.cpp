#include "audio/CenterChannelSuppressor.h"
#include "audio/LocalTrackSource.h"
#include "audio/MicController.h"
#include "library/Song.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/PulseAudioDevice.h"
#include "platform/audio/SteadyClock.h"
#include "platform/audio/WorkerPool.h"
#include "platform/files/Resources.h"
#include "support/MonitorRecorder.h"
#include "support/PipeMicrophone.h"
#include "support/PrivatePulseDevices.h"
#include "support/WaveFileWriter.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <thread>
#include <vector>

using namespace vocalyte;

namespace {

constexpr int outputRate = 48000;
constexpr double toneSeconds = 60.0;
constexpr double toneHz = 441.0;

float toneAt(std::int64_t frame) {
    return static_cast<float>(
        0.5 * std::sin(2.0 * std::numbers::pi * toneHz * static_cast<double>(frame) / outputRate));
}

/// Threads that keep a core each busy until they are stopped.
class CpuBurners {
public:
    explicit CpuBurners(int count) {
        for (int i = 0; i < count; ++i) {
            m_threads.emplace_back([this] {
                // Runs on a burner thread.
                double sink = 0;
                while (m_burning.load(std::memory_order_relaxed)) {
                    sink += std::sqrt(sink + 1.0);
                }
                m_result = sink;
            });
        }
    }
    ~CpuBurners() {
        m_burning = false;
        for (std::thread& thread : m_threads) {
            thread.join();
        }
    }
    CpuBurners(const CpuBurners&) = delete;
    CpuBurners& operator=(const CpuBurners&) = delete;

private:
    std::atomic<bool> m_burning{true};
    std::atomic<double> m_result{0};
    std::vector<std::thread> m_threads;
};

struct Discontinuity {
    std::int64_t at = -1;
    float heard = 0;
    float played = 0;
};

/// The first sample of the recording, from where the tone is first heard, that is not the tone. The
/// monitor may begin with the tone under way, so the recording is first lined up with the tone.
Discontinuity firstDiscontinuity(const std::vector<float>& recorded, std::int64_t frames) {
    const auto recordedFrames = static_cast<std::int64_t>(recorded.size());
    std::int64_t heardStart = 0;
    while (heardStart < recordedFrames && std::abs(recorded[static_cast<std::size_t>(heardStart)]) < 0.05F) {
        ++heardStart;
    }
    // 441 Hz at 48 kHz repeats every 16000 frames, so the first match within that span lines them up.
    constexpr std::int64_t repeat = 16000;
    constexpr std::int64_t span = 256;
    if (heardStart + span > recordedFrames) {
        return Discontinuity{0, 0, 0};
    }
    std::int64_t toneFrame = 0;
    float bestMismatch = std::numeric_limits<float>::max();
    for (std::int64_t candidate = 0; candidate < repeat; ++candidate) {
        float mismatch = 0;
        for (std::int64_t k = 0; k < span && mismatch < bestMismatch; ++k) {
            mismatch += std::abs(recorded[static_cast<std::size_t>(heardStart + k)] - toneAt(candidate + k));
        }
        if (mismatch < bestMismatch) {
            bestMismatch = mismatch;
            toneFrame = candidate;
        }
    }
    for (std::int64_t k = 0; toneFrame + k < frames; ++k) {
        const std::int64_t at = heardStart + k;
        const float heard = at < recordedFrames ? recorded[static_cast<std::size_t>(at)] : 0.0F;
        // The speaker is 16-bit: a sample of the tone comes back within a step of what was played.
        if (std::abs(heard - toneAt(toneFrame + k)) > 2e-4F) {
            return Discontinuity{toneFrame + k, heard, toneAt(toneFrame + k)};
        }
    }
    return {};
}

} // namespace

// A minute of tone played from memory while the microphone captures, the main thread keeps stalling
// for longer than the output buffer lasts and two threads keep cores busy: the speaker still plays
// every sample in order, without a gap or a jump.
TEST(PlaybackStressTest, AStallingMainThreadAndBusyCoresCauseNoDropout) {
    testsupport::PrivatePulseDevices devices(QStringLiteral("stress"));
    auto device = std::make_shared<audio::PulseAudioDevice>(
        audio::PulseAudioDevice::Devices{devices.speakerId(), devices.microphoneId()},
        QStringLiteral("audio"));
    if (!devices.load()) {
        GTEST_SKIP() << "no test PulseAudio server";
    }
    QTemporaryDir folder;
    const auto frames = static_cast<std::int64_t>(toneSeconds * outputRate);
    std::vector<float> tone(static_cast<std::size_t>(frames));
    for (std::int64_t i = 0; i < frames; ++i) {
        tone[static_cast<std::size_t>(i)] = toneAt(i);
    }
    ASSERT_TRUE(vocalyte::testing::writeWaveFile(folder.filePath(QStringLiteral("tone.wav")), {tone, tone},
                                                 outputRate));
    const files::Resources resources({folder.path()});
    Song song(Song::Fields{.title = QStringLiteral("Tone"),
                           .audioFileName = QStringLiteral("tone"),
                           .audioFileExtension = QStringLiteral("wav")});

    auto engine = std::make_shared<audio::AudioEngine>(device);
    audio::WorkerPool workers("background", 2);
    LocalTrackSource source(engine, std::make_unique<CenterChannelSuppressor>(), resources, workers);
    MicController mic(engine, &audio::steadyClockSeconds);
    int readings = 0;
    mic.setOnReading([&readings](const VoiceReading&, double) { ++readings; });
    testsupport::PipeMicrophone singer(
        devices.microphonePipe(),
        [](std::int64_t index) {
            return static_cast<float>(
                0.3 * std::sin(2.0 * std::numbers::pi * 220.0 * static_cast<double>(index) / outputRate));
        },
        testsupport::PipeMicrophone::WhenFull::wait);
    testsupport::MonitorRecorder recorder(devices.speakerMonitor());

    QCoro::waitFor(source.prepare(song));
    mic.start(true);
    ASSERT_TRUE(mic.isRunning());
    source.play();
    {
        const CpuBurners burners(2);
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(toneSeconds + 10);
        while (!source.isFinished() && std::chrono::steady_clock::now() < deadline) {
            QTest::qWait(50);
            // The main thread does not answer for longer than the output buffer holds (100 ms).
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    }
    EXPECT_TRUE(source.isFinished());
    QTest::qWait(300);
    recorder.stop();
    source.stop();
    mic.stop();

    const Discontinuity gap = firstDiscontinuity(recorder.samples(), frames);
    EXPECT_EQ(gap.at, -1) << "at " << static_cast<double>(gap.at) / outputRate << " s the speaker played "
                          << gap.heard << " instead of " << gap.played;
    EXPECT_GT(readings, static_cast<int>(toneSeconds * 10)) << "the microphone was captured throughout";
    EXPECT_EQ(mic.droppedReadings(), 0U);
}
