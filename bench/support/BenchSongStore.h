#pragma once

#include "library/Song.h"
#include "library/SongStore.h"

#include <QString>
#include <QtGlobal>

#include <memory>

namespace vocalyte::bench {

/// The store at `path`; a benchmark that cannot open it stops.
inline std::unique_ptr<SongStore> openStore(const QString& path) {
    QString error;
    auto songs = SongStore::open(path, &error);
    if (!songs) {
        qFatal("%s", qPrintable(error));
    }
    return songs;
}

/// Sixty timed lines, as many as a whole song has.
inline LyricLines sixtyLyricLines() {
    LyricLines lines;
    for (int i = 0; i < 60; ++i) {
        lines.push_back({i * 3.5, QStringLiteral("Line %1 of a song that goes on for a while").arg(i)});
    }
    return lines;
}

/// Fills the store at `path` with `count` imported songs of sixty lines each, in one save.
inline void fillWithSongs(const QString& path, int count) {
    auto songs = openStore(path);
    const LyricLines lyrics = sixtyLyricLines();
    for (int i = 0; i < count; ++i) {
        songs->insert(std::make_unique<Song>(Song::Fields{
            .title = QStringLiteral("Song %1").arg(i),
            .artist = QStringLiteral("Artist %1").arg(i % 100),
            .audioFileName = QStringLiteral("song_%1").arg(i),
            .audioFileExtension = QStringLiteral("mp3"),
            .lyrics = lyrics,
            .sourceKind = SourceKind::imported,
        }));
    }
    songs->save();
}

} // namespace vocalyte::bench
