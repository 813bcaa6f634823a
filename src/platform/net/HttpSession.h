#pragma once

#include "platform/net/Download.h"
#include "platform/net/GetOptions.h"

#include <QCoroTask>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace vocalyte::net {

/// The program's HTTP session: one connection pool, made once by the application and handed to
/// everything that fetches from the web; tests make their own. Main thread only. It must outlive
/// every download started through it.
class HttpSession {
public:
    HttpSession();
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    /// Starts a bounded GET of `url`; its `finished` signal tells when the result is there.
    /// Destroying the download abandons it.
    std::unique_ptr<Download> start(const QUrl& url, const GetOptions& options);

    /// GETs `url` within `options` and gives the result once it is there.
    QCoro::Task<GetResult> get(QUrl url, GetOptions options = {});

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace vocalyte::net
