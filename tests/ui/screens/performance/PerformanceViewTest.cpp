/*
 * Drives the singing screen through the fixture: each test shows a PerformanceView for the bundled
 * song, runs the event loop until the engine performs, and moves the manual animation clock by
 * hand to step the cross-fade from the preparing card to the stage. The fixture's callbacks fill
 * the silenced, cancels and finishes counters, and the tests read what the screen hands back from
 * them. Pixel checks grab a widget and read colours at offsets from the camera card's content
 * area, mapped into the grab's own coordinates. The last standalone test measures the singer
 * card's name font with only a RenderCache and no engine.
 */
#include "PerformanceScreenFixture.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/SongArtworkView.h"
#include "ui/screens/performance/CameraCard.h"
#include "ui/screens/performance/CapsuleButton.h"
#include "ui/screens/performance/HeaderCards.h"
#include "ui/screens/performance/LiveScore.h"
#include "ui/screens/performance/PreparingCard.h"
#include "ui/screens/performance/VoiceReadout.h"
#include "ui/screens/performance/VolumePanel.h"
#include "vision/CameraPreview.h"

#include <opencv2/imgcodecs.hpp>

using namespace vocalyte;
using namespace vocalyte::test;
using namespace vocalyte::performance;

namespace {

// Clicks at the centre of the widget's own rectangle, in its local coordinates, so a button is hit
// wherever the layout has placed it.
void click(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
}

} // namespace

TEST_F(PerformanceScreenTest, PreparingThenPerformingThenFinished) {
    PerformanceView& screen = showScreen(*song);
    // Shown: the sounds are silenced and the turn starts; the card covers the stage until it plays.
    EXPECT_EQ(silenced, 1);
    EXPECT_TRUE(screen.isPreparing());
    EXPECT_TRUE(screen.preparingCard().isVisible());
    EXPECT_FALSE(stage().isVisible());

    waitUntilPerforming();
    EXPECT_FALSE(screen.preparingCard().isVisible());
    EXPECT_TRUE(stage().isVisible());
    EXPECT_TRUE(stage().liveScore().isVisible());
    EXPECT_TRUE(stage().endEarlyButton().isVisible());
    EXPECT_TRUE(stage().cameraCard().readout().isVisible());
    EXPECT_TRUE(finishes.empty());

    // Ending early must hide the live score, the end button and the readout, leave the change-song
    // button, and report exactly one result.
    click(stage().endEarlyButton());
    EXPECT_TRUE(engine->didFinish());
    EXPECT_TRUE(stage().isVisible());
    EXPECT_FALSE(stage().liveScore().isVisible());
    EXPECT_FALSE(stage().endEarlyButton().isVisible());
    EXPECT_FALSE(stage().cameraCard().readout().isVisible());
    EXPECT_TRUE(stage().changeSongButton().isVisible());
    ASSERT_EQ(finishes.size(), 1u);
    // The result handed over has the same overall score the engine reports for the turn.
    EXPECT_EQ(finishes[0].overall, engine->turnResult().overall);
    // Still 1: finishing the turn does not silence the sounds a second time.
    EXPECT_EQ(silenced, 1);
}

TEST_F(PerformanceScreenTest, TheCardCrossFadesIntoTheStageOverSixTenthsOfASecond) {
    PerformanceView& screen = showScreen(*song);
    ASSERT_TRUE(waitFor([this] { return engine->isPerforming(); }));
    // The clock is manual, so performing alone leaves the cover full until the test advances it.
    EXPECT_DOUBLE_EQ(screen.preparingCover(), 1.0);

    clock.advance(0.3);
    ASSERT_TRUE(waitFor([this] { return stage().isVisible(); }));
    // 0.3 s of a 0.6 s fade leaves the cover at 0.5; the stage shows once the fade starts, while
    // the card is still drawn above it.
    EXPECT_NEAR(screen.preparingCover(), 0.5, 0.01);
    EXPECT_TRUE(screen.preparingCard().isVisible());

    // 0.3 + 0.31 = 0.61 s passes the 0.6 s end, so the cover is exactly zero.
    clock.advance(0.31);
    EXPECT_DOUBLE_EQ(screen.preparingCover(), 0.0);
    // The card hides only after the event loop has run, hence a wait rather than a direct check.
    EXPECT_TRUE(waitFor([&] { return !screen.preparingCard().isVisible(); }));
}

TEST_F(PerformanceScreenTest, AFinishFlagAlreadySetOnEntryHandsNothingOver) {
    // Start and finish run before any screen exists, so didFinish is already true when the screen
    // is built.
    makeEngine();
    QCoro::waitFor(engine->start(*song));
    engine->finish();
    ASSERT_TRUE(engine->didFinish());

    // A new screen for the next turn: the start clears the old flag before anything is painted, so the
    // preparing card shows at once, with no glimpse of the stage fading out under it.
    PerformanceView& screen = showScreen(*song);
    EXPECT_TRUE(screen.isPreparing());
    EXPECT_DOUBLE_EQ(screen.preparingCover(), 1.0);
    EXPECT_TRUE(screen.preparingCard().isVisible());
    EXPECT_FALSE(stage().isVisible());
    // A short wait lets queued paints and timers run; the cover must still be full afterwards.
    QTest::qWait(20);
    EXPECT_DOUBLE_EQ(screen.preparingCover(), 1.0);
    waitUntilPerforming();
    EXPECT_TRUE(finishes.empty());

    // Only a change to true hands the turn over.
    screen.endEarly();
    EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(PerformanceScreenTest, AFinishWhileTheScreenIsGoneHandsNothingOver) {
    PerformanceView& screen = showScreen(*song);
    waitUntilPerforming();
    // Hiding the screen stops the engine, so the start and finish that follow happen with the
    // screen hidden.
    screen.hide();
    EXPECT_FALSE(engine->isPerforming());
    // The engine sings on without the screen: its finish is not the screen's to report.
    QCoro::waitFor(engine->start(*song));
    engine->finish();
    EXPECT_TRUE(engine->didFinish());
    EXPECT_TRUE(finishes.empty());
}

TEST_F(PerformanceScreenTest, ChangeSongWhilePreparingStopsTheEngineWithoutAResult) {
    PerformanceView& screen = showScreen(*song);
    ASSERT_TRUE(screen.isPreparing());
    click(screen.preparingCard().changeSongButton());
    EXPECT_EQ(cancels, 1);
    // The abandoned start performs nothing.
    QTest::qWait(500);
    EXPECT_FALSE(engine->isPerforming());
    EXPECT_TRUE(finishes.empty());
}

TEST_F(PerformanceScreenTest, ChangeSongOnTheStageStopsTheTurn) {
    showScreen(*song);
    waitUntilPerforming();
    click(stage().changeSongButton());
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(engine->isPerforming());
    // Changing song cancels the turn rather than finishing it: didFinish stays false and no result
    // is reported.
    EXPECT_FALSE(engine->didFinish());
    EXPECT_TRUE(finishes.empty());
}

TEST_F(PerformanceScreenTest, LeavingTheScreenStopsTheEngine) {
    PerformanceView& screen = showScreen(*song);
    waitUntilPerforming();
    screen.hide();
    EXPECT_FALSE(engine->isPerforming());
}

TEST_F(PerformanceScreenTest, SpaceTogglesPauseAndEscapeClosesTheVolumePanel) {
    PerformanceView& screen = showScreen(*song);
    waitUntilPerforming();
    QTest::keyClick(&screen, Qt::Key_Space);
    EXPECT_TRUE(engine->isPaused());
    QTest::keyClick(&screen, Qt::Key_Space);
    EXPECT_FALSE(engine->isPaused());

    // Sets the flag straight on the view state; settle then runs the panel's animation to its end
    // before visibility is checked.
    screen.viewState().setShowVolumePanel(true);
    settle();
    EXPECT_TRUE(stage().volumePanel().isVisible());
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_FALSE(screen.viewState().showVolumePanel());
    settle();
    EXPECT_FALSE(stage().volumePanel().isVisible());
}

TEST_F(PerformanceScreenTest, ATurnWithoutCameraOrMicrophoneIsStillSungAndEnded) {
    // No camera and no input device: the turn must still start, advance and end.
    services.camera.cameraPresent->store(false);
    services.device->removeInputDevice();
    showScreen(*song);
    waitUntilPerforming();
    // One second of simulated audio in 0.05 s steps moves the engine's elapsed time past zero.
    play(1.0);
    EXPECT_GT(engine->elapsed(), 0.0);

    CameraCard& camera = stage().cameraCard();
    EXPECT_TRUE(camera.preview().currentImage().isNull());
    const QImage picture = camera.grab().toImage();
    // Maps the content area into the card's grab and samples 100 by 75 pixels in, the middle of a
    // 200 by 150 preview.
    const QPoint middle = camera.contentGeometry().topLeft() - camera.geometry().topLeft() + QPoint(100, 75);
    EXPECT_EQ(picture.pixelColor(middle), QColor(Qt::black));
    EXPECT_EQ(camera.overlay().chip().label, QStringLiteral("No face"));
    // An em dash is shown when no note is detected.
    EXPECT_EQ(camera.readout().shownNote(), QStringLiteral("\u2014"));
    EXPECT_EQ(stage().liveScore().shownScore(), 0);

    click(stage().endEarlyButton());
    ASSERT_EQ(finishes.size(), 1u);
    // With no voice the overall score is zero.
    EXPECT_EQ(finishes[0].overall, 0);
}

TEST_F(PerformanceScreenTest, TheCameraPictureIsMirrored) {
    // Red on the left half of the picture, blue on the right, the size of the preview.
    cv::Mat picture(150, 200, CV_8UC3, cv::Scalar(255, 0, 0));
    picture(cv::Rect(0, 0, 100, 150)).setTo(cv::Scalar(0, 0, 255));
    // The test camera gets this single image, stored in the temporary directory the fixture keeps
    // until the camera stops.
    services.camera.images = {pictures.filePath(QStringLiteral("halves.png"))};
    cv::imwrite(services.camera.images[0].toStdString(), picture);
    showScreen(*song);
    waitUntilPerforming();
    CameraCard& camera = stage().cameraCard();
    ASSERT_TRUE(waitFor([&] { return !camera.preview().currentImage().isNull(); }));

    const QImage shown = camera.grab().toImage();
    const QPoint origin = camera.contentGeometry().topLeft() - camera.geometry().topLeft();
    // x = 60 lies in the left half but shows blue, and x = 140 shows red, so the halves are
    // swapped left to right.
    EXPECT_EQ(shown.pixelColor(origin + QPoint(60, 75)), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(origin + QPoint(140, 75)), QColor(Qt::red));
    // Clipped to its rounded corners: the very corner shows the glow, not the picture.
    EXPECT_NE(shown.pixelColor(origin), QColor(Qt::blue));
}

TEST_F(PerformanceScreenTest, WithoutANameThereIsNoSingerChipAndThePillSaysSinger) {
    PerformanceView& screen = showScreen(*song, QString(), std::nullopt);
    EXPECT_FALSE(screen.preparingCard().showsSingerChip());
    EXPECT_EQ(stage().singerCard().shownName(), QStringLiteral("Singer"));
    // Drops the first view so only one screen exists when the named one is built.
    view.reset();

    PerformanceView& named = showScreen(*song, QStringLiteral("Mia"), std::nullopt);
    EXPECT_TRUE(named.preparingCard().showsSingerChip());
    // The chip shows the name in capitals.
    EXPECT_EQ(named.preparingCard().singerChipText(), QStringLiteral("MIA"));
    EXPECT_EQ(stage().singerCard().shownName(), QStringLiteral("Mia"));
}

// The name font is 13 for a short name, smaller for a longer one, and never below 0.7 × 13 = 9.1,
// which a very long name reaches exactly.
TEST(SingerCardTest, ALongNameShrinksToSevenTenthsAtMost) {
    RenderCache cache;
    EXPECT_DOUBLE_EQ(SingerCard(QStringLiteral("Mia"), std::nullopt, cache).nameFontSize(), 13.0);
    const qreal longer = SingerCard(QStringLiteral("Alexandrina"), std::nullopt, cache).nameFontSize();
    EXPECT_LT(longer, 13.0);
    EXPECT_GE(longer, 0.7 * 13.0);
    EXPECT_DOUBLE_EQ(
        SingerCard(QStringLiteral("Maximiliana Konstantinopoulou"), std::nullopt, cache).nameFontSize(),
        0.7 * 13.0);
}

TEST_F(PerformanceScreenTest, TheHeaderShowsTheArtworkInGrey) {
    showScreen(*song);
    waitUntilPerforming();
    SongCard& card = stage().songCard();
    const QImage shown = card.grab().toImage();
    const QPoint centre = card.artworkRect().center().toPoint();
    // The centre and two points 20 pixels off diagonally must each have equal red, green and blue,
    // that is, grey.
    for (const QPoint& at : {centre, centre + QPoint(-20, -20), centre + QPoint(20, 20)}) {
        const QColor colour = shown.pixelColor(at);
        EXPECT_EQ(colour.red(), colour.green());
        EXPECT_EQ(colour.green(), colour.blue());
    }
    // The placeholder it greys is coloured.
    const auto [top, bottom] = SongArtworkView::placeholderColors(song->title());
    EXPECT_GT(top.hsvSaturationF(), 0.3);
}
