#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>

#include <vector>

namespace vocalyte {

/// Where an animated surface must be repainted, kept as whole tiles of a grid: many small changes (stars
/// that moved a pixel) make a few simple rectangles, one for each run of neighbouring tiles in a row,
/// which the painter handles far more cheaply than hundreds of tiny ones.
class RepaintTiles {
public:
    static constexpr int tileSize = 16;

    explicit RepaintTiles(QSize area);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }

    /// Which layer of a stack a tile shows: for each tile, row by row, the index of the frontmost layer
    /// that paints all of it opaque, or -1 where none does.
    using Cover = std::vector<int>;
    /// The layer of a stack at `cover` whose changes are added next: tiles that a layer in front of it
    /// covers are left out.
    void addBehind(const Cover& cover, int layer);

    /// Marks every tile that `rect` touches, within the area, but those a layer in front hides.
    void add(const QRect& rect);
    bool isEmpty() const { return m_marked == 0; }
    /// The marked tiles as rectangles, top to bottom, each row left to right.
    std::vector<QRect> rects() const;
    QRegion region() const;

private:
    QSize m_area;
    int m_columns;
    int m_rows;
    std::vector<char> m_tiles;
    int m_marked = 0;
    const Cover* m_cover = nullptr;
    int m_layer = 0;
};

} // namespace vocalyte
