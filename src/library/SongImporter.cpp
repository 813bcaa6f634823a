#include "library/SongImporter.h"

#include "library/LyricsService.h"
#include "library/Song.h"
#include "platform/files/FileReference.h"
#include "platform/files/TextDecoding.h"
#include "platform/media/MetadataReader.h"
#include "platform/store/UnitOfWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>

#include <algorithm>

namespace vocalyte::SongImporter {

namespace {

// A .lrc is a few kilobytes; anything far larger is not one, and is not read into memory.
constexpr qint64 maximumLyricsFileBytes = 16 * 1024 * 1024;

QStringList patternsOfMimeType(const QString& name) {
    return QMimeDatabase().mimeTypeForName(name).globPatterns();
}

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

bool isLyricsFile(const QString& path) {
    return media::fileNameExtension(fileName(path)).toLower() == u"lrc";
}

QString lowerBaseName(const QString& path) {
    return media::fileNameWithoutExtension(fileName(path)).toLower();
}

QString siblingLyricsPath(const QString& audioPath) {
    const QFileInfo info(audioPath);
    return info.dir().filePath(media::fileNameWithoutExtension(info.fileName()) + QStringLiteral(".lrc"));
}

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

LyricLines readLyricsFile(const QString& path) {
    // Only regular files: opening a pipe or device could wait for ever.
    if (!QFileInfo(path).isFile()) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumLyricsFileBytes) {
        return {};
    }
    const QByteArray bytes = file.read(maximumLyricsFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maximumLyricsFileBytes) {
        return {};
    }
    const std::optional<QString> text = files::decodeText(bytes);
    if (!text) {
        return {};
    }
    return LyricsService::parseLRC(*text);
}

QCoro::Task<AudioFileMetadata> readMetadata(QString path) {
    return media::readMetadata(std::move(path));
}

QCoro::Task<Song*> importAudioFile(QString path, store::UnitOfWork& context) {
    const std::optional<QByteArray> fileReference = files::FileReference::create(path);
    if (!fileReference) {
        co_return nullptr;
    }
    const QPointer<store::UnitOfWork> guardedContext(&context);
    const AudioFileMetadata metadata = co_await readMetadata(path);
    if (!guardedContext) {
        co_return nullptr;
    }
    const QString name = fileName(path);
    const QString extension = media::fileNameExtension(name);
    Song* song = guardedContext->insert(std::make_unique<Song>(Song::Fields{
        .title = metadata.title,
        .artist = metadata.artist,
        .audioFileName = media::fileNameWithoutExtension(name),
        .audioFileExtension = extension.isEmpty() ? QStringLiteral("m4a") : extension,
        .genre = classifyGenre(metadata.genres, moodKeywords(), MoodGenre::chill),
        .lyrics = readLyricsFile(siblingLyricsPath(path)),
        .sourceKind = SourceKind::imported,
        .importedBookmark = fileReference,
        .durationSeconds = metadata.duration,
        .displayGenre = classifyGenre(metadata.genres, displayGenreKeywords(), DisplayGenre::other),
    }));
    // A failed save leaves the song pending in the context, which saves it again later.
    guardedContext->save();
    co_return song;
}

QCoro::Task<ImportResult> importFiles(QStringList paths, store::UnitOfWork& context) {
    QHash<QString, QString> lrcByBaseName;
    for (const QString& path : paths) {
        if (isLyricsFile(path)) {
            lrcByBaseName.insert(lowerBaseName(path), path);
        }
    }

    const QPointer<store::UnitOfWork> guardedContext(&context);
    ImportResult result;
    for (const QString& path : paths) {
        if (isLyricsFile(path)) {
            continue;
        }
        const std::optional<QString> matchedLyrics =
            lrcByBaseName.contains(lowerBaseName(path))
                ? std::optional(lrcByBaseName.take(lowerBaseName(path)))
                : std::nullopt;
        Song* song = nullptr;
        if (guardedContext) {
            song = co_await importAudioFile(path, *guardedContext);
        }
        if (song == nullptr) {
            result.unreadable.append(fileName(path));
            continue;
        }
        if (matchedLyrics) {
            LyricLines lines = readLyricsFile(*matchedLyrics);
            if (lines.empty()) {
                result.noTimedLines.append(fileName(*matchedLyrics));
            } else {
                song->setLyrics(lines);
            }
        }
        result.importedSongs.push_back(song);
    }

    result.unmatched = unmatchedLyricNames(lrcByBaseName);
    std::sort(result.unmatched.begin(), result.unmatched.end(), codePointLess);
    if (guardedContext) {
        guardedContext->save();
    }
    co_return result;
}

bool attachLyrics(const QString& lrcPath, Song& song, store::UnitOfWork& context) {
    LyricLines lines = readLyricsFile(lrcPath);
    if (lines.empty()) {
        return false;
    }
    song.setLyrics(lines);
    context.save();
    return true;
}

QStringList unmatchedLyricNames(const QHash<QString, QString>& lrcByBaseName) {
    QStringList names;
    for (const QString& path : lrcByBaseName) {
        names.append(fileName(path));
    }
    return names;
}

} // namespace vocalyte::SongImporter
