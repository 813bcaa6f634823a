// The second lyrics service's answer: decoding and the parse of its lyrics.
#include "fuzz/LyricLineChecks.h"
#include "library/LyricsService.h"

using namespace vocalyte;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto envelope = LyricsService::LyricaEnvelope::decode(fuzz::bytes(data, size));
    if (envelope && envelope->data && envelope->data->lyrics) {
        fuzz::requireTimedLines(LyricsService::parseLRC(*envelope->data->lyrics));
    }
    return 0;
}
