#include "platform/net/HttpSession.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace vocalyte::net {

namespace {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Errors that Qt raises for an answer that did arrive whole but carries an error status; the
// callers decide what such a status means.
bool isHttpStatusError(QNetworkReply::NetworkError error) {
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

} // namespace

QNetworkAccessManager& session() {
    // Owned by the application object so that it goes away before Qt's network internals do.
    static QNetworkAccessManager* const manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

QCoro::Task<GetResult> get(QUrl url, GetOptions options) {
    if (!url.isValid() || url.isRelative()) {
        co_return GetResult{std::nullopt, QCoreApplication::translate("net", "The address is not valid.")};
    }
    QNetworkRequest request(url);
    for (const auto& [name, value] : options.headers) {
        request.setRawHeader(name, value);
    }
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(options.maximumRedirects);

    std::unique_ptr<QNetworkReply, DeleteLater> reply(session().get(request));
    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
    // Declared after the state the handlers touch, so the connections end before that state does.
    QObject guard;
    QTimer deadline;
    deadline.setSingleShot(true);
    // Aborting finishes the reply, which resumes this coroutine and ends the objects whose signal is
    // being handled; so the abort waits for the event loop.
    const auto abortSoon = [&] {
        QMetaObject::invokeMethod(reply.get(), &QNetworkReply::abort, Qt::QueuedConnection);
    };
    QObject::connect(&deadline, &QTimer::timeout, &guard, [&] {
        timedOut = true;
        abortSoon();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &guard, [&] {
        if (tooLarge) {
            return;
        }
        body += reply->read(options.maximumBytes + 1 - body.size());
        if (body.size() > options.maximumBytes) {
            tooLarge = true;
            abortSoon();
        }
    });
    deadline.start(options.timeout);
    co_await qCoro(reply.get()).waitForFinished();
    deadline.stop();

    if (timedOut) {
        co_return GetResult{std::nullopt, QCoreApplication::translate("net", "The request timed out.")};
    }
    if (tooLarge) {
        co_return GetResult{std::nullopt, QCoreApplication::translate("net", "The answer was too large.")};
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    if (!status.isValid() || (error != QNetworkReply::NoError && !isHttpStatusError(error))) {
        co_return GetResult{std::nullopt, reply->errorString()};
    }
    body += reply->read(options.maximumBytes + 1 - body.size());
    if (body.size() > options.maximumBytes) {
        co_return GetResult{std::nullopt, QCoreApplication::translate("net", "The answer was too large.")};
    }
    co_return GetResult{HttpAnswer{status.toInt(), std::move(body)}, QString()};
}

} // namespace vocalyte::net
