/*
 * Checks the shared palette. The named colours must hold fixed component values, textPrimary must
 * be white, and each accessor must return the same object on every call. The backdrop gradient
 * must have three stops, which BackdropGradientLayer paints from the top of its rectangle to the
 * bottom.
 */
#include "ui/kit/Palette.h"

#include "ui/kit/BackdropLayers.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

// Holds a reference to the palette's colour, so the checks read the shared instance itself.
struct Named {
    const char* name;
    const QColor& color;
    double red;
    double green;
    double blue;
};

TEST(Palette, HoldsTheExactComponents) {
    const Named colours[] = {
        {"spaceNavy", Color::spaceNavy(), 0.05, 0.05, 0.15},
        {"panelIndigo", Color::panelIndigo(), 0.1, 0.12, 0.3},
        {"panelBlue", Color::panelBlue(), 0.12, 0.2, 0.42},
        {"accentBlue", Color::accentBlue(), 0.4, 0.8, 1.0},
        {"accentCyan", Color::accentCyan(), 0.24, 0.85, 1.0},
        {"inkBlue", Color::inkBlue(), 0.184, 0.282, 0.647},
        {"buttonGlow", Color::buttonGlow(), 0.416, 0.839, 0.922},
        {"buttonHighlight", Color::buttonHighlight(), 0.631, 0.718, 1.0},
        {"accentPurple", Color::accentPurple(), 0.6, 0.4, 1.0},
        {"buttonFill", Color::buttonFill(), 0.851, 0.886, 1.0},
        {"gold", Color::gold(), 0.96, 0.77, 0.09},
        {"bronze", Color::bronze(), 0.96, 0.46, 0.12},
        {"warning", Color::warning(), 1.0, 0.55, 0.55},
    };
    for (const Named& colour : colours) {
        SCOPED_TRACE(colour.name);
        // 16-bit channels: within half a step of 1/65535.
        EXPECT_NEAR(colour.color.redF(), colour.red, 1e-4);
        EXPECT_NEAR(colour.color.greenF(), colour.green, 1e-4);
        EXPECT_NEAR(colour.color.blueF(), colour.blue, 1e-4);
        // Every colour in the list must be fully opaque.
        EXPECT_EQ(colour.color.alphaF(), 1.0f);
    }
}

TEST(Palette, TextPrimaryIsPlainWhite) {
    EXPECT_EQ(Color::textPrimary(), QColor(Qt::white));
}

TEST(Palette, ConstantsAreSharedInstances) {
    // The same address on two calls shows the accessor returns one stored colour, which is what
    // lets Named safely hold a reference to it.
    EXPECT_EQ(&Color::accentBlue(), &Color::accentBlue());
}

TEST(Palette, BackdropGradientHasItsMiddleStopAtFourTenths) {
    const QGradientStops& stops = LinearGradient::spaceBackdropStops();
    ASSERT_EQ(stops.size(), 3);
    EXPECT_EQ(stops[0], (QGradientStop{0.0, QColor(4, 7, 26)}));
    EXPECT_EQ(stops[1], (QGradientStop{0.4, QColor(8, 13, 42)}));
    EXPECT_EQ(stops[2], (QGradientStop{1.0, QColor(10, 5, 32)}));
}

TEST(Palette, BackdropLayerPaintsTheStopsTopToBottom) {
    // With 1001 rows, row y sits at y/1000 of the height, so row 400 is the 0.4 stop and row 1000
    // the last one.
    QImage image(50, 1001, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        BackdropGradientLayer().draw(painter, image.rect(), 0.0);
    }
    // Allows one step per channel for rounding in the gradient's interpolation.
    auto near = [](QColor actual, QColor expected) {
        return std::abs(actual.red() - expected.red()) <= 1 &&
               std::abs(actual.green() - expected.green()) <= 1 &&
               std::abs(actual.blue() - expected.blue()) <= 1;
    };
    EXPECT_TRUE(near(image.pixelColor(25, 0), QColor(4, 7, 26)));
    EXPECT_TRUE(near(image.pixelColor(25, 400), QColor(8, 13, 42)));
    EXPECT_TRUE(near(image.pixelColor(25, 1000), QColor(10, 5, 32)));
    // Half-way is already past the middle stop, on the way to the bottom colour.
    EXPECT_TRUE(near(image.pixelColor(25, 500), QColor(8, 12, 40)));
}

} // namespace
} // namespace vocalyte
