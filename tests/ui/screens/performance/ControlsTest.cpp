/*
 * Drives the performance screen's controls with real mouse and key events and checks what the
 * engine and the view state do in answer: the scrub bar's click, drag, keys and thumb, the
 * play/pause and volume buttons, the voice readout, the live score and the emotion chip. Fixture
 * tests start with showScreen and waitUntilPerforming, then act and advance the shared animation
 * clock to move animations on. Plain tests call the static rules of VoiceReadout and EmotionChip
 * directly. Points on the bar are given as fractions of its content rect, so fractions outside 0
 * to 1 land beyond the track.
 */
#include "PerformanceScreenFixture.h"
#include "ui/kit/Palette.h"
#include "ui/screens/performance/CameraCard.h"
#include "ui/screens/performance/ControlBar.h"
#include "ui/screens/performance/EmotionChip.h"
#include "ui/screens/performance/LiveScore.h"
#include "ui/screens/performance/ScrubBar.h"
#include "ui/screens/performance/SymbolButton.h"
#include "ui/screens/performance/VoiceReadout.h"
#include "ui/screens/performance/VolumePanel.h"

#include <QMouseEvent>

using namespace vocalyte;
using namespace vocalyte::test;
using namespace vocalyte::performance;

namespace {

/// A point `fraction` of the way along the bar, in the bar's widget.
QPoint along(ScrubBar& bar, double fraction) {
    // The track is the bar's content rect, so 0 is its left edge and 1 its right; on a 400-wide
    // track starting at 20, a fraction of 0.3 gives x = 140 and -0.3 gives x = -100, left of the
    // widget.
    const QRectF track = bar.contentRect();
    return QPointF(track.left() + fraction * track.width(), track.center().y()).toPoint();
}

void press(QWidget& widget, QPoint at) {
    QTest::mousePress(&widget, Qt::LeftButton, {}, at);
}

void drag(QWidget& widget, QPointF to) {
    // QTest::mouseMove does not carry the held button; send the move as the system would.
    QMouseEvent move(QEvent::MouseMove, to, widget.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    // sendEvent delivers synchronously, so the bar has handled the move before this returns and
    // the next expectation already sees the new drag position.
    QCoreApplication::sendEvent(&widget, &move);
}

void release(QWidget& widget, QPoint at) {
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, at);
}

// Builds a reading from a nearest note, a cents offset, a level in dB and the voiced flag; f0 is
// set to 440 only when a note is given, so a reading without a note keeps f0 as a default reading
// has it.
VoiceReading reading(std::optional<qint64> note, std::optional<double> cents, double db, bool voiced) {
    VoiceReading voice;
    voice.nearestNote = note;
    voice.centsOff = cents;
    if (note) {
        voice.f0 = 440.0;
    }
    voice.db = db;
    voice.isVoiced = voiced;
    return voice;
}

} // namespace

TEST_F(PerformanceScreenTest, AClickOnTheBarSeeksThereInOneStep) {
    showScreen(*song);
    waitUntilPerforming();
    ScrubBar& bar = stage().controlBar().scrubBar();
    const double length = engine->progressLength();
    // A click is a press and release at the same spot: the seek lands at 30 % of the progress
    // length within 1 %, and no scrub state or drag is left behind.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, along(bar, 0.3));
    EXPECT_NEAR(engine->elapsed(), 0.3 * length, 0.01 * length);
    EXPECT_FALSE(view->viewState().scrubProgress().has_value());
    EXPECT_FALSE(bar.isDragging());
}

TEST_F(PerformanceScreenTest, DraggingFollowsThePointerClampedAndSeeksAtTheEnd) {
    showScreen(*song);
    waitUntilPerforming();
    ScrubBar& bar = stage().controlBar().scrubBar();
    const PerformanceViewState& state = view->viewState();
    const double length = engine->progressLength();

    // The press alone starts a drag and opens a scrub progress, which the bar's shown position
    // matches.
    press(bar, along(bar, 0.5));
    EXPECT_TRUE(bar.isDragging());
    EXPECT_DOUBLE_EQ(bar.shownPosition(), *state.scrubProgress());
    drag(bar, along(bar, 0.7));
    EXPECT_NEAR(*state.scrubProgress(), 0.7, 0.01);
    EXPECT_NEAR(bar.drawnPosition(), 0.7, 0.01);
    // Nothing seeks while the finger moves.
    EXPECT_LT(engine->elapsed(), 0.1 * length);
    // Past the end: the thumb stops at the end.
    drag(bar, along(bar, 1.4));
    // 1.4 of the way clamps to 1.0, and -0.3 clamps to 0.0.
    EXPECT_DOUBLE_EQ(*state.scrubProgress(), 1.0);
    drag(bar, along(bar, -0.3));
    EXPECT_DOUBLE_EQ(*state.scrubProgress(), 0.0);
    // The release happens past the end, so the one seek made at release goes to the clamped 1.0,
    // the full progress length.
    drag(bar, along(bar, 1.2));
    release(bar, along(bar, 1.2));
    EXPECT_FALSE(state.scrubProgress().has_value());
    EXPECT_NEAR(engine->elapsed(), length, 0.01);
}

TEST_F(PerformanceScreenTest, AThumbMovedLessThanTheBarShowsDrawsTheSamePicture) {
    // The bar repaints only when what it shows changes, to half a pixel; a move below that must then
    // draw nothing else either, or the screen keeps a picture a whole repaint would not draw.
    showScreen(*song);
    waitUntilPerforming();
    ScrubBar& bar = stage().controlBar().scrubBar();
    const QRectF track = bar.contentRect();
    // The start is rounded to a whole unit along the track, so the sub-pixel moves below are
    // measured from an exact position.
    const QPointF start(track.left() + std::round(0.4 * track.width()), track.center().y());
    press(bar, start.toPoint());
    // One second on the clock lets the thumb finish growing after the press, so the two pictures
    // can differ only by the move.
    clock.advance(1.0);
    const QImage before = bar.grab().toImage();
    // Half a device pixel in logical units: at a device pixel ratio of 2 this is 0.25.
    const qreal halfPixel = 0.5 / bar.devicePixelRatioF();
    // A move of 0.4 of that threshold must leave the picture unchanged; a move of a full half
    // pixel must change it.
    drag(bar, start + QPointF(0.4 * halfPixel, 0.0));
    EXPECT_EQ(bar.grab().toImage(), before);
    drag(bar, start + QPointF(halfPixel, 0.0));
    EXPECT_NE(bar.grab().toImage(), before);
    release(bar, start.toPoint());
}

TEST_F(PerformanceScreenTest, ADragBeforeTheStartSeeksToZero) {
    showScreen(*song);
    waitUntilPerforming();
    ScrubBar& bar = stage().controlBar().scrubBar();
    // Starting 30 s in makes the seek to zero show as a change.
    engine->seek(30.0);
    press(bar, along(bar, 0.2));
    drag(bar, along(bar, -0.5));
    release(bar, along(bar, -0.5));
    EXPECT_DOUBLE_EQ(engine->elapsed(), 0.0);
}

TEST_F(PerformanceScreenTest, TheBarsArrowsSeekFiveSecondsNotBeforeTheStartAndSpaceStillPauses) {
    showScreen(*song);
    waitUntilPerforming();
    ScrubBar& bar = stage().controlBar().scrubBar();
    bar.setFocus(Qt::TabFocusReason);
    const struct {
        double from;
        Qt::Key key;
        double to;
    } steps[] = {{30.0, Qt::Key_Right, 35.0}, {30.0, Qt::Key_Left, 25.0}, {3.0, Qt::Key_Left, 0.0}};
    // The third step starts 3 s in, so five seconds back clamps to 0 rather than going to -2.
    for (const auto& step : steps) {
        engine->seek(step.from);
        QTest::keyClick(&bar, step.key);
        EXPECT_NEAR(engine->elapsed(), step.to, 0.01) << step.from;
    }
    // The bar takes the arrow keys but not Space, which reaches the screen and pauses.
    QTest::keyClick(&bar, Qt::Key_Space);
    EXPECT_TRUE(engine->isPaused()) << "Space goes on to the screen";
}

TEST_F(PerformanceScreenTest, ThumbGrowsWhileDragging) {
    showScreen(*song);
    waitUntilPerforming();
    ScrubBar& bar = stage().controlBar().scrubBar();
    // At rest the thumb is 26 by 15; a second after a press it has grown to 30 by 18, and a second
    // after the release it is back to 26 wide.
    EXPECT_EQ(bar.thumbSize(), QSizeF(26, 15));
    press(bar, along(bar, 0.4));
    clock.advance(1.0);
    EXPECT_NEAR(bar.thumbSize().width(), 30.0, 0.01);
    EXPECT_NEAR(bar.thumbSize().height(), 18.0, 0.01);
    release(bar, along(bar, 0.4));
    clock.advance(1.0);
    EXPECT_NEAR(bar.thumbSize().width(), 26.0, 0.01);
}

TEST_F(PerformanceScreenTest, ADragWhilePausedSeeksAndTheFillStaysThere) {
    showScreen(*song);
    waitUntilPerforming();
    // Paused before the drag, so the release has to seek without resuming playback.
    engine->togglePause();
    ScrubBar& bar = stage().controlBar().scrubBar();
    const double length = engine->progressLength();
    press(bar, along(bar, 0.2));
    drag(bar, along(bar, 0.4));
    EXPECT_NEAR(bar.drawnPosition(), 0.4, 0.01);
    release(bar, along(bar, 0.4));
    EXPECT_TRUE(engine->isPaused());
    EXPECT_NEAR(engine->elapsed(), 0.4 * length, 0.01 * length);
    // After play(0.5) and another second on the clock the fill still sits at 0.4, where the
    // release put it.
    play(0.5);
    clock.advance(1.0);
    EXPECT_NEAR(bar.drawnPosition(), 0.4, 0.01);
}

TEST_F(PerformanceScreenTest, ABarOverAShortTrackEndsWhereTheTrackEnds) {
    // A 20 s recording without lyrics: the estimate alone would make the bar 180 s long, and a click
    // past its first ninth would seek beyond the end and finish the turn.
    const QString path = pictures.filePath(QStringLiteral("short.wav"));
    ASSERT_TRUE(writeTone(path, 20.0));
    auto recording = importedSong(path);
    showScreen(*recording);
    waitUntilPerforming();
    // The bar's length comes from the 20 s file and not from the 180 s estimate the engine still
    // reports.
    EXPECT_NEAR(engine->progressLength(), 20.0, 0.01);
    EXPECT_DOUBLE_EQ(engine->estimatedDuration(), 180.0);

    ScrubBar& bar = stage().controlBar().scrubBar();
    // Half the bar is 10 s into the file; measured against 180 s it would be 90 s, past the end.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, along(bar, 0.5));
    play(0.2);
    EXPECT_FALSE(engine->didFinish());
    EXPECT_TRUE(finishes.empty());
    EXPECT_NEAR(engine->elapsed(), 10.0, 0.5);
    EXPECT_NEAR(bar.playingPosition(), 0.5, 0.03);
}

TEST_F(PerformanceScreenTest, TheFillIsTheShareOfTheEstimatedLength) {
    auto silent = catalogueSong(QStringLiteral("No Words"));
    showScreen(*silent);
    waitUntilPerforming();
    ScrubBar& bar = stage().controlBar().scrubBar();
    // Without lyrics the bar assumes at least 180 s.
    engine->seek(45.0);
    // 45 s of the assumed 180 s is a share of 0.25.
    EXPECT_DOUBLE_EQ(bar.playingPosition(), 0.25);
    // The drawn fill eases towards the playing position: half a follow duration in, it lies
    // strictly between 0 and 0.25, and a full duration later it has arrived.
    clock.advance(ScrubBar::followDuration / 2.0);
    EXPECT_GT(bar.drawnPosition(), 0.0);
    EXPECT_LT(bar.drawnPosition(), 0.25);
    clock.advance(ScrubBar::followDuration);
    EXPECT_DOUBLE_EQ(bar.drawnPosition(), 0.25);
    engine->seek(400.0);
    // Past the 180 s estimate, the expected share at 400 s is 400 / 430, still below 1 rather than
    // a full bar.
    EXPECT_DOUBLE_EQ(bar.playingPosition(), 400.0 / 430.0);
}

TEST_F(PerformanceScreenTest, PlayPauseButtonShowsWhatItWillDo) {
    showScreen(*song);
    waitUntilPerforming();
    SymbolButton& button = stage().controlBar().playPauseButton();
    // The symbol and accessible name name the action a click will take: pause while playing, play
    // while paused.
    EXPECT_EQ(button.symbol(), QStringLiteral("pause.fill"));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Pause"));
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(engine->isPaused());
    EXPECT_EQ(button.symbol(), QStringLiteral("play.fill"));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Play"));
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(engine->isPaused());
}

TEST_F(PerformanceScreenTest, VolumeToggleOpensAndClosesThePanel) {
    showScreen(*song);
    waitUntilPerforming();
    SymbolButton& toggle = stage().controlBar().volumeToggle();
    EXPECT_FALSE(stage().volumePanel().isVisible());
    QTest::mouseClick(&toggle, Qt::LeftButton);
    // Opening sets the view state's flag and turns the toggle accent blue; the panel starts almost
    // transparent.
    EXPECT_TRUE(view->viewState().showVolumePanel());
    EXPECT_EQ(toggle.color(), Color::accentBlue());
    EXPECT_TRUE(stage().volumePanel().isVisible());
    // It fades in from 0.9 of its size.
    EXPECT_LT(stage().volumePanel().appearanceOpacity(), 0.1);
    settle();
    EXPECT_NEAR(stage().volumePanel().appearanceOpacity(), 1.0, 0.001);
    EXPECT_NEAR(stage().volumePanel().appearanceScale(), 1.0, 0.001);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_EQ(toggle.color(), QColor(Qt::white));
    // The panel is checked as hidden only after settle, once its closing animation has run.
    settle();
    EXPECT_FALSE(stage().volumePanel().isVisible());
}

TEST(VoiceReadoutRulesTest, NoteLevelAndTuning) {
    // Note 69 reads as A4; an unvoiced reading, or one without a nearest note, shows an em dash.
    EXPECT_EQ(VoiceReadout::noteLabel(reading(69, 0.0, -20, true)), QStringLiteral("A4"));
    EXPECT_EQ(VoiceReadout::noteLabel(reading(69, 0.0, -20, false)), QStringLiteral("\u2014"));
    EXPECT_EQ(VoiceReadout::noteLabel(reading(std::nullopt, std::nullopt, -20, true)),
              QStringLiteral("\u2014"));

    // The expected values fit a straight line from -60 dB at 0 to 0 dB at 1, clamped at both ends:
    // -30 dB gives 0.5, -80 dB gives 0 and +3 dB gives 1.
    EXPECT_DOUBLE_EQ(VoiceReadout::levelFraction(-30.0), 0.5);
    EXPECT_DOUBLE_EQ(VoiceReadout::levelFraction(-80.0), 0.0);
    EXPECT_DOUBLE_EQ(VoiceReadout::levelFraction(-60.0), 0.0);
    EXPECT_DOUBLE_EQ(VoiceReadout::levelFraction(3.0), 1.0);

    // The dot sits at 0.5 plus cents over 100: 25 cents gives 0.75 and 80 cents gives 1.3.
    EXPECT_DOUBLE_EQ(VoiceReadout::tuningPosition(25.0), 0.75);
    EXPECT_DOUBLE_EQ(VoiceReadout::tuningPosition(0.0), 0.5);
    // Not clamped: far off places the dot outside the meter.
    EXPECT_DOUBLE_EQ(VoiceReadout::tuningPosition(80.0), 1.3);
    // The hue falls from 0.33 in tune to 0.165 at 25 cents off and reaches 0 by 70 cents flat.
    EXPECT_NEAR(VoiceReadout::tuningColor(25.0).hsvHueF(), 0.165, 0.003);
    EXPECT_NEAR(VoiceReadout::tuningColor(0.0).hsvHueF(), 0.33, 0.003);
    EXPECT_NEAR(VoiceReadout::tuningColor(-70.0).hsvHueF(), 0.0, 0.003);
}

TEST_F(PerformanceScreenTest, TheReadoutGlidesToEachReading) {
    showScreen(*song);
    waitUntilPerforming();
    VoiceReadout& readout = stage().cameraCard().readout();
    // The note label changes at once while level and tuning dot glide; just past glideDuration
    // they hold the new reading's values.
    engine->takeVoiceReading(reading(69, 25.0, -30.0, true));
    EXPECT_EQ(readout.shownNote(), QStringLiteral("A4"));
    EXPECT_TRUE(readout.isMoving());
    clock.advance(VoiceReadout::glideDuration + 0.001);
    EXPECT_FALSE(readout.isMoving());
    EXPECT_DOUBLE_EQ(readout.shownLevel(), 0.5);
    EXPECT_DOUBLE_EQ(readout.shownTuningPosition(), 0.75);

    // An unvoiced reading hides the tuning dot and sends the level back to 0.
    engine->takeVoiceReading(reading(69, std::nullopt, -80.0, false));
    EXPECT_EQ(readout.shownNote(), QStringLiteral("\u2014"));
    EXPECT_FALSE(readout.showsTuningDot());
    clock.advance(VoiceReadout::glideDuration + 0.001);
    EXPECT_DOUBLE_EQ(readout.shownLevel(), 0.0);
}

TEST_F(PerformanceScreenTest, LiveScoreIsWhatTheTurnWouldGetNow) {
    showScreen(*song);
    waitUntilPerforming();
    LiveScore& score = stage().liveScore();
    EXPECT_EQ(score.shownScore(), 0);
    // A face that matches the song's mood counts for the face score alone while there is no voice.
    engine->takeExpressionReading(EmotionReading{Emotion::happy, {{Emotion::happy, 1.0}}, true, 0.8});
    // The shown score equals the engine's turn result right after the reading, and the face alone
    // already lifts it above 0.
    EXPECT_EQ(score.shownScore(), engine->turnResult().overall);
    EXPECT_GT(score.shownScore(), 0);
}

TEST(EmotionChipTest, LabelsForEachReading) {
    struct Case {
        EmotionReading reading;
        QString label;
    };
    // With the third field false the chip reads No face whatever the emotion; otherwise it names
    // the emotion, and each chip carries a symbol.
    const std::vector<Case> cases{
        {{Emotion::happy, {{Emotion::happy, 1.0}}, false, 0.9}, QStringLiteral("No face")},
        {{Emotion::happy, {{Emotion::happy, 1.0}}, true, 0.9}, QStringLiteral("Happy")},
        {{Emotion::sad, {{Emotion::sad, 1.0}}, true, 0.0}, QStringLiteral("Sad")},
        {{Emotion::energetic, {{Emotion::energetic, 1.0}}, true, 0.0}, QStringLiteral("Energetic")},
        {{Emotion::neutral, {{Emotion::neutral, 1.0}}, true, 0.0}, QStringLiteral("Neutral")},
    };
    for (const Case& c : cases) {
        const EmotionChip chip = EmotionChip::forReading(c.reading);
        EXPECT_EQ(chip.label, c.label);
        EXPECT_FALSE(chip.symbol.isEmpty());
    }
    // The neutral reading also counts as no face.
    EXPECT_EQ(EmotionChip::forReading(EmotionReading::neutral()).label, QStringLiteral("No face"));
}

TEST_F(PerformanceScreenTest, TheChipFollowsTheEnginesReading) {
    showScreen(*song);
    waitUntilPerforming();
    // The chip is checked straight after each reading reaches the engine, with no clock advance,
    // so it updates on the reading itself.
    const PreviewOverlay& overlay = stage().cameraCard().overlay();
    engine->takeExpressionReading(EmotionReading{Emotion::sad, {{Emotion::sad, 1.0}}, true, 0.0});
    EXPECT_EQ(overlay.chip().label, QStringLiteral("Sad"));
    engine->takeExpressionReading(EmotionReading::neutral());
    EXPECT_EQ(overlay.chip().label, QStringLiteral("No face"));
}
