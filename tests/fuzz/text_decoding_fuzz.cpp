// The text decoding chain of lyrics files, then the parser on what it gives.
#include "fuzz/LyricLineChecks.h"
#include "library/LyricsService.h"
#include "platform/files/TextDecoding.h"

using namespace vocalyte;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<QString> text = files::decodeText(fuzz::bytes(data, size));
    if (!text) {
        return 0;
    }
    fuzz::require(!text->contains(QChar(u'\0')), "decoded text holds no U+0000");
    fuzz::requireTimedLines(LyricsService::parseLRC(*text));
    return 0;
}
