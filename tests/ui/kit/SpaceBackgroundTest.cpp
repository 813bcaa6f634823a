/*
 * Tests for the space backdrop: which layers each set of options builds, where the saucers sit,
 * and how the layers' animations run over time. A ManualAnimationClock sets time exactly, and
 * nextFrame() returns the region that changed since the last frame. Several tests check that
 * repainting only those regions, or leaving out layers hidden behind opaque pictures, gives nearly
 * the same picture as drawing everything. Others pin the comet's wait and flight, the float and
 * turn of planet and saucers, the stars' turns and scales, and the console's dials, bars and
 * lights at chosen times.
 */
#include "support/ImageDifference.h"
#include "ui/kit/BackdropLayers.h"
#include "ui/kit/CometLayer.h"
#include "ui/kit/FloatingPlanetLayer.h"
#include "ui/kit/FloatingUfoLayer.h"
#include "ui/kit/MovingStarsLayer.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/kit/SpaceBoardLayer.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <gtest/gtest.h>

namespace vocalyte {
namespace {

using Options = SpaceBackgroundView::Options;

// The layers of a backdrop by what they show, back to front.
QStringList describe(const SpaceBackgroundView& view) {
    // The dynamic_cast checks run in order; a layer matching none of them adds no name, so the
    // list lists known pieces only.
    QStringList names;
    for (const auto& layer : view.layers()) {
        const SurfaceLayer* piece = layer.get();
        if (dynamic_cast<const BackdropGradientLayer*>(piece)) {
            names << QStringLiteral("gradient");
        } else if (dynamic_cast<const MovingStarsLayer*>(piece)) {
            names << QStringLiteral("stars");
        } else if (dynamic_cast<const CometLayer*>(piece)) {
            names << QStringLiteral("comet");
        } else if (dynamic_cast<const FloatingPlanetLayer*>(piece)) {
            names << QStringLiteral("planet");
        } else if (const auto* picture = dynamic_cast<const PictureLayer*>(piece)) {
            names << picture->name();
        } else if (const auto* ufo = dynamic_cast<const FloatingUfoLayer*>(piece)) {
            names << ufo->name();
        } else if (dynamic_cast<const SpaceBoardLayer*>(piece)) {
            names << QStringLiteral("console");
        }
    }
    return names;
}

TEST(SpaceBackgroundView, OptionsChooseThePieces) {
    const QStringList base{"gradient", "stars", "comet"};
    // The cases show the three options at work: the first adds the planet, the second the moon,
    // the third the space deck and console, and the UFO style picks the saucer pair or none.
    const struct {
        const char* screen;
        Options options;
        QStringList extra;
    } cases[] = {
        {"home",
         {true, false, true, UFOStyle::purpleRed},
         {"planet", "ufo-purple", "ufo-red", "space-deck", "console"}},
        {"setup", {false, true, false, UFOStyle::greenYellow}, {"moon", "ufo-green", "ufo-yellow"}},
        {"picker", {false, false, false, UFOStyle::purpleRed}, {"ufo-purple", "ufo-red"}},
        {"singing", {true, true, false, UFOStyle::purpleRed}, {"planet", "moon", "ufo-purple", "ufo-red"}},
        {"preparing", {false, false, false, UFOStyle::none}, {}},
    };
    ManualAnimationClock clock;
    RenderCache cache;
    for (const auto& screen : cases) {
        SCOPED_TRACE(screen.screen);
        SpaceBackgroundView view(screen.options, clock, cache);
        // Every screen starts with gradient, stars and comet, back to front, before its extra
        // pieces.
        EXPECT_EQ(describe(view), base + screen.extra);
    }
}

TEST(SpaceBackgroundView, SaucersSitInTheirCornersWithTheirTurns) {
    ManualAnimationClock clock;
    RenderCache cache;
    SpaceBackgroundView view(Options{false, false, false, UFOStyle::greenYellow}, clock, cache);
    std::vector<const FloatingUfoLayer*> saucers;
    for (const auto& layer : view.layers()) {
        if (const auto* ufo = dynamic_cast<const FloatingUfoLayer*>(layer.get())) {
            saucers.push_back(ufo);
        }
    }
    ASSERT_EQ(saucers.size(), 2u);
    const QRectF area(0, 0, 1280, 800);
    // In a 1280×800 area the first saucer's 220 square sits in the bottom-left corner (800 − 220 =
    // 580); its offset and turn are kept apart from the frame.
    EXPECT_EQ(saucers[0]->placement().frameIn(area), QRectF(0, 580, 220, 220));
    EXPECT_EQ(saucers[0]->placement().rotation, 15.0);
    EXPECT_EQ(saucers[0]->placement().offset, QPointF(100, -60));
    // The second saucer's 160 square sits in the bottom-right: 1280 − 160 = 1120 and 800 − 160 =
    // 640, turned the other way.
    EXPECT_EQ(saucers[1]->placement().frameIn(area), QRectF(1120, 640, 160, 160));
    EXPECT_EQ(saucers[1]->placement().rotation, -15.0);
}

// Draws the view's contents straight through drawContents instead of render.
QImage frame(SpaceBackgroundView& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    view.drawContents(painter);
    return image;
}

// Whether anything but the dark backdrop shows in `region`: a bright or strongly coloured pixel.
bool showsSomething(const QImage& image, const QRect& region) {
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.valueF() > 0.5f && pixel.hsvSaturationF() > 0.3f) {
                return true;
            }
        }
    }
    return false;
}

TEST(SpaceBackgroundView, SaucerPairIsDrawnUnlessNone) {
    ManualAnimationClock clock;
    RenderCache cache;
    SpaceBackgroundView picker(Options{false, false, false, UFOStyle::purpleRed}, clock, cache);
    SpaceBackgroundView preparing(Options{false, false, false, UFOStyle::none}, clock, cache);
    picker.resize(1280, 800);
    preparing.resize(1280, 800);
    // The red saucer's square: bottom-right corner moved by (−60, −120).
    const QRect redSaucer(1280 - 220 - 60, 800 - 220 - 120, 220, 220);
    // The square spans x 1000–1219 and y 460–679; the picker's purple and red saucers draw there,
    // while the preparing screen with no saucers leaves it dark.
    EXPECT_TRUE(showsSomething(frame(picker), redSaucer));
    EXPECT_FALSE(showsSomething(frame(preparing), redSaucer));
}

TEST(SpaceBackgroundView, HidingStopsTheCometAndShowingAgainStartsANewWait) {
    ManualAnimationClock clock;
    RenderCache cache;
    SpaceBackgroundView view(Options{}, clock, cache);
    view.resize(640, 400);
    view.show();
    // Drawing a frame while shown starts the comet's timer; hiding removes it.
    frame(view);
    EXPECT_TRUE(view.comet().hasTimer());
    clock.advance(10.0);
    view.hide();
    EXPECT_FALSE(view.comet().hasTimer());
    view.show();
    frame(view);
    clock.advance(13.0);
    // If the old wait went on, the 10 s before hiding would count; 13 s after the new show is
    // still before the 14 s wait, and 14.5 s falls inside a flight, so the wait starts again at
    // the show.
    view.comet().advance(clock.now());
    EXPECT_FALSE(view.comet().isAnimating());
    clock.advance(1.5);
    view.comet().advance(clock.now());
    EXPECT_TRUE(view.comet().isAnimating());
}

// Renders only `region`, with the offset set to its top-left so its pixels land where they were;
// everything outside keeps the earlier picture.
QImage paintedRegion(SpaceBackgroundView& view, QImage image, const QRegion& region) {
    view.render(&image, region.boundingRect().topLeft(), region);
    return image;
}

TEST(SpaceBackgroundView, RepaintingOnlyWhatChangedLeavesTheSamePictureAsRepaintingEverything) {
    ManualAnimationClock clock;
    RenderCache cache;
    SpaceBackgroundView view(Options{true, false, true, UFOStyle::purpleRed}, clock, cache);
    view.resize(640, 400);
    QImage partial(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&partial);
    // Just before the first comet, then frames while it flies: quick ones, and slow ones in which every
    // piece moves far.
    clock.set(13.9);
    QRegion everChanged;
    // Thirty steps of 1/60 s and eight of 0.25 s from 13.9: the last frame falls at 16.15 s,
    // during the flight that starts at 14 s.
    std::vector<double> steps(30, 1.0 / 60.0);
    steps.insert(steps.end(), 8, 0.25);
    for (double step : steps) {
        const QRegion changed = view.nextFrame();
        // Each frame repaints only what nextFrame() reported; anything a moving piece left
        // unreported would remain as a trail in `partial`.
        partial = paintedRegion(view, partial, changed);
        everChanged += changed;
        clock.advance(step);
    }
    EXPECT_TRUE(view.comet().isAnimating());
    QImage whole(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&whole);
    // Turned pictures resampled strip by strip may round a channel differently at their edges; anything
    // left behind by a moving piece would differ by far more.
    EXPECT_LE(testsupport::largestChannelDifference(partial, whole), 12);
    EXPECT_FALSE(everChanged.isEmpty());
}

TEST(SpaceBackgroundView, LayersHiddenBehindOpaquePicturesAreLeftOut) {
    ManualAnimationClock clock(5.0);
    RenderCache cache;
    SpaceBackgroundView view(Options{true, false, true, UFOStyle::purpleRed}, clock, cache);
    view.resize(1280, 800);
    // A repaint leaves out what the deck and the console hide, and still draws what every layer draws.
    QImage everyLayer(view.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&everyLayer);
    // drawContents paints every layer; render skips what opaque pictures cover, and the two may
    // differ by at most 2 per channel.
    view.drawContents(painter);
    painter.end();
    QImage repainted(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&repainted);
    EXPECT_LE(testsupport::largestChannelDifference(repainted, everyLayer), 2);
    // The stars turn on behind the deck's lower part, where nothing else moves, and nothing there repaints.
    const QRect behindTheDeck(1024, 704, 256, 96);
    QRegion changed;
    for (int step = 0; step < 40; ++step) {
        clock.advance(0.05);
        changed += view.nextFrame();
    }
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_FALSE(changed.intersects(behindTheDeck));
}

// Draws `layer` alone as it shows now.
QImage layerPicture(const SurfaceLayer& layer, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    layer.draw(painter, QRectF(QPointF(0, 0), size), layer.shownTime());
    return image;
}

// How many pixels `layer` changes by moving on to `later` that lie outside the places it reports.
int unreportedChanges(SurfaceLayer& layer, QSize size, double later) {
    const QImage before = layerPicture(layer, size);
    layer.advance(later);
    RepaintTiles dirty(size);
    layer.moveOn(later, QRectF(QPointF(0, 0), size), 1.0, dirty);
    const QImage after = layerPicture(layer, size);
    const QRegion reported = dirty.region();
    int unreported = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y) && !reported.contains(QPoint(x, y))) {
                ++unreported;
            }
        }
    }
    return unreported;
}

TEST(SurfaceLayers, EveryChangedPixelLiesWhereTheLayerSaysItChanged) {
    RenderCache cache;
    const QSize size(640, 400);
    auto planet = std::make_unique<FloatingPlanetLayer>(cache);
    // Planet and saucer are placed at the bottom left, the console centred at the bottom, so each
    // layer draws inside the 640×400 area.
    planet->setPlacement({Qt::AlignLeft | Qt::AlignBottom, QSizeF(220, 220), QPointF(40, -100), 0.0});
    auto ufo = std::make_unique<FloatingUfoLayer>(QStringLiteral("ufo-green"), 220, cache);
    ufo->setPlacement({Qt::AlignLeft | Qt::AlignBottom, {}, QPointF(100, -60), 15.0});
    auto console = std::make_unique<SpaceBoardLayer>(cache);
    console->setPlacement({Qt::AlignHCenter | Qt::AlignBottom, SpaceBoardLayer::frameSize, {}, 0.0});
    std::vector<std::pair<const char*, std::unique_ptr<SurfaceLayer>>> layers;
    layers.emplace_back("stars", std::make_unique<MovingStarsLayer>(cache));
    layers.emplace_back("comet", std::make_unique<CometLayer>(cache));
    layers.emplace_back("planet", std::move(planet));
    layers.emplace_back("saucer", std::move(ufo));
    layers.emplace_back("console", std::move(console));
    for (auto& [name, layer] : layers) {
        SCOPED_TRACE(name);
        layer->appear(0.0, QSizeF(size));
        layer->showAt(0.0);
        // Quick frames and slow ones, through the comet's first flight.
        double now = 13.5;
        // The steps add up to about 3.62 s, taking time from 13.5 s to about 17.12 s, across the
        // start of the comet's flight at 14 s.
        for (double step : {1.0 / 60.0, 1.0 / 60.0, 0.3, 0.05, 1.0 / 60.0, 0.7, 0.5, 1.0 / 60.0, 2.0}) {
            now += step;
            EXPECT_EQ(unreportedChanges(*layer, size, now), 0) << now;
        }
    }
}

TEST(SpaceBackgroundView, FramesRepaintNothingWhileTheClockStandsStill) {
    ManualAnimationClock clock(5.0);
    RenderCache cache;
    SpaceBackgroundView view(Options{true, true, true, UFOStyle::greenYellow}, clock, cache);
    view.resize(640, 400);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    // With the clock fixed at 5 s, a frame right after rendering reports nothing; one brisk
    // interval later, converted from milliseconds to seconds, some but not all of the view
    // changes.
    EXPECT_TRUE(view.nextFrame().isEmpty());
    clock.advance(FrameTicker::briskInterval / 1000.0);
    const QRegion changed = view.nextFrame();
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_NE(changed, QRegion(view.rect()));
    // A second frame at the same time reports nothing again.
    EXPECT_TRUE(view.nextFrame().isEmpty());
}

TEST(SpaceBackgroundView, TheConsolePresentsFortyPicturesASecond) {
    ManualAnimationClock clock(5.0);
    RenderCache cache;
    SpaceBackgroundView view(Options{true, false, true, UFOStyle::purpleRed}, clock, cache);
    view.resize(640, 400);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    view.nextFrame();
    // A second of frames at 60 Hz: the console's needles and bars move in every one of them, but it
    // shows a new picture only once per step of its grid.
    int repainted = 0;
    for (int frame = 0; frame < 60; ++frame) {
        clock.advance(1.0 / 60.0);
        // Counts only frames whose region is not empty.
        repainted += view.nextFrame().isEmpty() ? 0 : 1;
    }
    // At most one repaint per brisk interval during the second, and no fewer than 30.
    EXPECT_LE(repainted, 1000 / FrameTicker::briskInterval);
    EXPECT_GE(repainted, 30);
}

TEST(SpaceBackgroundView, StopsTakingFramesWhenHidden) {
    QWidget window;
    window.resize(320, 200);
    // A real clock, so the view keeps asking for frames while the window is shown.
    const SteadyAnimationClock clock;
    RenderCache cache;
    auto* view = new SpaceBackgroundView(Options{}, clock, cache, &window);
    view->resize(window.size());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(view->isAnimating());
    EXPECT_TRUE(FrameTicker::of(view).isTicking());
    window.hide();
    // Hiding the window stops both the view's animation and its frame ticker.
    EXPECT_FALSE(view->isAnimating());
    EXPECT_FALSE(FrameTicker::of(view).isTicking());
}

TEST(CometLayer, InvisibleForTheFirstFourteenSecondsThenFliesForThreeAndAHalf) {
    RenderCache cache;
    CometLayer comet(cache);
    comet.appear(100.0, QSizeF(1000, 600));
    // The flight starts 100 points right of the 1000-wide area and 50 above it.
    const QPointF start(1100, -50);
    for (double t : {100.0, 105.0, 113.99}) {
        comet.advance(t);
        EXPECT_FALSE(comet.isAnimating()) << t;
    }
    EXPECT_EQ(comet.position(113.99), start);
    comet.advance(114.0);
    EXPECT_TRUE(comet.isAnimating());
    EXPECT_EQ(comet.position(114.0), start);
    comet.advance(115.75);
    // At 115.75 s, half of the 3.5 s flight from 114 s, the comet is midway between the start and
    // the end (−100, 300), i.e. at (500, 125).
    EXPECT_EQ(comet.position(115.75), QPointF((1100.0 - 100.0) / 2.0, (-50.0 + 300.0) / 2.0));
    comet.advance(117.49);
    EXPECT_TRUE(comet.isAnimating());
    comet.advance(117.5);
    EXPECT_FALSE(comet.isAnimating());
    // Once the flight ends it returns to the start, and the next flight begins at 128 s, 14 s
    // after the previous one started.
    EXPECT_EQ(comet.position(117.5), start);
    comet.advance(127.99);
    EXPECT_FALSE(comet.isAnimating());
    comet.advance(128.0);
    EXPECT_TRUE(comet.isAnimating());
}

TEST(CometLayer, KeepsThePathOfTheSizeItAppearedWith) {
    RenderCache cache;
    CometLayer comet(cache);
    comet.appear(0.0, QSizeF(800, 400));
    comet.advance(14.0 + 3.49);
    // Drawn into a larger area, the flight still ends at mid-height of the old one.
    EXPECT_NEAR(comet.position(14.0 + 3.5).y(), 200.0, 1e-9);
    // The end point (−100, 200) comes from the 800×400 size given to appear, not from the area
    // drawn into later.
    EXPECT_NEAR(comet.position(14.0 + 3.5).x(), -100.0, 1e-9);
}

TEST(CometLayer, LateFramesCatchUpInOrder) {
    RenderCache cache;
    CometLayer comet(cache);
    comet.appear(0.0, QSizeF(800, 400));
    // One frame long after several ticks: the flight of the tick at 42 s is under way.
    comet.advance(43.0);
    EXPECT_TRUE(comet.isAnimating());
    // The ticks at 14, 28 and 42 s are caught up in order; at 43 s the flight from 42 s is one of
    // its 3.5 s along from x = 900 towards x = −100.
    EXPECT_NEAR(comet.position(43.0).x(), 900.0 + (-100.0 - 900.0) / 3.5, 1e-9);
}

TEST(CometLayer, ResetAlreadyDueStillRunsAfterDisappearing) {
    RenderCache cache;
    CometLayer comet(cache);
    comet.appear(0.0, QSizeF(800, 400));
    comet.advance(15.0);
    ASSERT_TRUE(comet.isAnimating());
    comet.disappear();
    // The flight started at 14 s still ends at 17.5 s after disappear(), so by 20 s the comet is
    // at rest.
    comet.advance(20.0);
    EXPECT_FALSE(comet.isAnimating());
    comet.advance(60.0);
    EXPECT_FALSE(comet.isAnimating());
}

TEST(CometLayer, IsDrawnOnlyDuringAFlight) {
    RenderCache cache;
    CometLayer comet(cache);
    comet.appear(0.0, QSizeF(400, 400));
    auto draw = [&](double t) {
        comet.advance(t);
        QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        comet.draw(painter, QRectF(0, 0, 400, 400), t);
        painter.end();
        return image;
    };
    const QImage before = draw(13.0);
    QImage black(400, 400, QImage::Format_ARGB32_Premultiplied);
    black.fill(Qt::black);
    EXPECT_EQ(before, black);
    // At 13 s nothing is drawn over black; halfway through the flight from 14 s something is.
    EXPECT_NE(draw(14.0 + 1.75), black);
}

TEST(BackdropPieces, MoveWithTheirTimings) {
    RenderCache cache;
    FloatingPlanetLayer planet(cache);
    planet.appear(0.0, {});
    // The planet floats 12 points up by 5.5 s and is back at rest by 11 s, and has made half a
    // turn by 22.5 s.
    EXPECT_NEAR(planet.floatOffset(5.5), -12.0, 1e-9);
    EXPECT_NEAR(planet.floatOffset(11.0), 0.0, 1e-9);
    EXPECT_NEAR(planet.rotation(22.5), 180.0, 1e-9);

    FloatingUfoLayer ufo(QStringLiteral("ufo-red"), 220, cache);
    ufo.appear(0.0, {});
    // The saucer floats down 18 points by 4.8 s; its tilt reaches 6 degrees at 6.5 s and returns
    // to 0 at 13 s.
    EXPECT_NEAR(ufo.floatOffset(4.8), 18.0, 1e-9);
    EXPECT_NEAR(ufo.rotation(6.5), 6.0, 1e-9);
    EXPECT_NEAR(ufo.rotation(13.0), 0.0, 1e-9);

    MovingStarsLayer stars(cache);
    stars.appear(0.0, {});
    // Each star transform is checked at fixed times against its exact value.
    EXPECT_EQ(stars.scale2(0.0), 1.1);
    EXPECT_NEAR(stars.rotate1(30.0), 90.0, 1e-9);
    EXPECT_NEAR(stars.rotate2(90.0), -180.0, 1e-9);
    EXPECT_NEAR(stars.scale1(25.0), 1.15, 1e-9);
    EXPECT_NEAR(stars.scale2(35.0), 0.95, 1e-9);
    EXPECT_FALSE(stars.stars().empty());
}

// Mean grey level of the planet's disc on the side facing (`towardsLight` > 0) or facing away from
// the light, which comes from the upper left; the disc's inner part only, away from the rim and haze.
double sideBrightness(const QImage& image, QPointF centre, qreal radius, bool towardsLight) {
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPointF d = QPointF(x + 0.5, y + 0.5) - centre;
            // Projects the offset from the centre onto the direction towards the upper left; pixel
            // centres sit at +0.5, so a pixel at offset (−30, −30) gives 60 / √2 ≈ 42.4.
            const qreal along = -(d.x() + d.y()) / std::sqrt(2.0);
            // Keeps only pixels inside 0.85 of the radius and at least 0.35 of the radius towards,
            // or away from, the light.
            if (std::hypot(d.x(), d.y()) > 0.85 * radius || (towardsLight ? along : -along) < 0.35 * radius) {
                continue;
            }
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    }
    // Averages qGray over the kept pixels, or gives 0 when none were kept.
    return count > 0 ? sum / count : 0.0;
}

TEST(FloatingPlanetLayer, TheSideFacingTheLightStaysBrighterWhileThePlanetTurns) {
    RenderCache cache;
    FloatingPlanetLayer planet(cache);
    planet.appear(0.0, {});
    const QRectF area(0, 0, 300, 300);
    // The disc is 170 of the picture's 440 points across half its width, fitted to 220.
    const qreal radius = 170.0 / 440.0 * 220.0;
    for (const qreal ratio : {1.0, 2.0}) {
        // A quarter, half and three quarters of a turn: a light turning with the bands would face
        // away by the half turn.
        for (const double time : {0.0, 11.25, 22.5, 33.75}) {
            SCOPED_TRACE(::testing::Message()
                         << "ratio " << ratio << ", " << planet.rotation(time) << " degrees");
            // At ratio 2 the image has twice the pixels for the same 300-point area, so the centre
            // and the radius are scaled by the ratio as well.
            QImage image((area.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::black);
            {
                QPainter painter(&image);
                planet.draw(painter, area, time);
            }
            // The disc's centre moves with the float, so the offset at this time is added before
            // scaling.
            const QPointF centre = (area.center() + QPointF(0, planet.floatOffset(time))) * ratio;
            const double lit = sideBrightness(image, centre, radius * ratio, true);
            const double shaded = sideBrightness(image, centre, radius * ratio, false);
            // The lit side must be both more than 1.6 times as bright and more than 35 grey levels
            // brighter.
            EXPECT_GT(lit, 1.6 * shaded) << "lit " << lit << ", shaded " << shaded;
            EXPECT_GT(lit - shaded, 35.0) << "lit " << lit << ", shaded " << shaded;
        }
    }
}

TEST(BackdropPieces, ConsoleDialsAndLightsKeepTheirRhythm) {
    RenderCache cache;
    SpaceBoardLayer board(cache);
    board.appear(0.0, {});
    // The second dial swings from −70 to 70 degrees over 2.5 s and is back by 5 s.
    EXPECT_EQ(board.dialRotation2(0.0), -70.0);
    EXPECT_NEAR(board.dialRotation2(2.5), 70.0, 1e-9);
    EXPECT_NEAR(board.dialRotation2(5.0), -70.0, 1e-9);
    EXPECT_NEAR(board.dialRotation1(1.0), 90.0, 1e-9);
    ASSERT_EQ(board.bars().size(), 7u);
    // Seven bars and eight lights; the third bar reaches 28 points at 0.35 s.
    EXPECT_EQ(board.bars()[0].height(0.0), 6.0);
    EXPECT_NEAR(board.bars()[2].height(0.35), 28.0, 1e-9);
    ASSERT_EQ(board.lights().size(), 8u);
    const SpaceBoardLEDButton& red = board.lights()[4];
    const SpaceBoardLEDButton& pink = board.lights()[3];
    EXPECT_GT(red.glow(0.1), 0.0);
    EXPECT_NEAR(red.glow(0.8), 1.0, 1e-9);
    EXPECT_EQ(pink.glow(0.7), 0.0);
    // The red light (index 4) glows from the start and peaks at 0.8 s; the pink one (index 3) is
    // dark at 0.7 s and peaks 0.75 s after red's peak.
    EXPECT_NEAR(pink.glow(0.75 + 0.8), 1.0, 1e-9);
}

} // namespace
} // namespace vocalyte
