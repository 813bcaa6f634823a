#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace vocalyte::media {

/// What an imported audio file says about itself.
struct AudioFileMetadata {
    QString title;
    QString artist;
    /// Genre texts in the order the file holds them.
    QStringList genres;
    /// Seconds; only a finite length above 0.
    std::optional<double> duration;

    friend bool operator==(const AudioFileMetadata&, const AudioFileMetadata&) = default;
};

/// One tag as the container holds it, such as ("title", "Song").
using MetadataItem = std::pair<QString, QString>;

/// The metadata of `fileName` given the tags read from it, in file order, and the length the
/// container gives (none when unknown). Starts from the file name without its extension and the
/// artist "Local file"; the last non-empty title and artist win, values are kept untrimmed, and
/// every non-empty genre is kept in order.
AudioFileMetadata metadataFromItems(const QString& fileName, const std::vector<MetadataItem>& items,
                                    std::optional<double> durationSeconds);

/// `fileName` without its extension: everything before the last dot, unless that dot starts the
/// name ("x.tar.mp3" gives "x.tar", ".mp3" and "x" stay as they are).
QString fileNameWithoutExtension(const QString& fileName);

/// The extension of `fileName` as written, without the dot; empty when the name has none.
QString fileNameExtension(const QString& fileName);

} // namespace vocalyte::media
