/*
 * Builds a service address after checking that the base is an absolute HTTP or HTTPS URL with a
 * host. It joins the base path, without trailing slashes, to `path`, then replaces the query and
 * drops the fragment.
 */
#include "platform/net/Endpoint.h"

namespace vocalyte::net {

QUrl endpoint(const QUrl& base, const QString& path, const QueryItems& query) {
    const QString scheme = base.scheme().toLower();
    if (!base.isValid() || base.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        return QUrl();
    }
    QUrl url = base;
    QString basePath = base.path();
    // With base path "/api/" and path "/search" the result is "/api/search"; `path` brings its own
    // leading slash.
    while (basePath.endsWith(u'/')) {
        basePath.chop(1);
    }
    url.setPath(basePath + path);
    QStringList pairs;
    for (const auto& [name, value] : query) {
        pairs.append(
            QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value)));
    }
    url.setQuery(pairs.join(u'&'), QUrl::StrictMode);
    url.setFragment(QString());
    return url.isValid() ? url : QUrl();
}

} // namespace vocalyte::net
