#pragma once

#include "audio/PlaybackSource.h"
#include "engine/VocalyteEngine.h"
#include "library/SongCatalog.h"
#include "platform/files/FileReference.h"
#include "support/EventLoopWaits.h"
#include "support/GeneratedSignals.h"
#include "support/TestEngineServices.h"
#include "support/WaveFileWriter.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/SettlingFrames.h"
#include "ui/screens/performance/PerformanceStage.h"
#include "ui/screens/performance/PerformanceView.h"
#include "ui/screens/performance/PerformanceViewState.h"
#include "vision/LandmarkEmotionAnalyzer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace vocalyte::test {

/// A catalogue track that never plays and says why.
class UnplayableSource : public PlaybackSource {
public:
    explicit UnplayableSource(QString reason)
        : m_reason(std::move(reason)) {}

    double currentTime() const override { return 0.0; }
    std::optional<double> positionAt(double) const override { return std::nullopt; }
    MicrophoneMode microphoneMode() const override { return MicrophoneMode::afterPrepare; }
    bool isFinished() const override { return false; }
    std::optional<QString> unavailableReason() const override { return m_reason; }
    QCoro::Task<> prepare(const Song&) override { co_return; }
    void play() override {}
    void stop() override {}
    void seek(double) override {}
    void pause() override {}
    void resume() override {}

private:
    QString m_reason;
};

inline std::unique_ptr<Song> bundledSong(const QString& audioFileName) {
    for (auto& song : SongCatalog::bundledSongs()) {
        if (song->audioFileName() == audioFileName) {
            return std::move(song);
        }
    }
    return nullptr;
}

inline std::unique_ptr<Song> catalogueSong(const QString& title) {
    return std::make_unique<Song>(Song::Fields{.title = title,
                                               .artist = QStringLiteral("The Orbiters"),
                                               .sourceKind = SourceKind::catalogue,
                                               .catalogueId = QStringLiteral("1440857781")});
}

/// An imported song without lyrics whose audio is the file at `path`, which exists when it is made.
inline std::unique_ptr<Song> importedSong(const QString& path) {
    const QFileInfo file(path);
    return std::make_unique<Song>(Song::Fields{.title = QStringLiteral("Home Recording"),
                                               .artist = QStringLiteral("Mia"),
                                               .audioFileName = file.completeBaseName(),
                                               .audioFileExtension = file.suffix(),
                                               .sourceKind = SourceKind::imported,
                                               .fileReference = files::FileReference::create(path)});
}

/// Writes `seconds` of a quiet mono tone as a WAVE file at `path`.
inline bool writeTone(const QString& path, double seconds) {
    constexpr int rate = 48000;
    const auto count = static_cast<qsizetype>(seconds * rate);
    return testing::writeWaveFile(path, {sine(330.0, rate, count, 0.2)}, rate);
}

/// Runs the event loop until `condition` holds or `milliseconds` pass; says whether it held.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
    return test::runEventLoopUntil(condition, std::chrono::milliseconds(milliseconds));
}

/// A singing screen on the test backends: a simulated audio device, no camera unless a test films,
/// catalogue songs that cannot play and say why, and an animation clock the test moves.
class PerformanceScreenTest : public ::testing::Test {
protected:
    /// The warning that catalogue songs give.
    QString catalogueWarning = QStringLiteral("This track is not available here.");

    VocalyteEngine& makeEngine() {
        if (services.camera.images.isEmpty()) {
            services.camera.access =
                std::make_shared<camera::TestCameraAccess>(camera::AuthorizationStatus::denied);
        }
        services.emotionAnalyzer = std::make_shared<LandmarkEmotionAnalyzer>();
        VocalyteEngine::Services made = services.make();
        made.makeCatalogueSource = [this] { return std::make_shared<UnplayableSource>(catalogueWarning); };
        engine = std::make_unique<VocalyteEngine>(std::move(made));
        return *engine;
    }

    PerformanceView& showScreen(Song& song, const QString& playerName = QStringLiteral("Mia"),
                                std::optional<Avatar> avatar = Avatar::all()[4], QSize size = {1280, 800}) {
        if (!engine) {
            makeEngine();
        }
        view = std::make_unique<PerformanceView>(
            [this] { ++silenced; }, services.http, *engine, song, playerName, avatar, [this] { ++cancels; },
            [this](TurnResult result) { finishes.push_back(result); }, clock, cache);
        view->resize(size);
        view->show();
        return *view;
    }

    /// Waits for the track to play, then lets the cross-fade end.
    void waitUntilPerforming() {
        ASSERT_TRUE(waitFor([this] { return engine->isPerforming(); }));
        settle();
    }

    /// Moves the animation clock past every transition, again while anything still moves, until the frame
    /// timers have caught up.
    void settle() {
        ASSERT_TRUE(waitFor([this] {
            clock.advance(2.0);
            QTest::qWait(20);
            const auto animations = view->findChildren<SettlingFrames*>();
            return std::none_of(animations.begin(), animations.end(),
                                [](const SettlingFrames* frames) { return frames->isActive(); });
        }));
    }

    /// Plays `seconds` of simulated audio, letting the engine's clock follow.
    void play(double seconds) {
        constexpr double step = 0.05;
        for (double done = 0.0; done < seconds; done += step) {
            services.device->advance(step);
            QTest::qWait(static_cast<int>(step * 1000) + 5);
        }
    }

    performance::PerformanceStage& stage() const { return view->stage(); }

    /// Pictures a test films; kept until the camera has stopped.
    QTemporaryDir pictures;
    testsupport::TestEngineServices services;
    ManualAnimationClock clock{100.0};
    RenderCache cache;
    int silenced = 0;
    int cancels = 0;
    std::vector<TurnResult> finishes;
    std::unique_ptr<Song> song = bundledSong(QStringLiteral("StarlightParade"));
    std::unique_ptr<VocalyteEngine> engine;
    std::unique_ptr<PerformanceView> view;
};

} // namespace vocalyte::test
