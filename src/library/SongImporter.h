#pragma once

#include "library/GenreKeywords.h"
#include "library/LyricLine.h"
#include "platform/media/AudioFileMetadata.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace vocalyte {

class Song;
class SongStore;

/// Turns files the user picks into songs of the library: audio files with their metadata and
/// lyrics, and .lrc files attached to a song. Shows nothing and logs nothing; the picker turns the
/// results into messages. Main thread only; no state.
namespace SongImporter {

/// A kind of file the picker offers, by the file-name patterns that select it.
struct ContentType {
    QString name;
    QStringList patterns;
};

/// Any audio, mp3, MPEG-4 audio, WAV and AIFF, in this order.
const std::vector<ContentType>& audioTypes();
/// Timed lyrics: files named *.lrc.
const ContentType& lrcType();
/// `audioTypes` followed by `lrcType`.
const std::vector<ContentType>& importableTypes();

using AudioFileMetadata = media::AudioFileMetadata;

/// The largest .lrc file that is read: a song's lyrics take a few kilobytes.
constexpr qint64 maximumLyricsFileBytes = 16 * 1024 * 1024;

/// What one .lrc file gave.
struct LyricsFileContents {
    enum class Problem {
        none,
        /// Not a regular file, not readable, or not text in any encoding of the chain.
        unreadable,
        /// More than `maximumLyricsFileBytes` bytes, or lines beyond `LyricsService::LyricsBounds`.
        tooLarge,
    };
    Problem problem = Problem::none;
    /// The timed lines, sorted by time; empty when there is a problem or no line is timed.
    LyricLines lines;
};

/// What one `importFiles` did, by file name (the last path component).
struct ImportResult {
    /// The songs made, in the order their audio files were picked.
    std::vector<Song*> importedSongs;
    /// Audio files that could not be imported, and picked .lrc files matched to an imported song but
    /// too large to be lyrics (`LyricsFileContents::Problem::tooLarge`), in the order of their audio
    /// files. The picker reports them all as files it could not
    /// read ("Couldn't read …").
    QStringList unreadable;
    /// Picked .lrc files whose base name matches no picked audio file, in code-point order.
    QStringList unmatched;
    /// Picked .lrc files matched to an imported song but unreadable or without timed lines, in the
    /// order of their audio files.
    QStringList noTimedLines;
};

/// Imports the picked files one after another: every file whose extension is not "lrc" (in any
/// case) counts as audio; each .lrc goes to the audio file of the same base name (ignoring case).
/// Saves the store; a failed save leaves the songs inserted and pending.
QCoro::Task<ImportResult> importFiles(QStringList paths, SongStore& store);

/// Imports one audio file with its sibling .lrc, if any, and saves; none when the file cannot be
/// reached. The song belongs to `store`.
QCoro::Task<Song*> importAudioFile(QString path, SongStore& store);

/// The file's metadata, read off the main thread while the caller waits. Never fails.
QCoro::Task<AudioFileMetadata> readMetadata(QString path);

/// What `attachLyrics` did.
enum class LyricsAttachment {
    attached,
    /// The file is unreadable or has no timed line, or the song or the store went away meanwhile.
    notAttached,
    /// The file is too large to be lyrics (`LyricsFileContents::Problem::tooLarge`).
    tooLarge,
};

/// Gives `song` the lines of the .lrc file, read off the main thread, and saves; the song stays
/// unchanged unless they were attached.
QCoro::Task<LyricsAttachment> attachLyrics(QString lrcPath, Song& song, SongStore& store);

/// The timed lines of a .lrc file, decoded as UTF-8, UTF-16 or Windows-1252, or why there are none.
/// Safe on any thread; blocks while the file is read and parsed.
LyricsFileContents readLyricsFile(const QString& path);

/// The same, read and parsed on a worker thread while the caller waits.
QCoro::Task<LyricsFileContents> readLyricsFileInBackground(QString path);

/// The file names of the .lrc paths left in `lrcByBaseName`, in no particular order.
QStringList unmatchedLyricNames(const QHash<QString, QString>& lrcByBaseName);

} // namespace SongImporter

} // namespace vocalyte
