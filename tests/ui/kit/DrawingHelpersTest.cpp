/*
 * Checks the kit's drawing helpers by rasterising their output or sampling their values. Rounded
 * shapes are filled into transparent images and probed pixel by pixel, and the glow blur and
 * cached shadow are measured by alpha. The easing curves, repeating animations and springs are
 * sampled at chosen times. Each test builds its own image, cache or animation, so no state passes
 * between tests.
 */
#include "ui/kit/Animations.h"
#include "ui/kit/Glow.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/Shapes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

// Renders a path as antialiased white on a transparent premultiplied image, so a pixel's alpha
// tells how much of it the path covers: 255 inside, 0 outside, and in between on an edge.
QImage filled(const QPainterPath& path, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::white);
    return image;
}

TEST(Shapes, ContinuousCornersReachFurtherAlongTheEdgesThanCircularOnes) {
    const QRectF rect(0, 0, 200, 100);
    const QPainterPath continuous = shapes::continuousRoundedRect(rect, 20);
    QPainterPath circular;
    circular.addRoundedRect(rect, 20, 20);
    // Both shapes are drawn at the rectangle's own size, so pixel (x, y) maps straight to point
    // (x, y) of the path.
    const QImage smooth = filled(continuous, QSize(200, 100));
    const QImage round = filled(circular, QSize(200, 100));
    // Along the top edge 22 points in, a circular corner has ended but the continuous one still curves.
    EXPECT_EQ(round.pixelColor(22, 0).alpha(), 255);
    EXPECT_LT(smooth.pixelColor(22, 0).alpha(), 255);
    // The very corner is outside both; the middle of every edge inside both.
    EXPECT_EQ(smooth.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(smooth.pixelColor(100, 0).alpha(), 255);
    EXPECT_EQ(smooth.pixelColor(0, 50).alpha(), 255);
    // The corners may change how the edge bends but must not push the outline past the rectangle
    // it was built from.
    EXPECT_EQ(continuous.boundingRect(), rect);
}

TEST(Shapes, LargeRadiusIsLimitedByTheShorterSide) {
    // A radius of 500 on a 100 × 40 rectangle must still give an outline that exactly fills the
    // rectangle's bounds and keeps its centre inside.
    const QPainterPath path = shapes::continuousRoundedRect(QRectF(0, 0, 100, 40), 500);
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 100, 40));
    EXPECT_TRUE(path.contains(QPointF(50, 20)));
}

TEST(Shapes, CapsuleHasHalfCircleEnds) {
    // The ends of a 100 × 40 capsule have radius 20. (20, 20) is an end's centre, and (3, 3) is
    // about 24 from it, so it lies outside. (2, 20) is 18 from it, just inside the left end.
    const QPainterPath path = shapes::capsule(QRectF(0, 0, 100, 40));
    EXPECT_TRUE(path.contains(QPointF(20, 20)));
    EXPECT_FALSE(path.contains(QPointF(3, 3)));
    EXPECT_TRUE(path.contains(QPointF(2, 20)));
}

TEST(Glow, BlurSpreadsWithoutLosingCoverage) {
    QImage image(61, 61, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // An 11 × 11 square covering rows and columns 25 to 35, leaving 25 clear pixels on each
        // side for the blur to spread into.
        painter.fillRect(QRect(25, 25, 11, 11), Qt::white);
    }
    // Sums alpha over every pixel. A blur that only moves coverage around keeps this total, within
    // the 5 % allowed below for rounding.
    auto total = [](const QImage& picture) {
        qint64 sum = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                sum += picture.pixelColor(x, y).alpha();
            }
        }
        return sum;
    };
    const qint64 before = total(image);
    glow::blur(image, 8.0);
    EXPECT_NEAR(static_cast<double>(total(image)), static_cast<double>(before), before * 0.05);
    // (30, 40) is 5 pixels below the square's last row, so alpha there shows spreading. The centre
    // falling below 255 shows the square itself was softened.
    EXPECT_GT(image.pixelColor(30, 40).alpha(), 0);
    EXPECT_LT(image.pixelColor(30, 30).alpha(), 255);
}

TEST(Glow, ShadowIsRenderedOnceThenReused) {
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainterPath shape;
    shape.addEllipse(QPointF(50, 50), 17.25, 17.25);
    RenderCache cache;
    QPainter painter(&image);
    // The second call differs only in its last field, a point. The cache must still hold one
    // entry, so that field does not change which shadow is looked up.
    glow::drawShadow(painter, cache, shape, {QColor(255, 0, 0), 8.0, {}});
    EXPECT_EQ(cache.shadows().count(), 1);
    glow::drawShadow(painter, cache, shape, {QColor(255, 0, 0), 8.0, QPointF(0, 4)});
    EXPECT_EQ(cache.shadows().count(), 1);
    painter.end();
    // The glow shows around the shape in its colour.
    const QColor outside = image.pixelColor(50, 50 + 20);
    EXPECT_GT(outside.alpha(), 0);
    EXPECT_EQ(outside.green(), 0);
}

TEST(Animations, EaseCurvesRunFromZeroToOne) {
    for (Curve curve : {Curve::linear, Curve::easeIn, Curve::easeOut, Curve::easeInOut}) {
        // Every curve must start at 0 and end at 1, so an animation lands exactly on its end
        // values whichever curve it uses.
        EXPECT_NEAR(ease(curve, 0.0), 0.0, 1e-9);
        EXPECT_NEAR(ease(curve, 1.0), 1.0, 1e-9);
    }
    // easeInOut meets linear at the midpoint but starts slower, so at 0.2 it is still below 0.2.
    EXPECT_NEAR(ease(Curve::easeInOut, 0.5), 0.5, 1e-6);
    EXPECT_LT(ease(Curve::easeInOut, 0.2), 0.2);
}

TEST(Animations, LinearForeverJumpsBackAndRepeats) {
    // Runs from 0 to 360 over 120 with linear easing, no reversal and no delay. Before start() it
    // holds its start value.
    RepeatingAnimation turn(0.0, 360.0, {120.0, Curve::linear, false, 0.0});
    EXPECT_EQ(turn.value(5.0), 0.0);
    turn.start(10.0);
    // Started at 10, at 40 a quarter of 120 has passed, giving 90. At 190 the first cycle ended at
    // 130 and jumped back to 0, so 60 into the second gives 180.
    EXPECT_NEAR(turn.value(40.0), 90.0, 1e-9);
    EXPECT_NEAR(turn.value(10.0 + 120.0 + 60.0), 180.0, 1e-9);
}

TEST(Animations, ReversingRunsThereAndBack) {
    RepeatingAnimation sweep(-70.0, 70.0, {2.5, Curve::easeInOut, true, 0.0});
    sweep.start(0.0);
    // Each leg lasts 2.5: at 2.5 it reaches 70. At 3.75 it is halfway back, where easeInOut gives
    // 0.5, so 0. At 5.0 it is back at -70.
    EXPECT_NEAR(sweep.value(0.0), -70.0, 1e-9);
    EXPECT_NEAR(sweep.value(2.5), 70.0, 1e-6);
    EXPECT_NEAR(sweep.value(3.75), 0.0, 1e-6);
    EXPECT_NEAR(sweep.value(5.0), -70.0, 1e-6);
}

TEST(Animations, DelayedRepeatWaitsBeforeEveryLeg) {
    RepeatingAnimation blink(0.0, 1.0, {0.8, Curve::easeInOut, true, 0.35});
    blink.start(0.0);
    // Each leg waits 0.35, then runs 0.8. At 0.3 it is still waiting at 0. The first leg ends at
    // 1.15 with the value 1. The second leg holds 1 until 1.5 and then fades to 0 at 2.3.
    EXPECT_EQ(blink.value(0.3), 0.0);
    EXPECT_NEAR(blink.value(1.15), 1.0, 1e-9);
    // The second leg holds the lit value through its own delay, then fades back.
    EXPECT_NEAR(blink.value(1.15 + 0.3), 1.0, 1e-9);
    EXPECT_NEAR(blink.value(2.3), 0.0, 1e-9);
}

TEST(Animations, SpringSettlesOnItsTargetAndOvershootsWhenUnderdamped) {
    SpringValue spring(0.35, 0.6, 0.0);
    spring.setTarget(1.0, 0.0);
    double peak = 0.0;
    // Sampled every 5 ms through the first second to catch the highest point the spring reaches on
    // its way to the target.
    for (double t = 0.0; t < 1.0; t += 0.005) {
        peak = std::max(peak, spring.value(t));
    }
    EXPECT_GT(peak, 1.0);
    EXPECT_FALSE(spring.isSettled(0.1));
    EXPECT_TRUE(spring.isSettled(3.0));
    EXPECT_NEAR(spring.value(3.0), 1.0, 1e-4);
}

TEST(Animations, RetargetedSpringContinuesFromWhereItWas) {
    SpringValue spring(0.3, 1.0, 0.0);
    spring.setTarget(1.0, 0.0);
    // Position and velocity are read at the moment of retargeting. setTarget at that same time
    // must leave both unchanged, so the motion has no jump.
    const double position = spring.value(0.1);
    const double velocity = spring.velocity(0.1);
    spring.setTarget(0.0, 0.1);
    EXPECT_NEAR(spring.value(0.1), position, 1e-12);
    EXPECT_NEAR(spring.velocity(0.1), velocity, 1e-9);
    EXPECT_NEAR(spring.value(5.0), 0.0, 1e-4);
}

} // namespace
} // namespace vocalyte
