#include "platform/net/HttpSession.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace vocalyte::net {

HttpSession::HttpSession()
    : m_manager(std::make_unique<QNetworkAccessManager>()) {}

HttpSession::~HttpSession() = default;

std::unique_ptr<Download> HttpSession::start(const QUrl& url, const GetOptions& options) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() || (scheme != u"http" && scheme != u"https")) {
        return std::make_unique<Download>(nullptr, options,
                                          QCoreApplication::translate("net", "The address is not valid."));
    }
    QNetworkRequest request(url);
    for (const auto& [name, value] : options.headers) {
        request.setRawHeader(name, value);
    }
    // Asked for by us, a compressed answer reaches the download as it came, which inflates it
    // within the cap; Qt's own inflating reads on far past any cap, or stalls.
    request.setRawHeader("Accept-Encoding", "gzip");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(options.maximumRedirects);
    QNetworkReply* reply = m_manager->get(request);
    // Without a limit Qt reads the answer ahead into memory as fast as it arrives, cap or no cap.
    constexpr qint64 readAhead = 256 * 1024;
    reply->setReadBufferSize(readAhead);
    return std::make_unique<Download>(reply, options, QString());
}

QCoro::Task<GetResult> HttpSession::get(QUrl url, GetOptions options) {
    const std::unique_ptr<Download> download = start(url, options);
    co_await qCoro(download.get(), &Download::finished);
    co_return download->result();
}

} // namespace vocalyte::net
