#pragma once

#include "fuzz/FuzzInput.h"
#include "library/LyricLine.h"

#include <algorithm>
#include <cmath>

namespace vocalyte::fuzz {

/// What every parse must give: times that are finite and not negative, in ascending order.
inline void requireTimedLines(const LyricLines& lines) {
    for (const LyricLine& line : lines) {
        require(std::isfinite(line.time) && line.time >= 0.0, "every time is finite and not negative");
    }
    require(std::is_sorted(lines.begin(), lines.end(),
                           [](const LyricLine& a, const LyricLine& b) { return a.time < b.time; }),
            "lines are sorted by time");
}

} // namespace vocalyte::fuzz
