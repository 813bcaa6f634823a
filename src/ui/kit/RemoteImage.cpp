#include "ui/kit/RemoteImage.h"

#include "platform/net/HttpSession.h"

namespace vocalyte {

net::GetOptions RemoteImage::artworkLimits() {
    net::GetOptions limits;
    // Artwork is small; anything far larger is not a picture we want to decode.
    limits.maximumBytes = 16 * 1024 * 1024;
    limits.timeout = std::chrono::seconds(30);
    limits.maximumRedirects = 5;
    return limits;
}

RemoteImage::RemoteImage(net::HttpSession& http, net::GetOptions limits, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_limits(std::move(limits)) {}

RemoteImage::~RemoteImage() = default;

bool RemoteImage::isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

void RemoteImage::load(const QUrl& url) {
    m_download.reset();
    m_image = QImage();
    if (!isWebAddress(url)) {
        m_phase = Phase::failed;
        Q_EMIT finished();
        return;
    }
    m_phase = Phase::loading;
    m_download = m_http.start(url, m_limits);
    connect(m_download.get(), &net::Download::finished, this, &RemoteImage::handleDownload);
}

void RemoteImage::handleDownload() {
    const net::GetResult& result = m_download->result();
    QImage image;
    if (result.answer && result.answer->status >= 200 && result.answer->status <= 299) {
        image.loadFromData(result.answer->body);
    }
    // This runs in the download's own signal, so it goes away once that has returned.
    m_download.release()->deleteLater();
    m_image = image;
    m_phase = image.isNull() ? Phase::failed : Phase::loaded;
    Q_EMIT finished();
}

} // namespace vocalyte
