#include "ui/kit/RemoteImage.h"

#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace vocalyte {

namespace {
// Artwork is small; anything far larger is not a picture we want to decode.
constexpr qint64 maximumBytes = 16 * 1024 * 1024;
} // namespace

RemoteImage::RemoteImage(QNetworkAccessManager& network, QObject* parent)
    : QObject(parent)
    , m_network(network) {}

RemoteImage::~RemoteImage() {
    abandon();
}

void RemoteImage::abandon() {
    if (m_reply) {
        // Disconnected first: aborting finishes the reply at once, and nobody waits for it any more.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
}

bool RemoteImage::isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

void RemoteImage::load(const QUrl& url) {
    abandon();
    m_image = QImage();
    if (!isWebAddress(url)) {
        m_phase = Phase::failed;
        Q_EMIT finished();
        return;
    }
    m_phase = Phase::loading;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::finished, this, &RemoteImage::handleReply);
}

void RemoteImage::handleReply() {
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    QImage image;
    if (reply->error() == QNetworkReply::NoError && reply->bytesAvailable() <= maximumBytes) {
        image.loadFromData(reply->readAll());
    }
    m_image = image;
    m_phase = image.isNull() ? Phase::failed : Phase::loaded;
    Q_EMIT finished();
}

} // namespace vocalyte
