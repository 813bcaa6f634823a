/*
 * Orders timed lyric lines by start time with a stable sort.
 */
#include "library/LyricLine.h"

#include <algorithm>

namespace vocalyte {

void sortByTime(LyricLines& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LyricLine& a, const LyricLine& b) { return a.time < b.time; });
}

} // namespace vocalyte
