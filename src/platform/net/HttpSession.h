#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <utility>

class QNetworkAccessManager;

namespace vocalyte::net {

/// The one HTTP session of the process, made on first use. Main thread only. Await its replies with
/// QCoro (`co_await session().get(request)`).
QNetworkAccessManager& session();

/// How one GET is bounded. TLS peer verification is always on.
struct GetOptions {
    /// Extra request headers, such as a User-Agent of our own.
    QList<std::pair<QByteArray, QByteArray>> headers{};
    /// The whole exchange, redirects included, must finish within this.
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    /// An answer whose body is longer than this is dropped as a failure.
    qint64 maximumBytes = 4 * 1024 * 1024;
    int maximumRedirects = 5;
};

/// A complete HTTP answer, whatever its status.
struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

/// Either an answer or, when none arrived whole (no connection, time-out, too many redirects,
/// an oversized or broken body), a description of the failure for the user.
struct GetResult {
    std::optional<HttpAnswer> answer;
    QString errorText;
};

/// GETs `url` through the shared session. Main thread only.
QCoro::Task<GetResult> get(QUrl url, GetOptions options = {});

} // namespace vocalyte::net
