#pragma once

#include "library/LyricLine.h"
#include "platform/files/Bundle.h"

#include <QStringView>

#include <optional>

namespace vocalyte {

class Song;

/// Lyric functions of the turn engine and the importers. Main thread; no state.
namespace LyricsService {

/// Timed lines of an LRC text, sorted by time (stable); empty when no line is timed. Never fails.
LyricLines parseLRC(QStringView text);

/// The parsed `.lrc` resource `name` of the bundle; none when the name is empty, the bundle has no
/// such resource, or it is not valid UTF-8.
std::optional<LyricLines> bundledLyrics(QStringView name,
                                        const files::Bundle& bundle = files::Bundle::main());

/// The lyrics a turn starts with: the bundled `.lrc` of the song's audio name when it has lines,
/// otherwise the lyrics stored in the song.
LyricLines localLyrics(const Song& song, const files::Bundle& bundle = files::Bundle::main());

} // namespace LyricsService

} // namespace vocalyte
