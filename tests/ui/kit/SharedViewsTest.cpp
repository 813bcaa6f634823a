/*
 * Tests for small shared views: the selecting chip's text, genre tile artwork, the song
 * placeholder's colours, the avatar image and the avatar bubble's selection ring. The render
 * helper paints a widget onto black, and near compares its pixels with expected colours channel by
 * channel. The bubble's spring is stepped with a ManualAnimationClock, so its progress is checked
 * at exact times.
 */
#include "game/Avatar.h"
#include "library/Song.h"
#include "ui/kit/AvatarBubble.h"
#include "ui/kit/AvatarImage.h"
#include "ui/kit/GenreTileArtwork.h"
#include "ui/kit/Palette.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/SelectingChip.h"
#include "ui/kit/SongArtworkView.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace vocalyte {
namespace {

// Passing only DrawChildren leaves out the window background, so transparent parts of the widget
// show the black fill; an empty QRegion makes render paint the whole widget.
QImage render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Compares red, green and blue only, ignoring alpha; each channel may differ by at most tolerance.
bool near(const QColor& actual, const QColor& expected, int tolerance = 6) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

TEST(SelectingChip, ReadsBulletSubjectSelecting) {
    RenderCache cache;
    EXPECT_EQ(SelectingChip(QStringLiteral("P2"), cache).text(), QStringLiteral("\u2022 P2 SELECTING"));
}

TEST(GenreTileArtwork, LooksForTheLowerCaseAssetName) {
    EXPECT_EQ(GenreTileArtwork::assetName(DisplayGenre::hipHop), QStringLiteral("hiphop"));
    EXPECT_EQ(GenreTileArtwork::assetName(DisplayGenre::classical), QStringLiteral("classical"));
    EXPECT_EQ(genreDisplayName(DisplayGenre::hipHop).toUpper(), QStringLiteral("HIP HOP"));
}

TEST(GenreTileArtwork, LabelSizeHasAFloorOfTwelve) {
    EXPECT_DOUBLE_EQ(GenreTileArtwork::labelSize(80), 12.0);
    // The two sizes fall on either side of the floor: 80 is raised to 12, while 170 gives 20.4,
    // above it.
    EXPECT_NEAR(GenreTileArtwork::labelSize(170), 20.4, 1e-9);
}

TEST(GenreTileArtwork, WithoutAPictureShowsTheGradient) {
    RenderCache cache;
    GenreTileArtwork tile(DisplayGenre::hipHop, 150, 16, cache);
    const QImage image = render(tile);
    const auto [top, bottom] = GenreTileArtwork::gradientColors(DisplayGenre::hipHop);
    // Samples sit 12 points in from the top-left and bottom-right of the 150-point tile, inside
    // the rounded corners, and may differ from the gradient ends by 12 per channel.
    EXPECT_TRUE(near(image.pixelColor(12, 12), top, 12));
    EXPECT_TRUE(near(image.pixelColor(138, 138), bottom, 12));
    // The continuous corner leaves the very corner empty.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
}

TEST(GenreTileArtwork, TheSevenGenresGetClearlyDifferentHues) {
    std::vector<std::pair<DisplayGenre, qreal>> hues;
    for (const DisplayGenre genre : allDisplayGenres) {
        const qreal hue = GenreTileArtwork::hueOf(displayGenreText(genre));
        // The tile paints the hue it is given.
        EXPECT_NEAR(GenreTileArtwork::gradientColors(genre).first.hsvHueF(), hue, 0.005)
            << genreDisplayName(genre).toStdString();
        hues.emplace_back(genre, hue);
    }
    for (size_t i = 0; i < hues.size(); ++i) {
        for (size_t j = i + 1; j < hues.size(); ++j) {
            const qreal apart = std::abs(hues[i].second - hues[j].second);
            // Hues lie on a circle, so the gap is taken the short way round: hues 0.05 and 0.95
            // are 0.9 apart, min(0.9, 0.1) = 0.1, which is 36 degrees and would fail the 40-degree
            // check.
            const qreal degrees = 360.0 * std::min(apart, 1.0 - apart);
            EXPECT_GE(degrees, 40.0) << genreDisplayName(hues[i].first).toStdString() << " and "
                                     << genreDisplayName(hues[j].first).toStdString();
        }
    }
}

TEST(SongArtworkView, SameTitleGivesTheSameHue) {
    // The hue depends only on the title, so the same title gives the same hue on every call,
    // within [0, 1).
    EXPECT_EQ(SongArtworkView::placeholderHue(QStringLiteral("Moon River")),
              SongArtworkView::placeholderHue(QStringLiteral("Moon River")));
    const qreal hue = SongArtworkView::placeholderHue(QStringLiteral("Moon River"));
    EXPECT_GE(hue, 0.0);
    EXPECT_LT(hue, 1.0);
    const auto [top, bottom] = SongArtworkView::placeholderColors(QStringLiteral("Moon River"));
    // Both placeholder colours share that hue; saturation and value are pinned separately for the
    // top and the bottom of the gradient.
    EXPECT_NEAR(top.hsvSaturationF(), 0.5, 0.01);
    EXPECT_NEAR(top.valueF(), 0.72, 0.01);
    EXPECT_NEAR(bottom.hsvSaturationF(), 0.62, 0.01);
    EXPECT_NEAR(bottom.valueF(), 0.43, 0.01);
}

TEST(AvatarImage, WithoutAvatarShowsThePlaceholderAtItsOpacity) {
    RenderCache cache;
    // No avatar, a 100-point side and opacity 0.4.
    AvatarImage image(std::nullopt, 100, 0.4, cache);
    const QImage drawn = render(image);
    // The placeholder's figure is white; at 0.4 over black it reads as 40 % grey.
    EXPECT_TRUE(near(drawn.pixelColor(50, 39), QColor(102, 102, 102), 8));
}

TEST(AvatarImage, LongTextShrinksButNotBelowHalf) {
    const qreal side = 40.0;
    // A short emoji gets 0.82 of the side; forty characters hit the lower limit, 0.41, which is
    // half of that.
    EXPECT_DOUBLE_EQ(AvatarImage::emojiSize(Avatar::all()[0].emoji, side), side * 0.82);
    EXPECT_DOUBLE_EQ(AvatarImage::emojiSize(QString(40, u'W'), side), side * 0.41);
}

TEST(AvatarBubble, UnselectedRingIsInPlaceWithZeroWidthAndSelectingSpringsItIn) {
    ManualAnimationClock clock;
    RenderCache cache;
    // Built unselected, so selection() starts at zero and the ring draws with no width.
    AvatarBubble bubble(Avatar::all()[0], 140, false, clock, cache);
    EXPECT_EQ(bubble.selection(), 0.0);
    const QRectF frame = bubble.frame();
    // The ring's middle: 4 points outside the frame, 1.5 inside that edge.
    const QPoint ringPoint(static_cast<int>(frame.center().x()), static_cast<int>(frame.top() - 4 + 1.5));
    // With zero width the ring point shows no accent blue, even within a tolerance of 30.
    EXPECT_FALSE(near(render(bubble).pixelColor(ringPoint), Color::accentBlue(), 30));

    bubble.setSelected(true);
    // The manual clock drives the spring: after 0.02 s selection lies strictly between 0 and 1,
    // and two more seconds settle it within 1e-4 of 1.
    clock.advance(0.02);
    EXPECT_GT(bubble.selection(), 0.0);
    EXPECT_LT(bubble.selection(), 1.0);
    clock.advance(2.0);
    EXPECT_NEAR(bubble.selection(), 1.0, 1e-4);
    EXPECT_TRUE(near(render(bubble).pixelColor(ringPoint), Color::accentBlue(), 30));
}

} // namespace
} // namespace vocalyte
