/*
 * Collects the parts of an area that need repainting as a grid of square tiles. `add` marks every
 * tile a rectangle touches, skipping tiles that the cover set by `addBehind` places above the
 * current layer. `rects` turns each row's marked tiles into runs, and `region` builds a QRegion
 * from them.
 */
#include "ui/kit/RepaintTiles.h"

#include <algorithm>

namespace vocalyte {

RepaintTiles::RepaintTiles(QSize area)
    : m_area(area)
    , m_columns((std::max(0, area.width()) + tileSize - 1) / tileSize)
    , m_rows((std::max(0, area.height()) + tileSize - 1) / tileSize)
    , m_tiles(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows), 0) {}

void RepaintTiles::addBehind(const Cover& cover, int layer) {
    // Only a pointer to the cover is kept, so the cover must outlive later calls to add.
    m_cover = &cover;
    m_layer = layer;
}

void RepaintTiles::add(const QRect& rect) {
    const QRect inside = rect.intersected(QRect(QPoint(0, 0), m_area));
    if (inside.isEmpty()) {
        return;
    }
    for (int row = inside.top() / tileSize; row <= inside.bottom() / tileSize; ++row) {
        for (int column = inside.left() / tileSize; column <= inside.right() / tileSize; ++column) {
            const auto index = static_cast<size_t>(row * m_columns + column);
            if (m_cover != nullptr && (*m_cover)[index] > m_layer) {
                continue;
            }
            char& tile = m_tiles[index];
            // A tile that is already marked is not counted again.
            if (tile == 0) {
                tile = 1;
                ++m_marked;
            }
        }
    }
}

std::vector<QRect> RepaintTiles::rects() const {
    std::vector<QRect> runs;
    const QRect bounds(QPoint(0, 0), m_area);
    for (int row = 0; row < m_rows; ++row) {
        int column = 0;
        while (column < m_columns) {
            if (m_tiles[static_cast<size_t>(row * m_columns + column)] == 0) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < m_columns && m_tiles[static_cast<size_t>(row * m_columns + column)] != 0) {
                ++column;
            }
            // The run is clipped so that one ending in the last, partial column or row stops at
            // the area's edge.
            runs.push_back(QRect(first * tileSize, row * tileSize, (column - first) * tileSize, tileSize)
                               .intersected(bounds));
        }
    }
    return runs;
}

QRegion RepaintTiles::region() const {
    const std::vector<QRect> runs = rects();
    QRegion region;
    // The runs are sorted, of one height per row, and never touch sideways: the form the region keeps.
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

} // namespace vocalyte
