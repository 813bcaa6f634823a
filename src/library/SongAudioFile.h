#pragma once

#include <QString>

#include <optional>

namespace vocalyte {

class Song;

/// The audio file behind an imported song, which the user may move or delete after the import.
namespace songaudiofile {

/// True for an imported song whose file can no longer be reached; the library keeps the song all the same.
bool isMissing(const Song& song);

/// The file's name as the user knows it: the last part of the path recorded at the import, or the
/// stored name and extension when no path was recorded.
QString fileName(const Song& song);

/// What the singer reads when the file of `song` is missing; none when it is there or the song is not
/// an imported one.
std::optional<QString> missingMessage(const Song& song);

} // namespace songaudiofile

} // namespace vocalyte
