/*
 * Decides whether an imported song's file can still be reached through its stored file reference,
 * names that file for the user, and builds the message shown when it is gone; other songs never
 * count as missing.
 */
#include "library/SongAudioFile.h"

#include "library/Song.h"
#include "platform/files/FileReference.h"

#include <QFileInfo>

namespace vocalyte::songaudiofile {

bool isMissing(const Song& song) {
    if (song.sourceKind() != SourceKind::imported) {
        return false;
    }
    const std::optional<QByteArray> reference = song.fileReference();
    return !reference || !files::FileReference::resolve(*reference);
}

QString fileName(const Song& song) {
    if (const std::optional<QByteArray> reference = song.fileReference()) {
        if (const std::optional<QString> path = files::FileReference::recordedPath(*reference)) {
            return QFileInfo(*path).fileName();
        }
    }
    // Used when no path was recorded: name "Song" with extension "mp3" gives "Song.mp3".
    return song.audioFileName() + u'.' + song.audioFileExtension();
}

std::optional<QString> missingMessage(const Song& song) {
    if (!isMissing(song)) {
        return std::nullopt;
    }
    return QStringLiteral("The song's file \u201C%1\u201D can't be found. It may have been moved or deleted.")
        .arg(fileName(song));
}

} // namespace vocalyte::songaudiofile
