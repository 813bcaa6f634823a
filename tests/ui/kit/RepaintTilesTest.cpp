/*
 * Checks RepaintTiles, which turns damage rectangles into whole tiles of tileSize inside a fixed
 * area. Marked tiles that neighbour each other in a row merge into one rectangle, and tiles are
 * cut at the area's edge. region() covers exactly the marked tiles. Tiles covered by a layer in
 * front of the one being repainted are left out.
 */
#include "ui/kit/RepaintTiles.h"

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

constexpr int tile = RepaintTiles::tileSize;

TEST(RepaintTiles, NeighbouringTilesOfARowMakeOneRectangle) {
    RepaintTiles tiles(QSize(10 * tile, 5 * tile));
    EXPECT_TRUE(tiles.isEmpty());
    // The first two rectangles touch tiles (0, 0) and (1, 0), which join into one rectangle two
    // tiles wide. The third marks tile (4, 2) alone.
    tiles.add(QRect(5, 5, 3, 3));
    tiles.add(QRect(tile + 8, 10, 2, 2));
    tiles.add(QRect(4 * tile + 6, 2 * tile + 6, 4, 4));
    const std::vector<QRect> expected{QRect(0, 0, 2 * tile, tile), QRect(4 * tile, 2 * tile, tile, tile)};
    EXPECT_EQ(tiles.rects(), expected);
    EXPECT_EQ(tiles.region().boundingRect(), QRect(0, 0, 5 * tile, 3 * tile));
}

TEST(RepaintTiles, KeepsWithinTheArea) {
    RepaintTiles tiles(QSize(3 * tile + 4, tile + 2));
    // Entirely outside the area, so nothing is marked.
    tiles.add(QRect(-20, -20, 10, 10));
    EXPECT_TRUE(tiles.isEmpty());
    tiles.add(QRect(3 * tile - 6, tile - 6, 40, 40));
    // The second rectangle runs past the right and bottom edges. The last column is only 4 wide
    // and the second row only 2 high, so both rectangles are cut there.
    const std::vector<QRect> expected{QRect(2 * tile, 0, tile + 4, tile), QRect(2 * tile, tile, tile + 4, 2)};
    EXPECT_EQ(tiles.rects(), expected);
}

TEST(RepaintTiles, RegionCoversExactlyTheTiles) {
    RepaintTiles tiles(QSize(4 * tile, 4 * tile));
    tiles.add(QRect(0, 0, 1, 1));
    tiles.add(QRect(3 * tile + 4, 3 * tile + 4, 1, 1));
    tiles.add(QRect(tile + 1, tile + 1, tile + 8, 1));
    const QRegion region = tiles.region();
    // The first tile's last pixel is in and the next tile on row 0 is not. The third rectangle
    // marks tiles (1, 1) and (2, 1), whose last pixel is (3 tile − 1, 2 tile − 1).
    EXPECT_TRUE(region.contains(QPoint(tile - 1, tile - 1)));
    EXPECT_FALSE(region.contains(QPoint(tile + 1, 0)));
    EXPECT_TRUE(region.contains(QPoint(3 * tile - 1, 2 * tile - 1)));
    EXPECT_TRUE(region.contains(QPoint(4 * tile - 1, 4 * tile - 1)));
    EXPECT_FALSE(region.contains(QPoint(0, 2 * tile)));
}

TEST(RepaintTiles, LeavesOutTilesThatALayerInFrontCovers) {
    // Two columns of two rows: layer 2 covers the top-left tile, layer 0 the top-right one.
    RepaintTiles tiles(QSize(2 * tile, 2 * tile));
    const RepaintTiles::Cover cover{2, 0, -1, -1};
    const QRect everywhere(0, 0, 2 * tile, 2 * tile);
    // addBehind sets the covers before the add that they filter. When layer 1 is repainted, only a
    // tile whose cover number is above 1 is left out: the top-left one. Cover 0 lies behind and -1
    // has no cover.
    tiles.addBehind(cover, 1);
    tiles.add(everywhere);
    EXPECT_FALSE(tiles.region().contains(QPoint(tile / 2, tile / 2)));
    EXPECT_TRUE(tiles.region().contains(QPoint(tile + tile / 2, tile / 2)));
    EXPECT_TRUE(tiles.region().contains(QPoint(tile / 2, tile + tile / 2)));
    // For layer 2 the top-left tile's cover is the repainted layer itself, not one in front of it,
    // so every tile is marked.
    tiles.addBehind(cover, 2);
    tiles.add(everywhere);
    EXPECT_TRUE((QRegion(everywhere) - tiles.region()).isEmpty());
}

} // namespace
} // namespace vocalyte
