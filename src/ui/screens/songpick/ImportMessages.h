#pragma once

#include "library/SongImporter.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vocalyte::ImportMessages {

/// The title of the alert that reports what an import could not do.
QString alertTitle();

/// The alert's message for one song import: what could not be read, which lyrics had no timed
/// lines and which lyrics matched no audio file, separated by empty lines; none when all went well.
std::optional<QString> importErrorSummary(const SongImporter::ImportResult& result);

/// The message for files that could not be read, audio or lyrics too large to keep.
QString unreadableFiles(const QStringList& fileNames);

/// The alert's message when a .lrc picked for a song has no timed lines.
QString lyricsWithoutTimedLines(const QString& fileName);

} // namespace vocalyte::ImportMessages
