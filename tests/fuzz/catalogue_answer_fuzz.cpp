// A music catalogue answer: the songs read from it and the addresses derived from them.
#include "fuzz/FuzzInput.h"
#include "platform/music/Catalogue.h"

#include <cmath>

using namespace vocalyte;

namespace {

// The scheme is lower-cased first, so HTTP or Https pass. An invalid address fails whatever its
// scheme.
bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // No value means the whole answer was refused, which leaves nothing to check.
    const auto songs = music::Catalogue::songsInAnswer(fuzz::bytes(data, size));
    if (!songs) {
        return 0;
    }
    for (const music::CatalogueTrack& track : *songs) {
        bool digits = false;
        const qint64 id = track.id.toLongLong(&digits);
        // The identifier must parse fully as a whole number above 0.
        fuzz::require(digits && id > 0, "a song's identifier is a positive whole number");
        fuzz::require(!track.duration || (std::isfinite(*track.duration) && *track.duration >= 0),
                      "a duration is finite and not negative");
        fuzz::require(!track.previewUrl || isWebAddress(*track.previewUrl), "a preview is on the web");
        // Artwork is asked for at 300 by 300. A track without artwork gives nothing to check.
        if (const auto artwork = track.artworkUrl(300, 300)) {
            fuzz::require(artwork->isValid() && !artwork->isRelative(), "an artwork address is absolute");
        }
    }
    return 0;
}
