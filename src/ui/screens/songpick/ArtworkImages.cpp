/*
 * Loads song artwork from web addresses and paints it, or a placeholder, into rounded frames.
 * image() is the entry point: it returns a cached picture, or starts at most one download at a
 * time per address and returns null. finish() moves each completed download into the loaded cache
 * or the failed set, and emits imageLoaded so views repaint and ask again. Placeholders are
 * rendered once per size, corner radius, scale and title into a second byte-bounded cache.
 */
#include "ui/screens/songpick/ArtworkImages.h"

#include "library/Song.h"
#include "ui/kit/BandedDrawing.h"
#include "ui/kit/Images.h"
#include "ui/kit/RemoteImage.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SongArtworkView.h"

#include <QPainter>
#include <QUrl>

namespace vocalyte {

namespace {

// Pictures are kept at most this large on a side; the tiles show them at 150 points.
constexpr int keptSide = 320;
constexpr qsizetype cacheBytes = 64 * 1024 * 1024;
// A few screens of rows and tiles.
constexpr qsizetype placeholderCacheBytes = 8 * 1024 * 1024;

// Pictures at or below 320 on both sides are kept as they are. Larger ones are scaled so the
// shorter side becomes 320 and the aspect ratio holds, so 1000 × 600 becomes 533 × 320.
QImage reduced(const QImage& image) {
    if (image.width() <= keptSide && image.height() <= keptSide) {
        return image;
    }
    return image.scaled(keptSide, keptSide, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

} // namespace

ArtworkImages::ArtworkImages(net::HttpSession& http, RenderCache& cache, QObject* parent)
    : QObject(parent)
    , m_cache(cache)
    , m_http(http)
    , m_loaded(cacheBytes)
    , m_placeholders(placeholderCacheBytes) {}

ArtworkImages::~ArtworkImages() = default;

const QImage* ArtworkImages::image(const QString& address) {
    // A picture evicted from the loaded cache is neither failed nor loading, so the next call
    // downloads it again.
    if (const QImage* loaded = m_loaded.object(address)) {
        return loaded;
    }
    if (m_failed.contains(address) || m_loading.contains(address)) {
        return nullptr;
    }
    const QUrl url(address);
    // Addresses that are not web addresses fail at once and are remembered, so no request is made
    // for them.
    if (!RemoteImage::isWebAddress(url)) {
        m_failed.insert(address);
        return nullptr;
    }
    auto download = std::make_shared<RemoteImage>(m_http);
    // m_loading owns the download until finish takes it, and its entry stops a second request for
    // the same address.
    m_loading.insert(address, download);
    connect(download.get(), &RemoteImage::finished, this, [this, address] { finish(address); });
    download->load(url);
    return nullptr;
}

void ArtworkImages::finish(const QString& address) {
    const std::shared_ptr<RemoteImage> download = m_loading.take(address);
    if (!download) {
        return;
    }
    if (download->phase() == RemoteImage::Phase::loaded && !download->image().isNull()) {
        auto picture = std::make_unique<QImage>(reduced(download->image()));
        const qsizetype cost = picture->sizeInBytes();
        // The cost is the image's byte size, so the 64 MiB bound counts real memory; the cache
        // takes ownership of the released picture.
        m_loaded.insert(address, picture.release(), cost);
        Q_EMIT imageLoaded();
    } else {
        m_failed.insert(address);
    }
    // The download object is still inside its own signal; let it go once that returns.
    QMetaObject::invokeMethod(
        this, [download] {}, Qt::QueuedConnection);
}

void ArtworkImages::paintSongArtwork(QPainter& painter, const QRectF& frame, qreal cornerRadius,
                                     const Song& song) {
    const auto address = song.artworkURLString();
    // With no address, or with a picture not yet loaded, the placeholder is painted instead; the
    // artwork appears after imageLoaded prompts a repaint.
    const QImage* picture = address ? image(*address) : nullptr;
    if (!picture) {
        paintPlaceholder(painter, frame, cornerRadius, song.title());
        return;
    }
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // IntersectClip keeps any clip the caller already set.
    painter.setClipPath(shapes::continuousRoundedRect(frame, cornerRadius), Qt::IntersectClip);
    painter.drawImage(images::filledRect(picture->size(), frame), *picture);
    painter.restore();
}

void ArtworkImages::paintPlaceholder(QPainter& painter, const QRectF& frame, qreal cornerRadius,
                                     const QString& title) {
    // A scaled or rotated painter would blur a stored picture: draw it afresh then.
    if (painter.transform().type() > QTransform::TxTranslate) {
        SongArtworkView::paintPlaceholder(painter, m_cache, frame, cornerRadius, title);
        return;
    }
    const qreal scale = painter.device()->devicePixelRatioF();
    // Everything that changes the rendered pixels is in the key. For a 150 × 150 frame, radius 12,
    // scale 2 and title Song it reads "150 150 12 2 Song".
    const QString key =
        QStringLiteral("%1 %2 %3 %4 ").arg(frame.width()).arg(frame.height()).arg(cornerRadius).arg(scale) +
        title;
    if (const QImage* stored = m_placeholders.object(key)) {
        banded::drawImage(painter, frame.topLeft(), *stored);
        return;
    }
    // The picture is made in device pixels with the device's ratio set, so drawing it in points at
    // the frame's own size stays sharp.
    QImage picture((frame.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter onto(&picture);
    SongArtworkView::paintPlaceholder(onto, m_cache, QRectF(QPointF(), frame.size()), cornerRadius, title);
    onto.end();
    banded::drawImage(painter, frame.topLeft(), picture);
    const auto cost = static_cast<qsizetype>(picture.sizeInBytes());
    m_placeholders.insert(key, new QImage(std::move(picture)), cost);
}

} // namespace vocalyte
