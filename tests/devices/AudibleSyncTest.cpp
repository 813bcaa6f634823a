#include "audio/CenterChannelSuppressor.h"
#include "audio/LocalTrackSource.h"
#include "audio/PlaybackSource.h"
#include "engine/VocalyteEngine.h"
#include "library/Song.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/PulseAudioDevice.h"
#include "platform/audio/SteadyClock.h"
#include "platform/audio/WorkerPool.h"
#include "platform/files/FileReference.h"
#include "platform/files/Resources.h"
#include "support/CameraTestPlatform.h"
#include "support/MonitorRecorder.h"
#include "support/PipeMicrophone.h"
#include "support/PrivatePulseDevices.h"
#include "support/ProgramResources.h"
#include "support/ScriptedFaceDetector.h"
#include "support/WaveFileWriter.h"
#include "vision/LandmarkEmotionAnalyzer.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <numeric>
#include <vector>

using namespace vocalyte;

namespace {

constexpr int rate = 48000;
constexpr double trackSeconds = 9.0;
constexpr double clickEvery = 0.5;
constexpr double lastClick = 4.0;
/// When the singer starts each note, in seconds of the turn, and how long each note lasts: after the
/// clicks, so that the echo canceller (on for local tracks) has no far end to hold the voice back for.
const std::vector<double> noteStarts = {4.6, 5.7, 6.75, 7.8};
constexpr double noteSeconds = 0.4;
constexpr double noteAmplitude = 0.3;

/// A click (2 ms at 0.8) every half second from half a second to four seconds, in both channels.
std::vector<float> clickTrack() {
    std::vector<float> samples(static_cast<std::size_t>(trackSeconds * rate), 0.0F);
    for (double at = clickEvery; at <= lastClick; at += clickEvery) {
        const auto first = static_cast<std::size_t>(std::llround(at * rate));
        std::fill_n(samples.begin() + static_cast<std::ptrdiff_t>(first), 96, 0.8F);
    }
    return samples;
}

/// Where each click is in the recording: the first loud sample after a quiet stretch.
std::vector<std::int64_t> clicksIn(const std::vector<float>& recorded) {
    std::vector<std::int64_t> clicks;
    std::int64_t quietSince = 0;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(recorded.size()); ++i) {
        if (std::abs(recorded[static_cast<std::size_t>(i)]) > 0.4F) {
            if (i - quietSince > rate / 10) {
                clicks.push_back(i);
            }
            quietSince = i;
        }
    }
    return clicks;
}

double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

/// One reading as the engine took it, with the level that tells whether its window was sung.
struct TakenReading {
    double mediaTime = 0;
    double db = -80;
};

class AudibleSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!devices.load()) {
            GTEST_SKIP() << "no test PulseAudio server";
        }
        const QString path = folder.filePath(QStringLiteral("clicks.wav"));
        const auto clicks = clickTrack();
        ASSERT_TRUE(vocalyte::testing::writeWaveFile(path, {clicks, clicks}, rate));
        song = std::make_unique<Song>(Song::Fields{.title = QStringLiteral("Clicks"),
                                                   .audioFileName = QStringLiteral("no bundled clicks"),
                                                   .audioFileExtension = QStringLiteral("wav"),
                                                   .sourceKind = SourceKind::imported,
                                                   .fileReference = files::FileReference::create(path)});
        camera.access = std::make_shared<camera::TestCameraAccess>(camera::AuthorizationStatus::denied);
    }

    VocalyteEngine::Services services() {
        VocalyteEngine::Services services;
        services.audioEngine = std::make_shared<audio::AudioEngine>(device);
        services.camera = camera.make(std::make_unique<vision::ScriptedFaceDetector>(
                                          [](const cv::Mat&) { return std::vector<vision::DetectedFace>{}; }),
                                      &testsupport::steadySeconds);
        services.makeCatalogueSource = [] { return std::shared_ptr<PlaybackSource>(); };
        services.fetchOnlineLyrics = [](const Song&) -> QCoro::Task<LyricLines> { co_return LyricLines{}; };
        services.makeLocalSource = [engine = services.audioEngine, this] {
            return std::make_shared<LocalTrackSource>(engine, std::make_unique<CenterChannelSuppressor>(),
                                                      testsupport::programResources(), workers);
        };
        services.resources = &testsupport::programResources();
        services.emotionAnalyzer = std::make_shared<LandmarkEmotionAnalyzer>();
        return services;
    }

    audio::WorkerPool workers{"background", 2};
    testsupport::PrivatePulseDevices devices{QStringLiteral("sync")};
    std::shared_ptr<audio::PulseAudioDevice> device = std::make_shared<audio::PulseAudioDevice>(
        audio::PulseAudioDevice::Devices{devices.speakerId(), devices.microphoneId()},
        QStringLiteral("audio"));
    QTemporaryDir folder;
    std::unique_ptr<Song> song;
    testsupport::CameraTestPlatform camera;
};

} // namespace

// Played through the sound server, the position the engine follows is the one the listener hears, and a
// sung note is stamped with the song time at which it was sung.
TEST_F(AudibleSyncTest, ThePositionIsWhatIsHeardAndReadingsAreStampedWhenSung) {
    // The singer's notes begin at sample indices set once the turn plays.
    std::vector<std::atomic<std::int64_t>> onsets(noteStarts.size());
    for (auto& onset : onsets) {
        onset = -1;
    }
    const auto sing = [&onsets](std::int64_t index) {
        for (const auto& onset : onsets) {
            const std::int64_t start = onset.load();
            if (start >= 0 && index >= start &&
                index < start + static_cast<std::int64_t>(noteSeconds * rate)) {
                return static_cast<float>(noteAmplitude * std::sin(2.0 * std::numbers::pi * 440.0 *
                                                                   static_cast<double>(index) / rate));
            }
        }
        return 0.0F;
    };
    testsupport::PipeMicrophone singer(devices.microphonePipe(), sing,
                                       testsupport::PipeMicrophone::WhenFull::wait);
    testsupport::MonitorRecorder recorder(devices.speakerMonitor());
    VocalyteEngine engine(services());
    std::vector<TakenReading> readings;
    QObject::connect(&engine, &VocalyteEngine::currentVoiceChanged, [&] {
        readings.push_back({engine.currentVoice().mediaTime, engine.currentVoice().db});
    });

    QCoro::waitFor(engine.start(*song));
    ASSERT_TRUE(engine.isPerforming());
    struct Sample {
        double steady = 0;
        double position = 0;
    };
    std::vector<Sample> positions;
    std::vector<double> onsetSteady(noteStarts.size(), 0.0);
    while (engine.isPerforming() && (positions.empty() || positions.back().position < trackSeconds - 0.5)) {
        const double now = audio::steadyClockSeconds();
        const double position = engine.playback()->currentTime();
        positions.push_back({now, position});
        for (std::size_t note = 0; note < noteStarts.size(); ++note) {
            // A note is sung a little ahead of its song time, as a singer who knows the song would.
            if (onsets[note] < 0 && position > noteStarts[note] - 0.3) {
                const double startSteady = now + (noteStarts[note] - position);
                const auto index =
                    static_cast<std::int64_t>(std::ceil((startSteady - singer.sungAt(0)) * rate));
                onsetSteady[note] = singer.sungAt(index);
                onsets[note] = index;
            }
        }
        QTest::qWait(5);
    }
    engine.stop();
    QTest::qWait(200);
    recorder.stop();

    // When each click was heard, from the speaker's own monitor: between two clicks, what is heard
    // is the song time of the click before plus the time since it was heard.
    const std::vector<std::int64_t> clicks = clicksIn(recorder.samples());
    ASSERT_EQ(clicks.size(), static_cast<std::size_t>(lastClick / clickEvery));
    std::vector<double> heardAt;
    for (const std::int64_t click : clicks) {
        heardAt.push_back(recorder.heardAt(click));
    }
    const auto heardSongTime = [&](double steady) {
        const auto next = std::upper_bound(heardAt.begin(), heardAt.end(), steady);
        const auto k = static_cast<std::size_t>(std::max<std::ptrdiff_t>(next - heardAt.begin() - 1, 0));
        return clickEvery * static_cast<double>(k + 1) + steady - heardAt[k];
    };

    // The engine's position, sampled while the clicks played, against what was heard then.
    std::vector<double> positionErrors;
    for (const Sample& sample : positions) {
        if (sample.steady > heardAt.front() && sample.steady < heardAt.back()) {
            positionErrors.push_back(sample.position - heardSongTime(sample.steady));
        }
    }
    ASSERT_FALSE(positionErrors.empty());
    const double syncError = mean(positionErrors);
    std::printf("position minus what is heard: mean %.1f ms\n", syncError * 1000.0);
    EXPECT_NEAR(syncError, 0.0, 0.020);

    // A reading's window is the 2048 samples around its time: the last quiet window before a note
    // ends before the note began, and the first loud one ends after it. How far the note's song time
    // lies outside those bounds is how far the readings are stamped off (0 when they agree).
    const double halfWindow = 1024.0 / rate;
    std::vector<double> onsetErrors;
    for (std::size_t note = 0; note < noteStarts.size(); ++note) {
        const double sungAt = heardSongTime(onsetSteady[note]);
        const auto loud = std::find_if(readings.begin(), readings.end(), [&](const TakenReading& reading) {
            return reading.db > -40.0 && reading.mediaTime > sungAt - 0.15;
        });
        ASSERT_NE(loud, readings.end()) << "note " << note;
        const auto quiet = std::find_if(std::make_reverse_iterator(loud), readings.rend(),
                                        [](const TakenReading& reading) { return reading.db < -60.0; });
        ASSERT_NE(quiet, readings.rend()) << "note " << note;
        const double earliest = quiet->mediaTime + halfWindow;
        const double latest = loud->mediaTime + halfWindow;
        const double error =
            sungAt < earliest ? sungAt - earliest : (sungAt > latest ? sungAt - latest : 0.0);
        onsetErrors.push_back(error);
        std::printf(
            "note %zu: sung %.1f ms after the last quiet window ended, %.1f ms before the first loud one "
            "ended; stamped %.1f ms off\n",
            note, (sungAt - earliest) * 1000.0, (latest - sungAt) * 1000.0, error * 1000.0);
    }
    for (const double error : onsetErrors) {
        EXPECT_NEAR(error, 0.0, 0.030);
    }
}
