// The LRC parser over any text, unbounded and bounded.
#include "fuzz/LyricLineChecks.h"
#include "library/LyricsService.h"

using namespace vocalyte;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::utf8Text(data, size);
    const LyricLines lines = LyricsService::parseLRC(text);
    fuzz::requireTimedLines(lines);

    constexpr std::size_t bound = 8;
    const std::optional<LyricLines> bounded = LyricsService::parseLRC(text, bound);
    fuzz::require(bounded.has_value() == (lines.size() <= bound), "the bound refuses only longer texts");
    fuzz::require(!bounded || *bounded == lines, "a bounded parse that fits gives the same lines");
    return 0;
}
