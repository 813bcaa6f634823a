#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vocalyte::files {

/// A stored reference to a local file through which the program reopens it later: a small
/// versioned byte record holding the file's canonical absolute path.
namespace Bookmark {

/// The bookmark of the file at `path`; none when no regular file can be reached there.
std::optional<QByteArray> create(const QString& path);

/// The absolute path a bookmark refers to; none when the record is not a bookmark or the file
/// is gone.
std::optional<QString> resolve(const QByteArray& bookmark);

} // namespace Bookmark

} // namespace vocalyte::files
