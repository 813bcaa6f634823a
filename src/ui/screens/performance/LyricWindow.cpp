/*
 * Picks the lyric lines shown around the current one, and turns non-Latin text into plain Latin
 * letters.
 */
#include "ui/screens/performance/LyricWindow.h"

#include "platform/text/Transliteration.h"

#include <algorithm>

namespace vocalyte::performance {

namespace {
constexpr qint64 reach = 2;
}

// Gives up to two lines on each side of the current one. For example, current 5 of 10 gives rows 3
// to 7 with 5 flagged; current 0 gives 0 to 2. With no current line the centre is −1, so rows 0
// and 1 come back with none flagged. Empty lyrics give no rows.
std::vector<LyricRow> lyricWindow(const LyricLines& lyrics, std::optional<qint64> current) {
    const qint64 centre = current.value_or(-1);
    const auto count = static_cast<qint64>(lyrics.size());
    std::vector<LyricRow> rows;
    for (qint64 i = std::max<qint64>(0, centre - reach); i <= std::min(count - 1, centre + reach); ++i) {
        rows.push_back({i, lyrics[static_cast<std::size_t>(i)], i == centre});
    }
    return rows;
}

QString romanizedText(const QString& text) {
    // The original text is returned whenever transliteration or diacritic stripping yields
    // nothing.
    const std::optional<QString> latin = text::toLatin(text);
    if (!latin) {
        return text;
    }
    return text::strippingDiacritics(*latin).value_or(text);
}

} // namespace vocalyte::performance
