#include "ui/kit/RepaintTiles.h"

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

TEST(RepaintTiles, NeighbouringTilesOfARowMakeOneRectangle) {
    RepaintTiles tiles(QSize(200, 100));
    EXPECT_TRUE(tiles.isEmpty());
    tiles.add(QRect(5, 5, 3, 3));
    tiles.add(QRect(40, 10, 2, 2));
    tiles.add(QRect(150, 70, 4, 4));
    const std::vector<QRect> expected{QRect(0, 0, 64, 32), QRect(128, 64, 32, 32)};
    EXPECT_EQ(tiles.rects(), expected);
    EXPECT_EQ(tiles.region().boundingRect(), QRect(0, 0, 160, 96));
}

TEST(RepaintTiles, KeepsWithinTheArea) {
    RepaintTiles tiles(QSize(100, 50));
    tiles.add(QRect(-20, -20, 10, 10));
    EXPECT_TRUE(tiles.isEmpty());
    tiles.add(QRect(90, 40, 40, 40));
    const std::vector<QRect> expected{QRect(64, 32, 36, 18)};
    EXPECT_EQ(tiles.rects(), expected);
}

TEST(RepaintTiles, RegionCoversExactlyTheTiles) {
    RepaintTiles tiles(QSize(128, 128));
    tiles.add(QRect(0, 0, 1, 1));
    tiles.add(QRect(100, 100, 1, 1));
    tiles.add(QRect(33, 33, 40, 1));
    const QRegion region = tiles.region();
    EXPECT_TRUE(region.contains(QPoint(31, 31)));
    EXPECT_FALSE(region.contains(QPoint(33, 0)));
    EXPECT_TRUE(region.contains(QPoint(95, 63)));
    EXPECT_TRUE(region.contains(QPoint(127, 127)));
    EXPECT_FALSE(region.contains(QPoint(0, 64)));
}

TEST(RepaintTiles, LeavesOutTilesThatALayerInFrontCovers) {
    // Two columns of two rows: layer 2 covers the top-left tile, layer 0 the top-right one.
    RepaintTiles tiles(QSize(64, 64));
    const RepaintTiles::Cover cover{2, 0, -1, -1};
    const QRect everywhere(0, 0, 64, 64);
    tiles.addBehind(cover, 1);
    tiles.add(everywhere);
    EXPECT_FALSE(tiles.region().contains(QPoint(10, 10)));
    EXPECT_TRUE(tiles.region().contains(QPoint(40, 10)));
    EXPECT_TRUE(tiles.region().contains(QPoint(10, 40)));
    tiles.addBehind(cover, 2);
    tiles.add(everywhere);
    EXPECT_TRUE((QRegion(everywhere) - tiles.region()).isEmpty());
}

} // namespace
} // namespace vocalyte
