// The LRC parser over any text, unbounded and bounded.
#include "fuzz/LyricLineChecks.h"
#include "library/LyricsService.h"

using namespace vocalyte;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::utf8Text(data, size);
    const LyricLines lines = LyricsService::parseLRC(text);
    fuzz::requireTimedLines(lines);

    // Limits of 8 lines and 64 bytes of line text. The loop below totals the unbounded parse's
    // text as UTF-8 in the same way.
    constexpr LyricsService::LyricsBounds bounds{8, 64};
    std::size_t textBytes = 0;
    for (const LyricLine& line : lines) {
        textBytes += static_cast<std::size_t>(line.text.toUtf8().size());
    }
    const std::optional<LyricLines> bounded = LyricsService::parseLRC(text, bounds);
    // The bounded parse may refuse only input that breaks a limit, and when it accepts, its lines
    // must equal the unbounded ones.
    fuzz::require(bounded.has_value() == (lines.size() <= bounds.lines && textBytes <= bounds.textBytes),
                  "the bounds refuse only larger lyrics");
    fuzz::require(!bounded || *bounded == lines, "a bounded parse that fits gives the same lines");
    return 0;
}
