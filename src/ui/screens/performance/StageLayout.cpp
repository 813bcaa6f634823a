/*
 * Computes the lyric font size and the rectangles of the lyric block and the control bar from the
 * stage size, with no state kept between calls.
 */
#include "ui/screens/performance/StageLayout.h"

#include <algorithm>
#include <utility>

namespace vocalyte::performance::stage {

namespace {

constexpr qreal blockShare = 0.46;
constexpr qreal upperGapShare = 0.12;
constexpr qreal lowerGapMinimum = 24.0;
constexpr qreal blockSidePadding = 40.0;
constexpr qreal barSidePadding = 24.0;
constexpr qreal barBottomPadding = 28.0;

// Shares `free` between two flexible gaps: evenly, unless that leaves one below its minimum, which then
// takes its minimum and leaves the rest to the other.
std::pair<qreal, qreal> shareGaps(qreal free, qreal firstMinimum, qreal secondMinimum) {
    const qreal half = free / 2.0;
    if (half < firstMinimum) {
        // E.g. free 100 with minimums 60 and 24: the half, 50, is under 60, so the gaps are 60 and
        // 40.
        return {firstMinimum, std::max(secondMinimum, free - firstMinimum)};
    }
    if (half < secondMinimum) {
        return {std::max(firstMinimum, free - secondMinimum), secondMinimum};
    }
    return {half, half};
}

} // namespace

qreal lyricFontSize(qreal width) {
    return std::min(std::max(0.037 * width, 34.0), 76.0);
}

LyricColumn lyricColumn(const QSizeF& area, qreal controlBarHeight) {
    const qreal width = area.width();
    const qreal height = area.height();
    const qreal blockHeight = blockShare * height;
    // On a short stage free can be negative; shareGaps then gives both gaps their minimums,
    // pushing the bar past the area's bottom.
    const qreal free = height - blockHeight - controlBarHeight - barBottomPadding;
    const auto [upper, lower] = shareGaps(free, upperGapShare * height, lowerGapMinimum);

    LyricColumn column;
    // For a 1000-wide stage: min(820, 1200, 920) = 820; a stage narrower than 80 gets 0, not a
    // negative width.
    column.rowsWidth = std::max(0.0, std::min({0.82 * width, 1200.0, width - 2 * blockSidePadding}));
    column.block = QRectF(blockSidePadding, upper, std::max(0.0, width - 2 * blockSidePadding), blockHeight);
    const qreal barWidth = std::max(0.0, std::min({0.62 * width, 980.0, width - 2 * barSidePadding}));
    // The bar is centred horizontally and sits below the block and the lower gap.
    column.controlBar =
        QRectF((width - barWidth) / 2.0, upper + blockHeight + lower, barWidth, controlBarHeight);
    return column;
}

} // namespace vocalyte::performance::stage
