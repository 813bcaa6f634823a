/*
 * Builds and reads file references: four magic bytes, one version byte, then the canonical path
 * from QFile::encodeName. create canonicalizes the path and checks the file before writing the
 * record. resolve parses the record with recordedPath and also requires a regular file to still be
 * at that path.
 */
#include "platform/files/FileReference.h"

#include <QFile>
#include <QFileInfo>

namespace vocalyte::files::FileReference {

namespace {

// Layout: the magic, one version byte, then the path in the file system's own encoding, so that
// file names that are not valid UTF-8 survive the round trip.
constexpr char magic[] = {'V', 'L', 'B', 'M'};
// recordedPath rejects any other version byte, so changing this value makes existing records
// unreadable.
constexpr char currentVersion = 1;
constexpr qsizetype headerSize = sizeof(magic) + 1;

bool isReachableFile(const QFileInfo& info) {
    return info.exists() && info.isFile();
}

} // namespace

std::optional<QByteArray> create(const QString& path) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const QFileInfo info(path);
    // canonicalFilePath resolves symbolic links and dot segments, and is empty when nothing exists
    // there.
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !isReachableFile(QFileInfo(canonical))) {
        return std::nullopt;
    }
    QByteArray record(magic, sizeof(magic));
    record.append(currentVersion);
    record.append(QFile::encodeName(canonical));
    return record;
}

std::optional<QString> resolve(const QByteArray& fileReference) {
    std::optional<QString> path = recordedPath(fileReference);
    if (!path || !isReachableFile(QFileInfo(*path))) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> recordedPath(const QByteArray& fileReference) {
    // Using <= rejects a header with no path bytes and guarantees that the version byte at index 4
    // exists.
    if (fileReference.size() <= headerSize ||
        !fileReference.startsWith(QByteArray::fromRawData(magic, sizeof(magic))) ||
        fileReference.at(sizeof(magic)) != currentVersion) {
        return std::nullopt;
    }
    const QByteArray encodedPath = fileReference.mid(headerSize);
    // create stores only absolute canonical paths, so a zero byte or a relative path marks a
    // record it did not write.
    if (encodedPath.contains('\0') || !encodedPath.startsWith('/')) {
        return std::nullopt;
    }
    return QFile::decodeName(encodedPath);
}

} // namespace vocalyte::files::FileReference
