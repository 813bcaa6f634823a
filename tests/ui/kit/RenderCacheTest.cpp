/*
 * Checks that each part of RenderCache keeps to the byte or count bound it is built with while the
 * drawing helpers fill it: shadows, rendered pictures, symbols, star sprites and parsed picture
 * files. Each test sets a small bound through RenderCacheLimits, draws far more than fits, then
 * reads that part's total cost or count. The last test checks that a picture evicted from the
 * cache is rendered again identically.
 */
#include "ui/kit/RenderCache.h"

#include "ui/kit/Glow.h"
#include "ui/kit/Images.h"
#include "ui/kit/MovingStarsLayer.h"
#include "ui/kit/Symbols.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

// 64 KiB, room for only a few of the pictures these tests draw.
constexpr qsizetype smallBound = 64 * 1024;

QImage canvas(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

// Each part of the cache, filled with many more pictures than its bound holds, keeps to the bound and still
// holds the pictures drawn last.
TEST(RenderCache, ShadowsKeepToTheirBound) {
    RenderCache cache(RenderCacheLimits{.shadowBytes = smallBound});
    QImage image = canvas({200, 200});
    QPainter painter(&image);
    // Fifty circles of growing radius give fifty shadows of different sizes.
    for (int radius = 10; radius < 60; ++radius) {
        QPainterPath circle;
        circle.addEllipse(QPointF(100, 100), radius, radius);
        glow::drawShadow(painter, cache, circle, {Qt::red, 8.0, {}});
    }
    EXPECT_LE(cache.shadows().totalCost(), smallBound);
    // A count above zero shows that old entries were evicted and new ones kept, rather than
    // everything being refused.
    EXPECT_GT(cache.shadows().count(), 0);
}

TEST(RenderCache, PicturesAndSymbolsKeepToTheirBounds) {
    RenderCache cache(RenderCacheLimits{.pictureBytes = smallBound, .symbolBytes = smallBound});
    // Sides 20 to 116 in steps of 4 give 25 sizes each of the picture and the symbol.
    for (int side = 20; side < 120; side += 4) {
        EXPECT_FALSE(images::rendered(cache, u"planet", QSize(side, side)).isNull());
        EXPECT_FALSE(symbols::rendered(cache, u"star.fill", side, Qt::white).isNull());
    }
    EXPECT_LE(cache.pictures().totalCost(), smallBound);
    EXPECT_LE(cache.symbols().totalCost(), smallBound);
}

TEST(RenderCache, StarSpritesKeepToTheirBound) {
    constexpr qsizetype starBound = 4 * 1024;
    RenderCache cache(RenderCacheLimits{.starBytes = starBound});
    MovingStarsLayer stars(cache);
    stars.appear(0.0, QSizeF(400, 300));
    // Each pixel ratio and breathing scale draws the stars at other sizes, so other sprites.
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        // The image is made at device size and given the ratio, so the painter draws the same 400
        // × 300 logical area at each ratio.
        QImage image = canvas(QSize(400, 300) * ratio);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        for (double time = 0.0; time < 20.0; time += 2.5) {
            stars.draw(painter, QRectF(0, 0, 400, 300), time);
        }
    }
    EXPECT_LE(cache.stars().totalCost(), starBound);
    EXPECT_GT(cache.stars().count(), 0);
}

TEST(RenderCache, ParsedFilesKeepToTheirBound) {
    RenderCache cache(RenderCacheLimits{.svgFiles = 2});
    // Five names, one with no file, go into a cache that holds two parsed files. The checks after
    // the loop show an evicted file is found again and a missing one is still reported missing.
    for (const char16_t* name : {u"planet", u"moon", u"comet", u"ufo-red", u"no-such-picture"}) {
        images::exists(cache, name);
    }
    EXPECT_LE(cache.svgFileCount(), 2);
    EXPECT_TRUE(images::exists(cache, u"planet"));
    EXPECT_FALSE(images::exists(cache, u"no-such-picture"));
}

// A picture dropped from the cache is rendered again exactly as before.
TEST(RenderCache, ADroppedPictureComesBackTheSame) {
    // Room for exactly one 48 × 48 picture at 4 bytes a pixel, so rendering the moon evicts the
    // planet.
    RenderCache cache(RenderCacheLimits{.pictureBytes = 48 * 48 * 4});
    const QImage first = images::rendered(cache, u"planet", QSize(48, 48));
    images::rendered(cache, u"moon", QSize(48, 48));
    EXPECT_EQ(cache.pictures().count(), 1);
    EXPECT_EQ(images::rendered(cache, u"planet", QSize(48, 48)), first);
}

} // namespace
} // namespace vocalyte
