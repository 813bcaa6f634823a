/*
 * Builds the user-facing import messages. importErrorSummary turns one import result into up to
 * three paragraphs, one for each problem list that is not empty. The other functions give the
 * alert title and the messages for single cases.
 */
#include "ui/screens/songpick/ImportMessages.h"

#include <QStringList>

namespace vocalyte::ImportMessages {

namespace {

QString names(const QStringList& fileNames) {
    return fileNames.join(QStringLiteral(", "));
}

} // namespace

QString alertTitle() {
    return QStringLiteral("Couldn't add everything");
}

std::optional<QString> importErrorSummary(const SongImporter::ImportResult& result) {
    QStringList messages;
    if (!result.unreadable.isEmpty()) {
        messages.append(unreadableFiles(result.unreadable));
    }
    if (!result.noTimedLines.isEmpty()) {
        messages.append(
            names(result.noTimedLines) +
            QStringLiteral(" has no timed lines, so it was skipped. Lyrics need [mm:ss.xx] timestamps."));
    }
    if (!result.unmatched.isEmpty()) {
        // Audio counts as picked when any song was imported or any file was unreadable. Otherwise
        // the message asks for the audio file instead of naming the unmatched lyrics.
        const bool audioWasPicked = !result.importedSongs.empty() || !result.unreadable.isEmpty();
        messages.append(
            audioWasPicked
                ? names(result.unmatched) +
                      QStringLiteral(
                          " didn't match any audio file. Give the .lrc the same name as the song file.")
                : QStringLiteral("Pick a song's audio file too. To add lyrics to a song you already have, "
                                 "use the lyrics button on its row in Your Songs."));
    }
    // Every problem list in the result was empty, so there is no summary.
    if (messages.isEmpty()) {
        return std::nullopt;
    }
    // Paragraphs are separated by a blank line: unreadable files plus unmatched lyrics give two
    // paragraphs with "\n\n" between them.
    return messages.join(QStringLiteral("\n\n"));
}

QString unreadableFiles(const QStringList& fileNames) {
    return QStringLiteral("Couldn't read ") + names(fileNames) +
           QStringLiteral(". Try an .mp3, .m4a, or .wav.");
}

QString lyricsWithoutTimedLines(const QString& fileName) {
    return fileName +
           QStringLiteral(" has no timed lines. Lyrics need [mm:ss.xx] timestamps, like an .lrc from a "
                          "lyrics editor.");
}

} // namespace vocalyte::ImportMessages
