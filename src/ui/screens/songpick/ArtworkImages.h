#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class QPainter;
class QRectF;

namespace vocalyte {

class RenderCache;

namespace net {
class HttpSession;
}

class RemoteImage;
class Song;

/// The catalogue pictures that the picker's painted rows and tiles show, loaded when first asked
/// for and kept in a bounded cache. Main thread only.
class ArtworkImages : public QObject {
    Q_OBJECT
public:
    explicit ArtworkImages(net::HttpSession& http, RenderCache& cache, QObject* parent = nullptr);
    ~ArtworkImages() override;

    /// The picture at `address` once loaded; null while it loads, after a failure and for an
    /// address that is not a web address. The first request starts the download.
    const QImage* image(const QString& address);

    /// Draws a song's artwork square into `frame`: its picture when loaded, else the placeholder.
    void paintSongArtwork(QPainter& painter, const QRectF& frame, qreal cornerRadius, const Song& song);

Q_SIGNALS:
    /// A picture arrived; views that asked for it repaint.
    void imageLoaded();

private:
    void finish(const QString& address);
    /// The placeholder, drawn once per title and size: rows repaint it on every scrolled frame.
    void paintPlaceholder(QPainter& painter, const QRectF& frame, qreal cornerRadius, const QString& title);

    RenderCache& m_cache;
    net::HttpSession& m_http;
    QHash<QString, std::shared_ptr<RemoteImage>> m_loading;
    QCache<QString, QImage> m_loaded;
    QSet<QString> m_failed;
    QCache<QString, QImage> m_placeholders;
};

} // namespace vocalyte
