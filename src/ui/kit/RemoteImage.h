#pragma once

#include "platform/net/GetOptions.h"

#include <QImage>
#include <QObject>
#include <QUrl>

#include <memory>

namespace vocalyte {

namespace net {
class Download;
class HttpSession;
} // namespace net

/// One picture loaded from a web address, with its phase. Main thread only. Destroying the object
/// abandons a download in progress.
class RemoteImage : public QObject {
    Q_OBJECT
public:
    enum class Phase { loading, loaded, failed };

    /// How far an artwork download may go: the address comes from the catalogue's answer, so its
    /// size, time and redirects are bounded like any other answer from the web.
    static net::GetOptions artworkLimits();

    /// Loads through `http`, which must outlive the image, within `limits`.
    explicit RemoteImage(net::HttpSession& http, net::GetOptions limits = artworkLimits(),
                         QObject* parent = nullptr);
    ~RemoteImage() override;

    /// An address is usable when it is an absolute http or https address with a host.
    static bool isWebAddress(const QUrl& url);

    /// Starts loading `url`; an address that is not a web address fails at once.
    void load(const QUrl& url);
    Phase phase() const { return m_phase; }
    const QImage& image() const { return m_image; }

Q_SIGNALS:
    /// The phase left `loading`.
    void finished();

private:
    void handleDownload();

    net::HttpSession& m_http;
    net::GetOptions m_limits;
    std::unique_ptr<net::Download> m_download;
    Phase m_phase = Phase::failed;
    QImage m_image;
};

} // namespace vocalyte
