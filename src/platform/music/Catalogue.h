#pragma once

#include "platform/music/CatalogueTrack.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <vector>

namespace vocalyte::net {
class HttpSession;
}

namespace vocalyte::music {

/// The outcome of one catalogue request: the songs, or a description of why there are none.
struct CatalogueResult {
    /// Absent when the request failed; then `errorText` says why.
    std::optional<std::vector<CatalogueTrack>> songs;
    QString errorText;
};

/// The music catalogue over HTTP, in the public catalogue search format. Main thread only. A copy
/// is cheap; a request keeps what it needs, so the catalogue need not outlive it, but the session
/// must.
class Catalogue {
public:
    /// Asks the catalogue at `baseUrl` through `http`; the program uses `defaultBaseUrl`.
    Catalogue(net::HttpSession& http, QUrl baseUrl,
              std::chrono::milliseconds timeout = std::chrono::seconds(30));

    /// The catalogue address set at build time.
    static QUrl defaultBaseUrl();

    /// Catalogue songs matching `term`, at most `limit`, in the catalogue's order.
    QCoro::Task<CatalogueResult> search(const QString& term, int limit = 20) const;

    /// The songs with the catalogue identifier `id`: one, or none when the catalogue has no such song.
    QCoro::Task<CatalogueResult> lookup(const QString& id) const;

    /// The songs of a catalogue answer; none when the body is not such an answer.
    static std::optional<std::vector<CatalogueTrack>> songsInAnswer(const QByteArray& body);

private:
    net::HttpSession* m_http;
    QUrl m_baseUrl;
    std::chrono::milliseconds m_timeout;
};

} // namespace vocalyte::music
