#include "platform/media/AudioFileMetadata.h"

#include <cmath>

namespace vocalyte::media {

namespace {

qsizetype extensionDot(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 ? dot : -1;
}

bool isGenreKey(const QString& key) {
    // "genre" is what the demuxers name ID3 content types (numeric ID3v1 genres already turned into
    // their names) and the iTunes user and predefined genres; the QuickTime genre keeps its own key.
    return key.compare(u"genre", Qt::CaseInsensitive) == 0 ||
           key.compare(u"com.apple.quicktime.genre", Qt::CaseInsensitive) == 0;
}

} // namespace

QString fileNameWithoutExtension(const QString& fileName) {
    const qsizetype dot = extensionDot(fileName);
    return dot < 0 ? fileName : fileName.left(dot);
}

QString fileNameExtension(const QString& fileName) {
    const qsizetype dot = extensionDot(fileName);
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

AudioFileMetadata metadataFromItems(const QString& fileName, const std::vector<MetadataItem>& items,
                                    std::optional<double> durationSeconds) {
    AudioFileMetadata metadata{fileNameWithoutExtension(fileName), QStringLiteral("Local file"), {}, {}};
    if (durationSeconds && std::isfinite(*durationSeconds) && *durationSeconds > 0) {
        metadata.duration = durationSeconds;
    }
    for (const auto& [key, value] : items) {
        if (value.isEmpty()) {
            continue;
        }
        if (key.compare(u"title", Qt::CaseInsensitive) == 0) {
            metadata.title = value;
        } else if (key.compare(u"artist", Qt::CaseInsensitive) == 0) {
            metadata.artist = value;
        } else if (isGenreKey(key)) {
            metadata.genres.append(value);
        }
    }
    return metadata;
}

} // namespace vocalyte::media
