#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <utility>

namespace vocalyte::net {

using QueryItems = QList<std::pair<QString, QString>>;

/// The address of `path` below the service address `base`, with `query` percent-encoded as query
/// components (a space becomes %20, a plus sign %2B). An empty URL when `base` is not an absolute
/// HTTP or HTTPS address.
QUrl endpoint(const QUrl& base, const QString& path, const QueryItems& query = {});

} // namespace vocalyte::net
