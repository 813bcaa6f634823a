/*
 * Tests VocalyteEngine's static rules (lyric index, duration estimate, script detection, turn
 * result) and its turn lifecycle on simulated devices: start, pause, seek, finish, stop, online
 * lyrics and the handling of readings. Each fixture test configures `services` first and then
 * calls makeEngine, which builds the engine from services.make(). The tests move time forward with
 * services.device->advance and wait on Qt events for the engine to follow.
 */
#include "engine/VocalyteEngine.h"

#include "audio/PlaybackSource.h"
#include "audio/VocalSuppressing.h"
#include "library/SongCatalog.h"
#include "support/TestEngineServices.h"
#include "vision/LandmarkEmotionAnalyzer.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

LyricLines linesAt(std::initializer_list<double> times) {
    LyricLines lines;
    for (double time : times) {
        lines.push_back({time, QStringLiteral("la")});
    }
    return lines;
}

std::unique_ptr<Song> bundledSong(const QString& audioFileName) {
    // Moves the matching song out of the list that bundledSongs returns; when no file name
    // matches, the result is null.
    for (auto& song : SongCatalog::bundledSongs()) {
        if (song->audioFileName() == audioFileName) {
            return std::move(song);
        }
    }
    return nullptr;
}

/// An imported song whose file is gone: it has no lyrics and plays nothing.
std::unique_ptr<Song> missingSong(const QString& title) {
    // The title doubles as the audio file name, and the imported source kind has no bundled lyrics
    // to fall back on.
    return std::make_unique<Song>(Song::Fields{.title = title,
                                               .artist = QStringLiteral("Nobody"),
                                               .audioFileName = title,
                                               .audioFileExtension = QStringLiteral("mp3"),
                                               .sourceKind = SourceKind::imported});
}

// The frequency stays at 440 whatever the note; only nearestNote and centsOff change between
// readings.
VoiceReading voicedReading(qint64 note, double cents, double db = -20.0) {
    VoiceReading reading;
    reading.f0 = 440.0;
    reading.nearestNote = note;
    reading.centsOff = cents;
    reading.db = db;
    reading.confidence = 0.95;
    reading.isVoiced = true;
    return reading;
}

EmotionReading faceReading(Emotion emotion, double smile) {
    // The whole profile weight is on the one emotion, with a face detected and the given smile
    // value.
    return EmotionReading{emotion, {{emotion, 1.0}}, true, smile};
}

/// An engine on simulated devices with the camera switched off (no access) unless a test films.
class VocalyteEngineTest : public ::testing::Test {
protected:
    VocalyteEngine& makeEngine(bool cameraAllowed = false) {
        // Denied authorisation keeps the camera off; a test passing true keeps the services'
        // default camera access.
        if (!cameraAllowed) {
            services.camera.access =
                std::make_shared<camera::TestCameraAccess>(camera::AuthorizationStatus::denied);
        }
        services.emotionAnalyzer = std::make_shared<LandmarkEmotionAnalyzer>();
        // Any services setting must happen before this call, because the engine takes
        // services.make() at construction.
        engine = std::make_unique<VocalyteEngine>(services.make());
        return *engine;
    }

    void startAndWait(Song& song) { QCoro::waitFor(engine->start(song)); }

    testsupport::TestEngineServices services;
    std::unique_ptr<VocalyteEngine> engine;
};

} // namespace

TEST(VocalyteEngineRulesTest, LyricIndexIsTheLastLineBeforeTheFirstLaterOne) {
    const LyricLines ordered = linesAt({5, 10, 15});
    const struct {
        double seconds;
        std::optional<qint64> index;
    } cases[] = {{4.9, std::nullopt}, {5, 0}, {9.99, 0}, {10, 1}, {100, 2}, {std::nan(""), std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(VocalyteEngine::lyricIndex(ordered, c.seconds), c.index) << c.seconds;
    }
    // With lines at {0, 20, 10} and time 15, the scan stops at 20, the first later line, so the
    // line at 10 is never reached and the index is 0.
    EXPECT_EQ(VocalyteEngine::lyricIndex(linesAt({0, 20, 10}), 15), 0);
    EXPECT_EQ(VocalyteEngine::lyricIndex({}, 3), std::nullopt);
}

TEST(VocalyteEngineRulesTest, EstimatedDurationFollowsTheLyricsOrTheElapsedTime) {
    // A last line at 200 gives 215. Without lyrics, 100 s elapsed gives 180, while 170 s elapsed
    // gives 200, so the estimate grows with elapsed time.
    EXPECT_EQ(VocalyteEngine::estimatedDuration(linesAt({1, 200}), 0), 215);
    EXPECT_EQ(VocalyteEngine::estimatedDuration({}, 100), 180);
    EXPECT_EQ(VocalyteEngine::estimatedDuration({}, 170), 200);
}

TEST(VocalyteEngineRulesTest, NonLatinLyricsAreThoseThatChangeInLatinScript) {
    // Lyrics count as non-Latin when converting them to Latin script changes them; plain English
    // and an empty list do not.
    EXPECT_FALSE(VocalyteEngine::hasNonLatinLyrics({{0, QStringLiteral("Hello there")}}));
    EXPECT_TRUE(
        VocalyteEngine::hasNonLatinLyrics({{0, QStringLiteral("Hi")}, {1, QStringLiteral("こんにちは")}}));
    EXPECT_TRUE(VocalyteEngine::hasNonLatinLyrics({{0, QStringLiteral("Привет")}}));
    EXPECT_FALSE(VocalyteEngine::hasNonLatinLyrics({}));
}

TEST(VocalyteEngineRulesTest, TurnResultCombinesVoiceAndFace) {
    ScoringMatrix face;
    // A face mean of 0.8 gives a face score of 80, and with no voice readings the overall score
    // equals it.
    face.accumulatedSimilarity = 0.8 * 4;
    face.facePresenceCount = 4;
    const TurnResult faceOnly = VocalyteEngine::turnResult(face, VoiceScoringMatrix{});
    EXPECT_EQ(faceOnly.overall, 80);
    EXPECT_EQ(faceOnly.pitch, 0);
    EXPECT_EQ(faceOnly.facialExpression, 80);

    VoiceScoringMatrix voice;
    voice.add(voicedReading(60, 0));
    const TurnResult both = VocalyteEngine::turnResult(ScoringMatrix{}, voice);
    // A single in-tune voiced reading gives pitch 100, and with no face readings the overall score
    // is 60.
    EXPECT_EQ(both.overall, 60);
    EXPECT_EQ(both.pitch, 100);
    EXPECT_EQ(both.facialExpression, 0);
}

TEST_F(VocalyteEngineTest, OperationsOutsideATurnDoNothing) {
    VocalyteEngine& turn = makeEngine();
    QSignalSpy paused(&turn, &VocalyteEngine::isPausedChanged);
    turn.togglePause();
    turn.seek(12);
    turn.finish();
    // Without a started turn, pause emits nothing, seek leaves the time at 0 and finish sets no
    // flag.
    EXPECT_EQ(paused.count(), 0);
    EXPECT_EQ(turn.elapsed(), 0);
    EXPECT_FALSE(turn.didFinish());
    EXPECT_EQ(turn.currentReading().dominant, Emotion::neutral);
}

TEST_F(VocalyteEngineTest, StartLoadsTheBundledSongAndPerformsWithVoiceProcessing) {
    VocalyteEngine& turn = makeEngine();
    auto song = bundledSong(QStringLiteral("StarlightParade"));
    startAndWait(*song);

    EXPECT_TRUE(turn.isPerforming());
    EXPECT_FALSE(turn.lyrics().empty());
    EXPECT_FALSE(turn.voiceScore().lyricLineTimes.empty());
    // A bundled song can suppress vocals, and the microphone runs with voice processing on.
    EXPECT_TRUE(turn.canSuppressVocals());
    EXPECT_FALSE(turn.playbackWarning().has_value());
    EXPECT_TRUE(turn.mic().isRunning());
    EXPECT_TRUE(turn.mic().useVoiceProcessing());
    EXPECT_EQ(turn.song(), song.get());
}

TEST_F(VocalyteEngineTest, AStartResetsTheTurnButKeepsTheLastExpression) {
    VocalyteEngine& turn = makeEngine();
    auto first = bundledSong(QStringLiteral("IslandDance"));
    startAndWait(*first);
    turn.takeExpressionReading(faceReading(Emotion::happy, 0.9));
    turn.takeVoiceReading(voicedReading(64, 5));
    turn.setVocalSuppressed(true);
    turn.togglePause();
    turn.finish();
    ASSERT_TRUE(turn.didFinish());
    // The expression is saved here so it can be compared after the second start.
    const EmotionReading lastReading = turn.currentReading();

    auto second = bundledSong(QStringLiteral("SunnyStreet"));
    startAndWait(*second);
    EXPECT_FALSE(turn.didFinish());
    EXPECT_FALSE(turn.isPaused());
    EXPECT_FALSE(turn.vocalSuppressed());
    EXPECT_EQ(turn.score().facePresenceCount, 0);
    EXPECT_EQ(turn.voiceScore().voicedCount, 0);
    EXPECT_TRUE(turn.fusion().smoothed.empty());
    // -80 dB is the level the voice reading is reset to at the start of a turn.
    EXPECT_EQ(turn.currentVoice().db, -80.0);
    EXPECT_EQ(turn.currentReading().dominant, lastReading.dominant);
    EXPECT_TRUE(turn.currentReading().faceDetected);
}

TEST_F(VocalyteEngineTest, OnlineLyricsCountOnlyForTheSongStillLoaded) {
    *services.onlineLyrics = linesAt({1, 2, 3});
    services.onlineLyricsDelay = std::chrono::milliseconds(200);
    VocalyteEngine& turn = makeEngine();
    auto withLyrics = bundledSong(QStringLiteral("StarlightParade"));
    auto without = missingSong(QStringLiteral("Lost Tune"));
    auto other = missingSong(QStringLiteral("Other Tune"));

    startAndWait(*without);
    // Waits up to 5 s for the fetched lines, which are stored on the song itself as well as in the
    // engine.
    QTRY_COMPARE_WITH_TIMEOUT(turn.lyrics().size(), 3u, 5000);
    EXPECT_EQ(without->lyrics(), linesAt({1, 2, 3}));
    EXPECT_EQ(turn.voiceScore().lyricLineTimes, (std::vector<double>{1, 2, 3}));

    // A song with bundled lyrics asks nobody; lines arriving for a song no longer loaded are dropped.
    auto pending = turn.start(*other);
    startAndWait(*withLyrics);
    QCoro::waitFor(std::move(pending));
    QTest::qWait(400);
    EXPECT_TRUE(other->lyrics().empty());
    EXPECT_NE(turn.lyrics(), linesAt({1, 2, 3}));
}

TEST_F(VocalyteEngineTest, AStopDuringPrepareStartsNothing) {
    VocalyteEngine& turn = makeEngine();
    auto song = bundledSong(QStringLiteral("PaperWings_SoftEcho"));
    auto starting = turn.start(*song);
    // The stop comes before the start's coroutine completes, so the preparation must not start the
    // microphone or move playback.
    turn.stop();
    QCoro::waitFor(std::move(starting));
    EXPECT_FALSE(turn.isPerforming());
    EXPECT_FALSE(turn.mic().isRunning());
    EXPECT_EQ(turn.playback()->currentTime(), 0);
}

TEST_F(VocalyteEngineTest, PauseStopsVoiceReadingsAndTheClockButFaceReadingsStillCount) {
    VocalyteEngine& turn = makeEngine();
    auto song = bundledSong(QStringLiteral("StarlightParade"));
    startAndWait(*song);
    // The device clock moves by 2 s at once, and the engine's elapsed time catches up through
    // events.
    services.device->advance(2.0);
    QTRY_VERIFY_WITH_TIMEOUT(turn.elapsed() > 1.5, 5000);

    turn.togglePause();
    ASSERT_TRUE(turn.isPaused());
    const double pausedAt = turn.elapsed();
    const auto voicedBefore = turn.voiceScore().voicedCount;
    // While paused, 2 s of device time and 150 ms of real time pass without moving the clock or
    // counting voice readings, yet the face reading counts.
    services.device->advance(2.0);
    turn.takeExpressionReading(faceReading(Emotion::happy, 0.8));
    QTest::qWait(150);
    EXPECT_EQ(turn.elapsed(), pausedAt);
    EXPECT_EQ(turn.voiceScore().voicedCount, voicedBefore);
    EXPECT_EQ(turn.score().facePresenceCount, 1);

    turn.togglePause();
    EXPECT_FALSE(turn.isPaused());
    EXPECT_TRUE(turn.isPerforming());
    services.device->advance(1.0);
    // After resuming, another second of device time must move elapsed time more than half a second
    // past the paused point.
    QTRY_VERIFY_WITH_TIMEOUT(turn.elapsed() > pausedAt + 0.5, 5000);
}

TEST_F(VocalyteEngineTest, SeekMovesTheTimeAndTheLyricLine) {
    VocalyteEngine& turn = makeEngine();
    auto song = bundledSong(QStringLiteral("StarlightParade"));
    startAndWait(*song);
    const double thirdLine = turn.lyrics().at(2).time;

    // Seeking 0.1 s past the third line's time selects index 2; a negative seek clamps to 0, where
    // no line has started.
    turn.seek(thirdLine + 0.1);
    EXPECT_DOUBLE_EQ(turn.elapsed(), thirdLine + 0.1);
    EXPECT_EQ(turn.currentLyricIndex(), 2);
    turn.seek(-5);
    EXPECT_EQ(turn.elapsed(), 0);
    EXPECT_EQ(turn.currentLyricIndex(), std::nullopt);
}

TEST_F(VocalyteEngineTest, ReadingsCountOnlyWhilePerformingAndNoFaceChangesNoScore) {
    VocalyteEngine& turn = makeEngine();
    // Before a turn, a voice reading still updates currentVoice but is not scored.
    turn.takeVoiceReading(voicedReading(60, 0));
    EXPECT_EQ(turn.voiceScore().voicedCount, 0);
    EXPECT_TRUE(turn.currentVoice().isVoiced);

    auto song = bundledSong(QStringLiteral("IslandDance"));
    startAndWait(*song);
    turn.seek(7.5);
    turn.takeVoiceReading(voicedReading(60, 0));
    EXPECT_EQ(turn.voiceScore().voicedCount, 1);
    // The engine stamps each scored reading with its own media time, here the seek target.
    EXPECT_EQ(turn.currentVoice().mediaTime, 7.5);

    const EmotionReading noFace = EmotionReading::neutral();
    turn.takeExpressionReading(noFace);
    EXPECT_EQ(turn.score().facePresenceCount, 0);
    EXPECT_FALSE(turn.currentReading().faceDetected);
    turn.takeExpressionReading(faceReading(Emotion::energetic, 0.1));
    EXPECT_EQ(turn.score().facePresenceCount, 1);
    EXPECT_TRUE(turn.currentReading().faceDetected);
}

TEST_F(VocalyteEngineTest, FinishKeepsTheCameraAndStopEndsEverythingButTheFinishedFlag) {
    VocalyteEngine& turn = makeEngine(true);
    auto song = bundledSong(QStringLiteral("SunnyStreet"));
    startAndWait(*song);
    // Three readings within ±2 cents of note 60 form a run that finish must close for stability to
    // have a value.
    turn.takeVoiceReading(voicedReading(60, 0));
    turn.takeVoiceReading(voicedReading(60, 2));
    turn.takeVoiceReading(voicedReading(60, -2));

    turn.finish();
    EXPECT_TRUE(turn.didFinish());
    EXPECT_FALSE(turn.isPerforming());
    EXPECT_FALSE(turn.mic().isRunning());
    EXPECT_TRUE(turn.voiceScore().stabilityScore().has_value()) << "finish closes the last run";
    EXPECT_TRUE(turn.camera().capture()->isRunning());

    // The camera stop is checked with a wait of up to 5 s, while the finished flag survives stop.
    turn.stop();
    EXPECT_TRUE(turn.didFinish());
    QTRY_VERIFY_WITH_TIMEOUT(!turn.camera().capture()->isRunning(), 5000);
}

TEST_F(VocalyteEngineTest, SuppressionOnASourceThatCannotSuppressChangesOnlyTheEngineFlag) {
    VocalyteEngine& turn = makeEngine();
    auto song = missingSong(QStringLiteral("Silent"));
    startAndWait(*song);
    ASSERT_FALSE(turn.canSuppressVocals());
    turn.setVocalSuppressed(true);
    EXPECT_TRUE(turn.vocalSuppressed());
    // The missing song's playback source still implements VocalSuppressing, but its own
    // suppression stays off even though the engine flag is set.
    const auto* suppressing = dynamic_cast<const VocalSuppressing*>(turn.playback().get());
    ASSERT_NE(suppressing, nullptr);
    EXPECT_FALSE(suppressing->vocalSuppressionEnabled());
}

TEST_F(VocalyteEngineTest, TheTurnFinishesWhenTheTrackEnds) {
    VocalyteEngine& turn = makeEngine();
    auto song = bundledSong(QStringLiteral("StarlightParade"));
    startAndWait(*song);
    QSignalSpy finished(&turn, &VocalyteEngine::didFinishChanged);
    // The test expects the track to end within the second of device time after 148.5 s, and finish
    // must be signalled exactly once.
    turn.seek(148.5);
    services.device->advance(1.0);
    QTRY_VERIFY_WITH_TIMEOUT(turn.didFinish(), 5000);
    EXPECT_FALSE(turn.isPerforming());
    EXPECT_EQ(finished.count(), 1);
}
