#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace vocalyte {

/// One picture loaded from a web address, with its phase. Main thread only. Destroying the object
/// abandons a download in progress.
class RemoteImage : public QObject {
    Q_OBJECT
public:
    enum class Phase { loading, loaded, failed };

    explicit RemoteImage(QNetworkAccessManager& network, QObject* parent = nullptr);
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
    void abandon();
    void handleReply();

    QNetworkAccessManager& m_network;
    QPointer<QNetworkReply> m_reply;
    Phase m_phase = Phase::failed;
    QImage m_image;
};

} // namespace vocalyte
