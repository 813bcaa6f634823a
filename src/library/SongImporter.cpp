/*
 * Turns picked paths into library songs. Each audio file gets a file reference, metadata and the
 * lines of a sibling .lrc, and is then inserted into the store; picked .lrc files pair with the
 * audio file of the same base name, ignoring case. Lyrics files are read and parsed on the global
 * thread pool. Each coroutine holds the store, and the song where it has one, through QPointer and
 * checks it after every wait, because either may be destroyed while it is suspended. Saves go
 * through saveUnlessLocked, so a locked or failed save leaves the songs pending.
 */
#include "library/SongImporter.h"

#include "library/LyricsService.h"
#include "library/Song.h"
#include "library/SongStore.h"
#include "platform/AwaitThroughEventLoop.h"
#include "platform/files/FileReference.h"
#include "platform/files/TextDecoding.h"
#include "platform/media/MetadataReader.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QMimeDatabase>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <memory>

namespace vocalyte::SongImporter {

namespace {

QStringList patternsOfMimeType(const QString& name) {
    return QMimeDatabase().mimeTypeForName(name).globPatterns();
}

// Gathers the glob patterns of every type under audio/ in the system's MIME database, without
// duplicates, so the "audio" entry also covers formats that have no entry of their own.
QStringList patternsOfAllAudio() {
    QStringList patterns;
    for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
        if (type.name().startsWith(u"audio/")) {
            patterns += type.globPatterns();
        }
    }
    patterns.removeDuplicates();
    return patterns;
}

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// Only the extension decides: "Song.LRC" counts as lyrics, and a file with no extension counts as
// audio.
bool isLyricsFile(const QString& path) {
    return media::fileNameExtension(fileName(path)).toLower() == u"lrc";
}

QString lowerBaseName(const QString& path) {
    return media::fileNameWithoutExtension(fileName(path)).toLower();
}

// "/music/Song.mp3" gives "/music/Song.lrc"; the file need not exist, and readLyricsFile then
// reports it unreadable.
QString siblingLyricsPath(const QString& audioPath) {
    const QFileInfo info(audioPath);
    return info.dir().filePath(media::fileNameWithoutExtension(info.fileName()) + QStringLiteral(".lrc"));
}

// Compares whole code points rather than UTF-16 units, so a character above U+FFFF sorts after
// U+E000 to U+FFFF, which the UTF-16 order would reverse.
bool codePointLess(const QString& a, const QString& b) {
    const QList<uint> left = a.toUcs4();
    const QList<uint> right = b.toUcs4();
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

} // namespace

const std::vector<ContentType>& audioTypes() {
    static const std::vector<ContentType> types{
        {QStringLiteral("audio"), patternsOfAllAudio()},
        {QStringLiteral("mp3"), patternsOfMimeType(QStringLiteral("audio/mpeg"))},
        {QStringLiteral("mpeg4Audio"), patternsOfMimeType(QStringLiteral("audio/mp4"))},
        {QStringLiteral("wav"), patternsOfMimeType(QStringLiteral("audio/x-wav"))},
        {QStringLiteral("aiff"), patternsOfMimeType(QStringLiteral("audio/x-aiff"))},
    };
    return types;
}

const ContentType& lrcType() {
    // The file name alone defines the type, whether or not the system knows it.
    static const ContentType type{QStringLiteral("lrc"), {QStringLiteral("*.lrc")}};
    return type;
}

const std::vector<ContentType>& importableTypes() {
    static const std::vector<ContentType> types = [] {
        std::vector<ContentType> all = audioTypes();
        all.push_back(lrcType());
        return all;
    }();
    return types;
}

LyricsFileContents readLyricsFile(const QString& path) {
    using Problem = LyricsFileContents::Problem;
    // Only regular files: opening a pipe or device could wait for ever.
    if (!QFileInfo(path).isFile()) {
        return {Problem::unreadable, {}};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {Problem::unreadable, {}};
    }
    // Checked before reading, so a huge file is never loaded into memory.
    if (file.size() > maximumLyricsFileBytes) {
        return {Problem::tooLarge, {}};
    }
    // Reading one byte past the limit catches a file that grew after its size was taken.
    const QByteArray bytes = file.read(maximumLyricsFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return {Problem::unreadable, {}};
    }
    if (bytes.size() > maximumLyricsFileBytes) {
        return {Problem::tooLarge, {}};
    }
    const std::optional<QString> text = files::decodeText(bytes);
    if (!text) {
        return {Problem::unreadable, {}};
    }
    // No result means the text goes beyond the default bounds, so it counts as too large rather
    // than unreadable.
    std::optional<LyricLines> lines = LyricsService::parseLRC(*text, LyricsService::LyricsBounds{});
    if (!lines) {
        return {Problem::tooLarge, {}};
    }
    return {Problem::none, std::move(*lines)};
}

QCoro::Task<LyricsFileContents> readLyricsFileInBackground(QString path) {
    // Shared with the worker so that the promise lives until the worker has finished it, even if
    // the waiting coroutine is gone.
    const auto promise = std::make_shared<QPromise<LyricsFileContents>>();
    QFuture<LyricsFileContents> future = promise->future();
    QThreadPool::globalInstance()->start([path, promise] {
        // Runs on a worker thread of the global pool.
        promise->start();
        promise->addResult(readLyricsFile(path));
        promise->finish();
    });
    co_return co_await awaitThroughEventLoop(std::move(future));
}

QCoro::Task<AudioFileMetadata> readMetadata(QString path) {
    return media::readMetadata(std::move(path));
}

QCoro::Task<Song*> importAudioFile(QString path, SongStore& store) {
    // A file that cannot be given a reference is not imported; importFiles then lists it as
    // unreadable.
    const std::optional<QByteArray> fileReference = files::FileReference::create(path);
    if (!fileReference) {
        co_return nullptr;
    }
    const QPointer<SongStore> guardedStore(&store);
    const AudioFileMetadata metadata = co_await readMetadata(path);
    LyricsFileContents sibling = co_await readLyricsFileInBackground(siblingLyricsPath(path));
    if (!guardedStore) {
        co_return nullptr;
    }
    const QString name = fileName(path);
    const QString extension = media::fileNameExtension(name);
    // A file without an extension is stored as "m4a"; the lyrics are those of the sibling .lrc,
    // empty when it is absent, unreadable or untimed.
    Song* song = guardedStore->insert(std::make_unique<Song>(Song::Fields{
        .title = metadata.title,
        .artist = metadata.artist,
        .audioFileName = media::fileNameWithoutExtension(name),
        .audioFileExtension = extension.isEmpty() ? QStringLiteral("m4a") : extension,
        .genre = classifyGenre(metadata.genres, moodKeywords(), MoodGenre::chill),
        .lyrics = std::move(sibling.lines),
        .sourceKind = SourceKind::imported,
        .fileReference = fileReference,
        .durationSeconds = metadata.duration,
        .displayGenre = classifyGenre(metadata.genres, displayGenreKeywords(), DisplayGenre::other),
    }));
    // A failed save leaves the song pending in the store, which saves it again later.
    guardedStore->saveUnlessLocked();
    co_return song;
}

QCoro::Task<ImportResult> importFiles(QStringList paths, SongStore& store) {
    // A later .lrc with the same lowercase base name replaces an earlier one, which is then
    // neither matched nor reported.
    QHash<QString, QString> lrcByBaseName;
    for (const QString& path : paths) {
        if (isLyricsFile(path)) {
            lrcByBaseName.insert(lowerBaseName(path), path);
        }
    }

    const QPointer<SongStore> guardedStore(&store);
    ImportResult result;
    for (const QString& path : paths) {
        if (isLyricsFile(path)) {
            continue;
        }
        // take removes the entry, so an .lrc goes to the first audio file of its base name only,
        // and whatever is left over is reported as unmatched; "Song.mp3" and "song.LRC" share
        // "song".
        const std::optional<QString> matchedLyrics =
            lrcByBaseName.contains(lowerBaseName(path))
                ? std::optional(lrcByBaseName.take(lowerBaseName(path)))
                : std::nullopt;
        QPointer<Song> song;
        if (guardedStore) {
            song = co_await importAudioFile(path, *guardedStore);
        }
        // Null when the store is gone, the file has no reference, or the store was destroyed
        // during the import.
        if (song == nullptr) {
            result.unreadable.append(fileName(path));
            continue;
        }
        // A picked .lrc with timed lines replaces any sibling lyrics importAudioFile attached; one
        // without them leaves those lyrics as they are.
        if (matchedLyrics) {
            const LyricsFileContents picked = co_await readLyricsFileInBackground(*matchedLyrics);
            // The song may have been destroyed while the file was read; it is then left out of
            // importedSongs.
            if (song == nullptr) {
                continue;
            }
            if (picked.problem == LyricsFileContents::Problem::tooLarge) {
                // Reported with the files that could not be read: the size, not the timing, is the problem.
                result.unreadable.append(fileName(*matchedLyrics));
            } else if (picked.lines.empty()) {
                result.noTimedLines.append(fileName(*matchedLyrics));
            } else {
                song->setLyrics(picked.lines);
            }
        }
        result.importedSongs.push_back(song);
    }

    // The hash leaves the leftover names in no fixed order; sorting makes the list the same each
    // time.
    result.unmatched = unmatchedLyricNames(lrcByBaseName);
    std::sort(result.unmatched.begin(), result.unmatched.end(), codePointLess);
    // Saves the lyrics set after insertion; each importAudioFile call has already saved its own
    // song.
    if (guardedStore) {
        guardedStore->saveUnlessLocked();
    }
    co_return result;
}

QCoro::Task<LyricsAttachment> attachLyrics(QString lrcPath, Song& song, SongStore& store) {
    const QPointer<Song> guardedSong(&song);
    const QPointer<SongStore> guardedStore(&store);
    const LyricsFileContents contents = co_await readLyricsFileInBackground(std::move(lrcPath));
    // A too large file is reported even if the song or the store has gone in the meantime.
    if (contents.problem == LyricsFileContents::Problem::tooLarge) {
        co_return LyricsAttachment::tooLarge;
    }
    // An empty result also covers an unreadable file; the guards are checked only now because
    // either object may be destroyed during the read.
    if (contents.lines.empty() || !guardedSong || !guardedStore) {
        co_return LyricsAttachment::notAttached;
    }
    guardedSong->setLyrics(contents.lines);
    guardedStore->saveUnlessLocked();
    co_return LyricsAttachment::attached;
}

QStringList unmatchedLyricNames(const QHash<QString, QString>& lrcByBaseName) {
    QStringList names;
    for (const QString& path : lrcByBaseName) {
        names.append(fileName(path));
    }
    return names;
}

} // namespace vocalyte::SongImporter
