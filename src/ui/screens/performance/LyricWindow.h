#pragma once

#include "library/LyricLine.h"

#include <QString>

#include <optional>
#include <vector>

namespace vocalyte::performance {

/// One visible row of the lyric block: a line and where it stands.
struct LyricRow {
    /// The line's index in the lyrics; a row keeps it as its identity while it moves up the window.
    qint64 offset = 0;
    LyricLine line;
    bool isCurrent = false;

    friend bool operator==(const LyricRow&, const LyricRow&) = default;
};

/// The lines from two before the current one to two after it, in order. Before the first line starts
/// (`current` none) that is the first two lines, none of them current.
std::vector<LyricRow> lyricWindow(const LyricLines& lyrics, std::optional<qint64> current);

/// `text` in Latin letters without diacritics; `text` itself when a transform gives nothing.
QString romanizedText(const QString& text);

} // namespace vocalyte::performance
