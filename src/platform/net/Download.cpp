/*
 * Turns one GET reply into a single result. The reply's readyRead and finished signals drive
 * readBody and replyFinished, and a single-shot timer bounds the whole exchange. Every path ends
 * in complete, which records the result, drops the reply and queues the finished signal. The body
 * is capped on both its wire bytes and, for gzip, its inflated bytes, and reading stops one byte
 * past the cap.
 */
#include "platform/net/Download.h"

#include "platform/net/BodyInflater.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace vocalyte::net {

namespace {

// Errors that Qt raises for an answer that did arrive whole but carries an error status; the
// callers decide what such a status means.
bool isHttpStatusError(QNetworkReply::NetworkError error) {
    // Client and server error statuses still came with a status code, so the answer is passed on
    // and the caller judges the status.
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

QString tooLargeText() {
    return QCoreApplication::translate("net", "The answer was too large.");
}

} // namespace

Download::Download(QNetworkReply* reply, const GetOptions& options, const QString& failure)
    : m_reply(reply)
    , m_maximumBytes(options.maximumBytes) {
    // With no reply there is nothing to connect; the failure is still reported through the queued
    // finished signal.
    if (!m_reply) {
        fail(failure);
        return;
    }
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { fail(QCoreApplication::translate("net", "The request timed out.")); });
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::readBody);
    connect(m_reply, &QNetworkReply::finished, this, &Download::replyFinished);
    m_deadline.start(options.timeout);
}

Download::~Download() {
    if (m_reply) {
        // Disconnected first: aborting finishes the reply at once, and nobody waits for it any more.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void Download::readBody() {
    if (takeBodyBytes() && (m_body.size() > m_maximumBytes || m_rawBytes > m_maximumBytes)) {
        fail(tooLargeText());
    }
}

bool Download::takeBodyBytes() {
    // The encoding is decided once, from the headers, at the first read.
    if (!m_encodingKnown) {
        m_encodingKnown = true;
        const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
        if (encoding == "gzip" || encoding == "x-gzip") {
            m_inflater = std::make_unique<BodyInflater>();
        } else if (!encoding.isEmpty() && encoding != "identity") {
            fail(
                QCoreApplication::translate("net", "The answer came in an encoding that was not asked for."));
            return false;
        }
    }
    // Reading at most one byte past the cap is enough to notice an overflow: with a 4 MiB cap and
    // 4 MiB already taken, one byte is read. For gzip this counts compressed bytes, while the
    // inflater caps the inflated body.
    const QByteArray bytes = m_reply->read(m_maximumBytes + 1 - (m_inflater ? m_rawBytes : m_body.size()));
    if (!m_inflater) {
        m_body += bytes;
        return true;
    }
    m_rawBytes += bytes.size();
    if (!m_inflater->inflate(bytes, m_body, m_maximumBytes)) {
        fail(QCoreApplication::translate("net", "The answer could not be decompressed."));
        return false;
    }
    return true;
}

void Download::replyFinished() {
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = m_reply->error();
    // No status means no HTTP answer arrived; other Qt errors, such as a failed connection, fail
    // with Qt's own text.
    if (!status.isValid() || (error != QNetworkReply::NoError && !isHttpStatusError(error))) {
        fail(m_reply->errorString());
        return;
    }
    readBody();
    // A gzip body that stops before its stream ends is incomplete; an empty body under a gzip
    // header is accepted as empty.
    if (!m_finished && m_inflater && m_rawBytes > 0 && !m_inflater->isComplete()) {
        fail(QCoreApplication::translate("net", "The answer was cut short."));
    }
    // readBody may already have failed, and complete must run only once.
    if (!m_finished) {
        complete(GetResult{HttpAnswer{status.toInt(), std::move(m_body)}, QString()});
    }
}

void Download::fail(const QString& errorText) {
    complete(GetResult{std::nullopt, errorText});
}

void Download::complete(GetResult result) {
    m_deadline.stop();
    m_result = std::move(result);
    m_finished = true;
    m_body.clear();
    // Disconnecting before aborting keeps the abort's finished signal from re-entering
    // replyFinished; clearing the pointer leaves the destructor nothing to do.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    // Receivers may destroy the download, which must not happen inside the reply's own signals.
    QMetaObject::invokeMethod(this, &Download::finished, Qt::QueuedConnection);
}

} // namespace vocalyte::net
