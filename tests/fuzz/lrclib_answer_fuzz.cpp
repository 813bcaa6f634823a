// An LRCLIB search answer: decoding, the choice of a hit, and the parse of its lyrics.
#include "fuzz/LyricLineChecks.h"
#include "library/LyricsService.h"

using namespace vocalyte;
using LyricsService::LrclibHit;

namespace {

// A hit can be chosen only if it is not instrumental and has synced lyrics that are not empty.
bool usable(const LrclibHit& hit) {
    return !hit.instrumental && hit.syncedLyrics && !hit.syncedLyrics->isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto hits = LrclibHit::decodeAnswer(fuzz::bytes(data, size));
    if (!hits) {
        return 0;
    }
    // The choice is run once without a duration and once with 180 s, so both ways of choosing are
    // covered.
    for (const std::optional<double> duration : {std::optional<double>(), std::optional(180.0)}) {
        const auto chosen = LyricsService::chooseLrclibHit(*hits, duration);
        const bool anyUsable = std::any_of(hits->begin(), hits->end(), usable);
        fuzz::require(chosen.has_value() == anyUsable, "a hit is chosen exactly when one is usable");
        if (chosen) {
            // The index is checked to be in range before it is used, then the chosen lyrics must
            // parse into timed lines.
            fuzz::require(*chosen < hits->size() && usable((*hits)[*chosen]), "the chosen hit is usable");
            fuzz::requireTimedLines(LyricsService::parseLRC(*(*hits)[*chosen].syncedLyrics));
        }
    }
    return 0;
}
