/*
 * Exercises the volume panel's lead-vocal control and the playback warning banner, on a live
 * performance screen and as stand-alone widgets, and checks that the live score's white text stays
 * readable over its plate. The slider is driven with mouse events at positions computed from its
 * rect. The banner is built directly with a dismiss callback and a RenderCache, or reached through
 * the stage for a song that can't play. Settle or the shared clock lets slide and fade animations
 * finish before hidden states are checked.
 */
#include "PerformanceScreenFixture.h"
#include "support/TextContrast.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/Shapes.h"
#include "ui/screens/performance/LiveScore.h"
#include "ui/screens/performance/PlaybackWarningBanner.h"
#include "ui/screens/performance/VolumePanel.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>

using namespace vocalyte;
using namespace vocalyte::test;
using namespace vocalyte::performance;

namespace {

void slide(VolumePanel& panel, double value) {
    const QRectF slider = panel.sliderRect();
    // The knob's centre travels between half a knob from either end.
    const qreal knob = 20.0;
    // At value 30 on a 220-wide slider, the knob centre is 10 + 0.3 × 200 = 70 from the slider's
    // left edge.
    const qreal x = slider.left() + knob / 2.0 + value / 100.0 * (slider.width() - knob);
    // A press and release at the same point, with no move between them.
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPointF(x, slider.center().y()).toPoint());
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPointF(x, slider.center().y()).toPoint());
}

} // namespace

TEST_F(PerformanceScreenTest, TheLeadVocalSliderIsATwoPositionSwitch) {
    showScreen(*song);
    waitUntilPerforming();
    // The rest needs a track whose vocals can be suppressed.
    ASSERT_TRUE(engine->canSuppressVocals());
    VolumePanel& panel = stage().volumePanel();
    EXPECT_TRUE(panel.showsSlider());
    EXPECT_EQ(panel.levelText(), QStringLiteral("100%"));
    EXPECT_EQ(panel.sliderValue(), 100);

    // The slider has two positions: a value below the middle suppresses the vocals and snaps to 0,
    // and one above it restores them and snaps to 100.
    slide(panel, 30);
    EXPECT_TRUE(engine->vocalSuppressed());
    EXPECT_EQ(panel.levelText(), QStringLiteral("0%"));
    EXPECT_EQ(panel.sliderValue(), 0);

    slide(panel, 80);
    EXPECT_FALSE(engine->vocalSuppressed());
    EXPECT_EQ(panel.sliderValue(), 100);
}

TEST_F(PerformanceScreenTest, DraggingTheSliderAcrossTheMiddleSwitchesAtOnce) {
    showScreen(*song);
    waitUntilPerforming();
    VolumePanel& panel = stage().volumePanel();
    const QRectF slider = panel.sliderRect();
    const int y = static_cast<int>(slider.center().y());
    // The press lands 5 in from the right end, near 100, so the vocals stay on.
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(static_cast<int>(slider.right()) - 5, y));
    EXPECT_FALSE(engine->vocalSuppressed());
    // A move with the button held, to 20 from the left, crosses the middle, and the vocals switch
    // during the drag, before any release.
    QMouseEvent move(QEvent::MouseMove, QPointF(slider.left() + 20, y),
                     panel.mapToGlobal(QPointF(slider.left() + 20, y)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&panel, &move);
    EXPECT_TRUE(engine->vocalSuppressed());
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(static_cast<int>(slider.left()) + 20, y));
    EXPECT_TRUE(engine->vocalSuppressed());
}

TEST_F(PerformanceScreenTest, AValueOfExactlyFiftyIsNotSuppressed) {
    showScreen(*song);
    waitUntilPerforming();
    VolumePanel& panel = stage().volumePanel();
    engine->setVocalSuppressed(true);
    const QRectF slider = panel.sliderRect();
    const qreal middle = slider.center().x();
    // The slider's centre maps to exactly 50, which counts as not suppressed, so a press there
    // turns suppression off.
    EXPECT_DOUBLE_EQ(panel.sliderValueAt(middle), 50.0);
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPointF(middle, slider.center().y()).toPoint());
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPointF(middle, slider.center().y()).toPoint());
    EXPECT_FALSE(engine->vocalSuppressed());
}

TEST_F(PerformanceScreenTest, ATrackWithoutVocalControlSaysSo) {
    auto catalogue = catalogueSong(QStringLiteral("Far Away"));
    showScreen(*catalogue);
    waitUntilPerforming();
    VolumePanel& panel = stage().volumePanel();
    // This catalogue track has no vocal control, so the panel shows the unavailable text in place
    // of the slider and stays under 130 high.
    EXPECT_FALSE(panel.showsSlider());
    EXPECT_EQ(VolumePanel::unavailableText(),
              QStringLiteral("Vocal control isn't available for this track."));
    // No slider to move: a click where it would be changes nothing.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.rect().center());
    EXPECT_FALSE(engine->vocalSuppressed());
    EXPECT_LT(panel.contentSize().height(), 130);
}

TEST(PlaybackWarningBannerTest, LongTextWrapsWithinFiveHundredSixtyPoints) {
    RenderCache cache;
    int dismissed = 0;
    PlaybackWarningBanner banner(
        QStringLiteral("short"), [&] { ++dismissed; }, cache);
    // Given 1200, both messages take maxWidth and the long one wraps to a taller box; given only
    // 400, the banner takes 400.
    const QSize oneLine = banner.contentSize(1200);
    banner.setMessage(QString(QStringLiteral("a rather long reason why the track cannot play ")).repeated(6));
    const QSize wrapped = banner.contentSize(1200);
    EXPECT_EQ(oneLine.width(), PlaybackWarningBanner::maxWidth);
    EXPECT_EQ(wrapped.width(), PlaybackWarningBanner::maxWidth);
    EXPECT_GT(wrapped.height(), oneLine.height() + 30);
    EXPECT_EQ(banner.contentSize(400).width(), 400);
}

TEST(PlaybackWarningBannerTest, TheDismissButtonCallsTheActionOnceAndTheBannerStays) {
    RenderCache cache;
    int dismissed = 0;
    PlaybackWarningBanner banner(
        QStringLiteral("Nothing to play."), [&] { ++dismissed; }, cache);
    // Placed at its own content size at the origin and shown, so the click points below are real
    // positions in the widget.
    banner.placeContent(QRect(QPoint(0, 0), banner.contentSize(800)));
    banner.show();
    QTest::mouseClick(&banner, Qt::LeftButton, {}, banner.dismissRect().center().toPoint());
    EXPECT_EQ(dismissed, 1);
    // The callback runs once and the banner does not hide itself.
    EXPECT_TRUE(banner.isVisible());
    // A click elsewhere on the banner does nothing.
    QTest::mouseClick(&banner, Qt::LeftButton, {}, banner.contentRect().center().toPoint());
    EXPECT_EQ(dismissed, 1);
}

TEST_F(PerformanceScreenTest, AClosedWarningStaysClosedForTheRestOfTheTurn) {
    auto catalogue = catalogueSong(QStringLiteral("Far Away"));
    showScreen(*catalogue);
    waitUntilPerforming();
    PlaybackWarningBanner& banner = stage().warningBanner();
    ASSERT_TRUE(stage().showsWarningBanner());
    EXPECT_TRUE(banner.isVisible());
    EXPECT_EQ(banner.message(), catalogueWarning);
    // Settled at its place, 128 points from the top.
    EXPECT_EQ(banner.contentGeometry().top(), 128);

    QTest::mouseClick(&banner, Qt::LeftButton, {}, banner.dismissRect().center().toPoint());
    // Dismissing goes through the view state: the stage stops showing the banner, and it is hidden
    // once settled.
    EXPECT_TRUE(view->viewState().dismissedWarning());
    EXPECT_FALSE(stage().showsWarningBanner());
    settle();
    EXPECT_FALSE(banner.isVisible());

    // Another warning in the same screen's life stays hidden.
    catalogueWarning = QStringLiteral("Another reason.");
    // A new warning from a second start in the same screen's life does not bring the banner back.
    auto other = catalogueSong(QStringLiteral("Further Away"));
    QCoro::waitFor(engine->start(*other));
    EXPECT_EQ(engine->playbackWarning(), catalogueWarning);
    settle();
    EXPECT_FALSE(banner.isVisible());
}

TEST_F(PerformanceScreenTest, AWarningTheEngineClearsSlidesOut) {
    auto catalogue = catalogueSong(QStringLiteral("Far Away"));
    showScreen(*catalogue);
    waitUntilPerforming();
    PlaybackWarningBanner& banner = stage().warningBanner();
    ASSERT_TRUE(banner.isVisible());
    // A start of a playable song clears the warning.
    QCoro::waitFor(engine->start(*song));
    // Starting the playable song clears the engine's warning, and the stage stops asking for the
    // banner.
    EXPECT_FALSE(engine->playbackWarning().has_value());
    EXPECT_FALSE(stage().showsWarningBanner());
    clock.advance(0.1);
    // On its way up and out, fading, with the text it had.
    ASSERT_TRUE(waitFor([&] { return banner.contentGeometry().top() < 128; }));
    // Partway out, the banner is still visible above its resting top of 128, fading, with its old
    // message.
    EXPECT_TRUE(banner.isVisible());
    EXPECT_LT(banner.appearanceOpacity(), 1.0);
    EXPECT_EQ(banner.message(), catalogueWarning);
    settle();
    EXPECT_FALSE(banner.isVisible());
}

TEST_F(PerformanceScreenTest, AnImportedSongWhoseFileWasDeletedWarnsWithTheFileName) {
    // The file is written, imported and then deleted, so the screen opens a song whose file is
    // gone.
    const QString path = pictures.filePath(QStringLiteral("Garage Take.wav"));
    ASSERT_TRUE(writeTone(path, 2.0));
    auto recording = importedSong(path);
    ASSERT_TRUE(QFile::remove(path));

    showScreen(*recording);
    waitUntilPerforming();
    ASSERT_TRUE(stage().showsWarningBanner());
    PlaybackWarningBanner& banner = stage().warningBanner();
    EXPECT_TRUE(banner.isVisible());
    EXPECT_EQ(banner.message(),
              QStringLiteral(
                  "The song's file \u201CGarage Take.wav\u201D can't be found. It may have been moved or "
                  "deleted."));
}

TEST_F(PerformanceScreenTest, TheLiveScoreReadsOverThePaleMoon) {
    for (const QSize size : {QSize(1152, 720), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        // The same avatar, index 4 of Avatar::all(), at two window sizes.
        showScreen(*song, QStringLiteral("Mia"), Avatar::all()[4], size);
        waitUntilPerforming();
        LiveScore& score = stage().liveScore();
        ASSERT_TRUE(score.isVisible());
        const QPointF at = score.mapTo(&stage(), QPoint(0, 0));
        // What lies behind the number: the stage without the score, then the score's own plate.
        auto* hidden = new QGraphicsOpacityEffect(&score);
        hidden->setOpacity(0.0);
        score.setGraphicsEffect(hidden);
        QImage scene(stage().size(), QImage::Format_ARGB32_Premultiplied);
        // Filling with black first gives any transparent part of the render a defined background.
        scene.fill(Qt::black);
        stage().render(&scene);
        // Setting no effect removes the one added above.
        score.setGraphicsEffect(nullptr);
        // The plate is the capsule around the score's plateRect, moved into stage coordinates and
        // filled with plateColor.
        const QImage behind = testsupport::withPlate(scene, shapes::capsule(score.plateRect().translated(at)),
                                                     LiveScore::plateColor());
        // White text over that picture must reach a contrast ratio of at least 4.5 to 1 within the
        // score's content rect.
        EXPECT_GE(testsupport::contrastBehind(behind, score.contentRect().translated(at), Qt::white), 4.5);
    }
}
