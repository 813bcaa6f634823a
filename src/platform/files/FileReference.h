#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vocalyte::files {

/// A stored reference to a local file through which the program reopens it later: a small
/// versioned byte record holding the file's canonical absolute path.
namespace FileReference {

/// The file reference of the file at `path`; none when no regular file can be reached there.
std::optional<QByteArray> create(const QString& path);

/// The absolute path a file reference refers to; none when the record is not a file reference or the file
/// is gone.
std::optional<QString> resolve(const QByteArray& fileReference);

/// The absolute path a file reference recorded, whether or not a file is still there; none when the
/// record is not a file reference.
std::optional<QString> recordedPath(const QByteArray& fileReference);

} // namespace FileReference

} // namespace vocalyte::files
