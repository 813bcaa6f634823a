/*
 * Checks that pieces drawn at pixel ratios 1.5 and 2 carry real extra detail. Each test builds one
 * widget, sizes it to its size hint and hands expectCrisp a callback that draws the widget's
 * contents. expectCrisp draws it twice: once at the test's ratio, and once at ratio 1 smoothly
 * stretched to the same pixel size. The first drawing's detail must beat the second's by more than
 * 15 percent. Pieces that draw through a dimming or fading layer are included, so that layer has
 * to be made at the full ratio too.
 */
#include "FlowScreenTesting.h"
#include "game/Avatar.h"
#include "ui/kit/Fonts.h"
#include "ui/screens/avatars/AvatarTile.h"
#include "ui/screens/avatars/PlayerSlotCard.h"
#include "ui/screens/parts/TextLine.h"
#include "ui/screens/turnorder/NumberBadge.h"
#include "ui/screens/turnorder/SlotReelView.h"

#include <QPainter>

#include <functional>

namespace vocalyte {
namespace {

// Each piece drawn at a higher pixel ratio must carry the finer detail of that ratio, not a picture made
// at ratio 1 and stretched: its detail beats the ratio-1 drawing scaled up by a clear margin.
struct PixelRatioTest : testing::FlowScreenTest, ::testing::WithParamInterface<qreal> {
    // The image is allocated in device pixels, but the painter works in points, so the callback
    // draws the same layout at any ratio.
    static QImage drawn(QSize size, qreal ratio, const std::function<void(QPainter&)>& paint) {
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        QPainter painter(&image);
        paint(painter);
        return image;
    }

    void expectCrisp(QSize size, const std::function<void(QPainter&)>& paint) {
        const qreal ratio = GetParam();
        const QImage sharp = drawn(size, ratio, paint);
        // Both images end up the same pixel size, so their detail sums compare directly. A 100×40
        // widget at ratio 2 gives two 200×80 images.
        const QImage stretched = testing::scaledUp(drawn(size, 1.0, paint), sharp.size());
        // Smooth stretching adds no new brightness steps, so the margin requires detail beyond
        // what stretching alone yields.
        EXPECT_GT(testing::detail(sharp), 1.15 * testing::detail(stretched));
    }
};

TEST_P(PixelRatioTest, GlowingTitle) {
    TextLine title(QStringLiteral("MIC ROULETTE"), TextLine::title(fonts::face(u"Orbitron-Black", 40)),
                   cache);
    title.resize(title.sizeHint());
    expectCrisp(title.size(), [&](QPainter& painter) { title.drawContents(painter); });
}

TEST_P(PixelRatioTest, TakenAvatarTileDrawnThroughItsDimmingLayer) {
    AvatarTile tile(
        Avatar::all()[4], [] {}, cache);
    // A holder is set so the tile is drawn in its taken state, as the test's name has it.
    tile.setHolder(1, false);
    tile.resize(tile.sizeHint());
    expectCrisp(tile.size(), [&](QPainter& painter) { tile.drawContents(painter); });
}

TEST_P(PixelRatioTest, ActiveSlotCardWithItsGlow) {
    Player player;
    player.name = QStringLiteral("Robin");
    player.avatar = Avatar::all()[1];
    PlayerSlotCard card(
        1, player, [] {}, [](const QString&) {}, cache);
    card.setActive(true);
    card.resize(card.sizeHint());
    expectCrisp(card.size(), [&](QPainter& painter) { card.drawContents(painter); });
}

TEST_P(PixelRatioTest, ReelDrawnThroughItsFadingLayer) {
    Player player;
    player.avatar = Avatar::all()[6];
    SlotReelView reel(
        0, {player}, [] { return 0; }, 1.5, [] {}, clock, cache);
    reel.resize(128, 150);
    // The reel gets a fixed 128×150 size instead of a size hint.
    expectCrisp(reel.size(), [&](QPainter& painter) { reel.drawContents(painter); });
}

TEST_P(PixelRatioTest, PlaceBadge) {
    NumberBadge badge(3, cache);
    badge.resize(badge.sizeHint());
    expectCrisp(badge.size(), [&](QPainter& painter) { badge.drawContents(painter); });
}

// Each test runs once at ratio 1.5 and once at ratio 2.
INSTANTIATE_TEST_SUITE_P(OneAndAHalfAndTwo, PixelRatioTest, ::testing::Values(1.5, 2.0));

} // namespace
} // namespace vocalyte
