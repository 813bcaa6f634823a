#pragma once

#include <QRectF>
#include <QSizeF>

namespace vocalyte::performance::stage {

/// The lyric font size for a stage `width` points wide: 3.7 % of the width, at least 34 and at most 76.
qreal lyricFontSize(qreal width);

/// Where the lyric column puts its two pieces in a stage of `area`: the lyric block (46 % of the
/// height, its rows at most `rowsWidth` wide and centred) and the control bar under it. Two flexible
/// gaps share the height left over, the upper one at least 12 % of the height, the lower one at least
/// 24 points; 28 points stay free under the bar.
struct LyricColumn {
    QRectF block;
    qreal rowsWidth = 0.0;
    QRectF controlBar;
};
LyricColumn lyricColumn(const QSizeF& area, qreal controlBarHeight);

/// The margins of the stage's corner layers, in points.
inline constexpr qreal topInset = 16.0;
inline constexpr qreal changeSongLeading = 24.0;
inline constexpr qreal headerSideInset = 220.0;
inline constexpr qreal cameraTrailing = 24.0;
inline constexpr qreal liveScoreLeading = 28.0;
inline constexpr qreal bottomInset = 34.0;
inline constexpr qreal endEarlyTrailing = 28.0;
inline constexpr qreal panelTrailing = 24.0;
inline constexpr qreal panelBottom = 120.0;
inline constexpr qreal bannerTop = 128.0;
inline constexpr qreal bannerSideInset = 40.0;

} // namespace vocalyte::performance::stage
