#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>

namespace vocalyte::net {

/// How one GET is bounded. TLS peer verification is always on.
struct GetOptions {
    /// Extra request headers, such as a User-Agent of our own.
    QList<std::pair<QByteArray, QByteArray>> headers{};
    /// The whole exchange, redirects and a slowly trickling body included, must finish within this.
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    /// An answer whose body is longer than this is dropped as a failure as soon as it grows past it.
    qint64 maximumBytes = 4 * 1024 * 1024;
    /// Redirects beyond this many fail the request; none that goes from HTTPS to HTTP is followed.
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

} // namespace vocalyte::net
