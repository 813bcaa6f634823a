#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace vocalyte::music {

/// One song of the music catalogue, as the catalogue describes it.
struct CatalogueTrack {
    /// The catalogue identifier, as text.
    QString id{};
    QString title{};
    QString artistName{};
    QStringList genreNames{};
    /// The catalogue's 100 by 100 pixel artwork address, from which other sizes are derived.
    std::optional<QString> artworkTemplate{};
    /// Length in seconds, when the catalogue gives one.
    std::optional<double> duration{};
    /// A short audio excerpt the music player can play.
    std::optional<QUrl> previewUrl{};

    /// The artwork address at `width` by `height` pixels; none without artwork.
    std::optional<QUrl> artworkUrl(int width, int height) const;

    friend bool operator==(const CatalogueTrack&, const CatalogueTrack&) = default;
};

} // namespace vocalyte::music
