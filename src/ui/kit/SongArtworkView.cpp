/*
 * Shows a square picture for a song. Until a remote image has loaded, it paints a gradient
 * placeholder with a note symbol. Once loaded, it paints the image clipped to a continuous rounded
 * rectangle. The title and the optional address are copied at construction, and showEvent starts
 * the only download the first time the view is shown. Its finished signal repaints the view and is
 * passed on as artworkFinished. The placeholder helpers are static, so other views can paint the
 * same placeholder from just a title.
 */
#include "ui/kit/SongArtworkView.h"

#include "library/Song.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Images.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"

#include <QHash>
#include <QPainter>

#include <cmath>

namespace vocalyte {

SongArtworkView::SongArtworkView(const Song& song, qreal size, qreal cornerRadius, net::HttpSession& http,
                                 RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_title(song.title())
    , m_artworkAddress(song.artworkURLString())
    , m_size(size)
    , m_cornerRadius(cornerRadius)
    , m_artwork(http) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The fractional size is rounded up for the fixed widget size: 56.4 gives 57. paintEvent then
    // centres the exact-size frame in it.
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    connect(&m_artwork, &RemoteImage::finished, this, [this] {
        update();
        Q_EMIT artworkFinished();
    });
}

bool SongArtworkView::showsArtwork() const {
    return m_artwork.phase() == RemoteImage::Phase::loaded;
}

QSize SongArtworkView::sizeHint() const {
    const int side = static_cast<int>(std::ceil(m_size));
    return {side, side};
}

// The hash taken modulo 100 and divided by 100 gives one of 100 hues, from 0.00 to 0.99.
qreal SongArtworkView::placeholderHue(const QString& title) {
    // A fixed seed keeps the hue stable for the whole run.
    return static_cast<qreal>(qHash(title, 0) % 100) / 100.0;
}

std::pair<QColor, QColor> SongArtworkView::placeholderColors(const QString& title) {
    const auto hue = static_cast<float>(placeholderHue(title));
    // Both colours share the hue. The second is more saturated and much darker, so the diagonal
    // gradient runs from light to dark.
    return {QColor::fromHsvF(hue, 0.5f, 0.72f), QColor::fromHsvF(hue, 0.62f, 0.43f)};
}

void SongArtworkView::paintPlaceholder(QPainter& painter, RenderCache& cache, const QRectF& frame,
                                       qreal cornerRadius, const QString& title) {
    // save and restore keep the caller's painter state intact, since this is drawn into other
    // views' painters too.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const auto [top, bottom] = placeholderColors(title);
    QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    painter.fillPath(shapes::continuousRoundedRect(frame, cornerRadius), gradient);
    // The note symbol is sized from 30 % of the frame width through sideFor, then centred in the
    // frame.
    const qreal side = symbols::sideFor(frame.width() * 0.3);
    QRectF box(0, 0, side, side);
    box.moveCenter(frame.center());
    symbols::draw(painter, cache, u"music.note", box, Color::withOpacity(Qt::white, 0.85));
    painter.restore();
}

void SongArtworkView::showEvent(QShowEvent* event) {
    // m_started lets the download start once only: showing the view again after hiding it does not
    // reload. A song without an address never loads and keeps its placeholder.
    if (!m_started && m_artworkAddress) {
        m_started = true;
        m_artwork.load(QUrl(*m_artworkAddress));
    }
    QWidget::showEvent(event);
}

void SongArtworkView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QRectF frame(0, 0, m_size, m_size);
    frame.moveCenter(QRectF(rect()).center());
    // Every phase other than loaded, including a failed download, falls back to the placeholder.
    if (!showsArtwork()) {
        paintPlaceholder(painter, m_cache, frame, m_cornerRadius, m_title);
        return;
    }
    painter.setClipPath(shapes::continuousRoundedRect(frame, m_cornerRadius));
    const QImage& image = m_artwork.image();
    // The clip path trims whatever part of the image's rectangle lies outside the rounded frame.
    painter.drawImage(images::filledRect(image.size(), frame), image);
}

} // namespace vocalyte
