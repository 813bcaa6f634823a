/*
 * Paints one catalogue search result and acts on its clicks. ClickableWidget's click runs
 * addAction, which calls the stored callback only while the track is not yet added.
 * setAlreadyAdded changes the mark, the accessible name and the paint together. All painting
 * happens inside rowRect, the widget inset by bleed on every side, so the focus ring around the
 * row stays within the widget. The artwork comes from the shared ArtworkImages, and the
 * placeholder is painted until this row's picture has loaded.
 */
#include "ui/screens/songpick/CatalogueResultRow.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Images.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"
#include "ui/screens/songpick/ArtworkImages.h"
#include "ui/screens/songpick/SongPickAccessibility.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vocalyte {

namespace {

constexpr qreal sideInset = 16.0;
constexpr qreal spacing = 16.0;
constexpr qreal artworkSide = 44.0;
constexpr qreal radius = 10.0;
constexpr qreal resultRowRadius = 14.0;
// Row height without bleed; the size hints grow it by bleed on every side, so a 400 by 64 row asks
// for 400 + 2·bleed by 64 + 2·bleed.
constexpr int rowHeight = 64;
// The artwork is fetched at twice its size, for sharp pictures on dense screens.
constexpr int artworkPixels = 88;

QFont titleFont() {
    return fonts::face(u"Poppins-Bold", 14.0);
}

QFont artistFont() {
    return fonts::textStyle(fonts::TextStyle::caption);
}

// The mark's side follows the title3 text size, so layout, paint and the minimum width all agree
// on it.
qreal markSide() {
    return symbols::sideFor(fonts::textStyleSize(fonts::TextStyle::title3));
}

} // namespace

// The click handler captures this and only forwards to addAction, so the callback's already-added
// guard applies to every click.
CatalogueResultRow::CatalogueResultRow(music::CatalogueTrack track, bool alreadyAdded,
                                       std::function<void()> onAdd, ArtworkImages& artwork,
                                       RenderCache& cache, QWidget* parent)
    : ClickableWidget([this] { addAction(); }, parent)
    , m_cache(cache)
    , m_track(std::move(track))
    , m_alreadyAdded(alreadyAdded)
    , m_onAdd(std::move(onAdd))
    , m_artwork(artwork) {
    // Before anything that makes Qt look up and keep this widget's accessible element.
    SongPickAccessibility::install();
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(accessibleText());
    // Any picture that arrives repaints every row, not only the row it belongs to; on repaint each
    // row asks again and finds its own picture once it is cached.
    connect(&m_artwork, &ArtworkImages::imageLoaded, this, qOverload<>(&QWidget::update));
}

// Only a real change resets the accessible name and repaints.
void CatalogueResultRow::setAlreadyAdded(bool added) {
    if (added != m_alreadyAdded) {
        m_alreadyAdded = added;
        setAccessibleName(accessibleText());
        update();
    }
}

// For example, title "Hello" and artist "Adele", once added, read "Hello, Adele, in your songs".
QString CatalogueResultRow::accessibleText() const {
    return m_track.title + QStringLiteral(", ") + m_track.artistName +
           (m_alreadyAdded ? QStringLiteral(", in your songs") : QString());
}

QString CatalogueResultRow::markSymbol() const {
    return m_alreadyAdded ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("plus.circle");
}

// m_onAdd may be empty, so it is checked before the call.
void CatalogueResultRow::addAction() {
    if (!m_alreadyAdded && m_onAdd) {
        m_onAdd();
    }
}

QSize CatalogueResultRow::sizeHint() const {
    return QSize(400, rowHeight).grownBy({bleed, bleed, bleed, bleed});
}

// Narrowest useful row: 16 + 44 + 16 + 16 + the mark side + 16, i.e. 108 plus the mark, before
// bleed.
QSize CatalogueResultRow::minimumSizeHint() const {
    return QSize(static_cast<int>(2 * sideInset + artworkSide + 2 * spacing + markSide()), rowHeight)
        .grownBy({bleed, bleed, bleed, bleed});
}

QRectF CatalogueResultRow::rowRect() const {
    return QRectF(rect()).adjusted(bleed, bleed, -bleed, -bleed);
}

// Clicks in the bleed margin fall outside rowRect and do not add the track.
bool CatalogueResultRow::hits(const QPointF& position) const {
    return rowRect().contains(position);
}

void CatalogueResultRow::setHovered(bool hovered) {
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void CatalogueResultRow::enterEvent(QEnterEvent* event) {
    setHovered(true);
    ClickableWidget::enterEvent(event);
}

void CatalogueResultRow::leaveEvent(QEvent* event) {
    setHovered(false);
    ClickableWidget::leaveEvent(event);
}

// The address is optional; a track without one skips the lookup and gets the placeholder, just as
// a picture that is still loading or has failed does.
void CatalogueResultRow::paintArtwork(QPainter& painter, const QRectF& frame) {
    const QPainterPath shape = shapes::continuousRoundedRect(frame, radius);
    const auto address = m_track.artworkUrl(artworkPixels, artworkPixels);
    const QImage* picture = address ? m_artwork.image(address->toString(QUrl::FullyEncoded)) : nullptr;
    if (picture) {
        // Save and restore keep the rounded clip from cutting the mark and text drawn after the
        // artwork.
        painter.save();
        painter.setClipPath(shape, Qt::IntersectClip);
        painter.drawImage(images::filledRect(picture->size(), frame), *picture);
        painter.restore();
        return;
    }
    painter.fillPath(shape, Color::withOpacity(Color::accentBlue(), 0.15));
    const qreal side = symbols::sideFor(fonts::textStyleSize(fonts::TextStyle::body));
    QRectF note(0, 0, side, side);
    note.moveCenter(frame.center());
    symbols::draw(painter, m_cache, u"music.note", note, Qt::white);
}

void CatalogueResultRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF whole = rowRect();
    if (m_hovered) {
        painter.fillPath(shapes::continuousRoundedRect(whole, resultRowRadius),
                         Color::withOpacity(Qt::white, 0.07));
    }
    // A 44-point square, 16 in from the row's left edge and centred vertically.
    const QRectF artwork(whole.left() + sideInset, whole.center().y() - artworkSide / 2.0, artworkSide,
                         artworkSide);
    paintArtwork(painter, artwork);

    const qreal side = markSide();
    const QRectF mark(whole.right() - sideInset - side, whole.center().y() - side / 2.0, side, side);
    symbols::draw(painter, m_cache, markSymbol(), mark,
                  m_alreadyAdded ? Color::green() : Color::accentBlue());

    const qreal textLeft = artwork.right() + spacing;
    // The text runs from the artwork to the mark, with spacing + 8 + spacing (40) left before the
    // mark. For a row 400 wide with mark side s, that gives 400 − 16 − 44 − 16 − 40 − 16 − s = 268
    // − s. The result is clamped at 0 so a squeezed row never gets a negative width.
    const qreal textWidth = std::max(0.0, mark.left() - spacing - 8.0 - spacing - textLeft);
    const QFontMetricsF titleMetrics(titleFont());
    const QFontMetricsF artistMetrics(artistFont());
    // Title and artist are stacked with a 2-point gap, and the pair is centred on the row.
    const qreal top = whole.center().y() - (titleMetrics.height() + 2.0 + artistMetrics.height()) / 2.0;
    painter.setFont(titleFont());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(m_track.title, Qt::ElideRight, textWidth));
    painter.setFont(artistFont());
    painter.setPen(Color::withOpacity(Qt::white, 0.5));
    painter.drawText(QRectF(textLeft, top + titleMetrics.height() + 2.0, textWidth, artistMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     artistMetrics.elidedText(m_track.artistName, Qt::ElideRight, textWidth));
    // The ring is drawn last, over the hover fill.
    if (focusring::shows(*this)) {
        focusring::draw(painter, whole, resultRowRadius);
    }
}

} // namespace vocalyte
