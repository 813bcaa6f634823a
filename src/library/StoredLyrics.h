#pragma once

#include "library/LyricLine.h"

#include <QByteArray>

namespace vocalyte {

/// Lyric lines as the song store keeps them: a JSON array of objects with the keys "time" and
/// "text", in UTF-8.
namespace StoredLyrics {

QByteArray encode(const LyricLines& lines);
/// The lines of stored lyrics; entries that are not such objects are skipped.
LyricLines decode(const QByteArray& json);

} // namespace StoredLyrics

} // namespace vocalyte
