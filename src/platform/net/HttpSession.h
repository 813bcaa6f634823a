#pragma once

class QNetworkAccessManager;

namespace vocalyte::net {

/// The one HTTP session of the process, made on first use. Main thread only. Await its replies with
/// QCoro (`co_await session().get(request)`).
QNetworkAccessManager& session();

} // namespace vocalyte::net
