#pragma once

#include <QString>

#include <vector>

namespace vocalyte {

/// One timed lyric line: `time` in seconds from the start of the track.
struct LyricLine {
    double time = 0.0;
    QString text;

    friend bool operator==(const LyricLine&, const LyricLine&) = default;
};

using LyricLines = std::vector<LyricLine>;

/// Sorts by time, keeping lines with equal times in their given order.
void sortByTime(LyricLines& lines);

} // namespace vocalyte
