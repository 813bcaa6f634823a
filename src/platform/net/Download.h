#pragma once

#include "platform/net/GetOptions.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QNetworkReply;

namespace vocalyte::net {

class BodyInflater;

/// One bounded GET in flight: it stops reading, and fails, as soon as the body grows past the size
/// cap, on the wire or inflated from gzip, and fails when the whole exchange outlasts the
/// time-out. Made by `HttpSession::start`. Main thread only. Destroying it abandons the request.
class Download : public QObject {
    Q_OBJECT
public:
    /// Takes over `reply` (null when the request could not be made; the download then fails with
    /// `failure`).
    Download(QNetworkReply* reply, const GetOptions& options, const QString& failure);
    ~Download() override;

    /// True once the result is known; `finished` follows from the event loop.
    bool isFinished() const { return m_finished; }
    /// The answer or why there is none; meaningful once finished.
    const GetResult& result() const { return m_result; }

Q_SIGNALS:
    /// Emitted once, from the event loop, after the result is known; the download may be destroyed
    /// by a receiver.
    void finished();

private:
    void readBody();
    /// Appends what the reply has, inflated when it comes gzip-encoded; false after failing.
    bool takeBodyBytes();
    void replyFinished();
    void fail(const QString& errorText);
    void complete(GetResult result);

    QPointer<QNetworkReply> m_reply;
    qint64 m_maximumBytes;
    QTimer m_deadline;
    QByteArray m_body;
    /// Set for a gzip-encoded answer once its first bytes are read.
    std::unique_ptr<BodyInflater> m_inflater;
    bool m_encodingKnown = false;
    qint64 m_rawBytes = 0;
    GetResult m_result;
    bool m_finished = false;
};

} // namespace vocalyte::net
