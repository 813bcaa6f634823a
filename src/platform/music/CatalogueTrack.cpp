#include "platform/music/CatalogueTrack.h"

namespace vocalyte::music {

std::optional<QUrl> CatalogueTrack::artworkUrl(int width, int height) const {
    if (!artworkTemplate || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // The catalogue names the size in the last path segment ("…/100x100bb.jpg"); any size is served.
    QString address = *artworkTemplate;
    const qsizetype at = address.lastIndexOf(QLatin1String("100x100"));
    if (at >= 0) {
        address.replace(at, 7, QStringLiteral("%1x%2").arg(width).arg(height));
    }
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) {
        return std::nullopt;
    }
    return url;
}

} // namespace vocalyte::music
