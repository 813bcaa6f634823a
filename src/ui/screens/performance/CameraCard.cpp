/*
 * Builds the stage's camera column from two stage pieces. PreviewOverlay caches its outline,
 * avatar badge and expression chip as one picture and redraws it only when the engine's reading
 * maps to another chip. CameraCard owns a hidden CameraPreview, the overlay and a voice readout as
 * children. Each camera frame signal repaints only the preview rectangle, and drawPreview rebuilds
 * the mirrored, rounded image only when the frame's cache key or the pixel ratio changes, so other
 * repaints just blit it. resizeEvent keeps the overlay on the preview and the readout under its
 * right edge.
 */
#include "ui/screens/performance/CameraCard.h"

#include "engine/VocalyteEngine.h"
#include "ui/kit/BandedDrawing.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/screens/performance/AvatarView.h"
#include "ui/screens/performance/VoiceReadout.h"
#include "vision/CameraPreview.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace vocalyte::performance {

namespace {

// The card's margin around its content, room for the shadow drawn around the preview.
constexpr int glowMargin = 13;
// Room for the 1.5-wide outline, half of which falls outside the preview's edge.
constexpr int outlineMargin = 1;
constexpr qreal cornerInset = 8.0;
constexpr qreal badgeSide = 36.0;
constexpr qreal badgeAvatarShare = 0.8;

QPainterPath previewShape(const QRectF& rect) {
    return shapes::continuousRoundedRect(rect, CameraCard::previewCornerRadius);
}

} // namespace

PreviewOverlay::PreviewOverlay(VocalyteEngine& engine, std::optional<Avatar> avatar, RenderCache& cache,
                               QWidget* parent)
    : StagePiece(outlineMargin, parent)
    , m_cache(cache)
    , m_engine(engine)
    , m_avatar(std::move(avatar))
    , m_chip(EmotionChip::forReading(engine.currentReading())) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&m_engine, &VocalyteEngine::currentReadingChanged, this, &PreviewOverlay::takeReading);
}

void PreviewOverlay::takeReading() {
    const EmotionChip chip = EmotionChip::forReading(m_engine.currentReading());
    // Readings that map to the same chip cost no repaint, and the cached picture is kept.
    if (chip == m_chip) {
        return;
    }
    m_chip = chip;
    // The picture's key is always 0, so only this invalidate makes it redraw with the new chip.
    m_picture.invalidate();
    update();
}

void PreviewOverlay::drawContents(QPainter& painter) {
    m_picture.draw(
        painter, size(), 0, [this](QPainter& content) { paintOverlay(content); }, rect());
}

void PreviewOverlay::paintOverlay(QPainter& painter) const {
    const QRectF preview = contentRect();
    painter.setPen(QPen(Color::withOpacity(Color::accentBlue(), 0.4), 1.5));
    painter.drawPath(previewShape(preview));

    // A 36-pixel circle set 8 in from the preview's top-left corner.
    const QRectF badge(preview.left() + cornerInset, preview.top() + cornerInset, badgeSide, badgeSide);
    QPainterPath circle;
    circle.addEllipse(badge);
    painter.fillPath(circle, Color::withOpacity(Qt::black, 0.5));
    painter.save();
    // The clip keeps the avatar inside the circle; restore drops it before the ring is stroked.
    painter.setClipPath(circle);
    // The avatar box is 0.8 of the badge, 28.8 pixels, centred on it.
    QRectF avatar(0, 0, badgeSide * badgeAvatarShare, badgeSide * badgeAvatarShare);
    avatar.moveCenter(badge.center());
    paintAvatarView(painter, m_cache, avatar, m_avatar);
    painter.restore();
    painter.setPen(QPen(Color::withOpacity(Color::accentBlue(), 0.7), 1.5));
    painter.drawEllipse(badge);

    const QSizeF chipSize = m_chip.size();
    // The chip's own size sets how far left and up it starts, so it ends 8 in from the
    // bottom-right corner.
    m_chip.paint(painter, m_cache,
                 QRectF(QPointF(preview.right() - cornerInset - chipSize.width(),
                                preview.bottom() - cornerInset - chipSize.height()),
                        chipSize));
}

CameraCard::CameraCard(VocalyteEngine& engine, std::optional<Avatar> avatar, const AnimationClock& clock,
                       RenderCache& cache, QWidget* parent)
    : StagePiece(glowMargin, parent)
    , m_cache(cache)
    , m_engine(engine)
    , m_preview(new CameraPreview(engine.camera().capture(), this))
    , m_overlay(new PreviewOverlay(engine, std::move(avatar), cache, this))
    , m_readout(new VoiceReadout(engine, clock, this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Not shown itself: the card draws its picture mirrored.
    m_preview->hide();
    // Hidden and outside any layout, the preview gets its size here.
    m_preview->resize(previewSize);
    if (const auto& capture = m_preview->capture()) {
        // Queued, so the repaint request runs from the event loop rather than inside the capture's
        // signal emission.
        connect(capture.get(), &camera::CameraCapture::previewChanged, this, &CameraCard::previewChanged,
                Qt::QueuedConnection);
    }
    // Matches the engine's state at once, then follows isPerformingChanged.
    m_readout->setVisible(m_engine.isPerforming());
    connect(&m_engine, &VocalyteEngine::isPerformingChanged, this,
            [this] { m_readout->setVisible(m_engine.isPerforming()); });
}

QSize CameraCard::contentSize() {
    // E.g. 200 wide and 150 + 8 + the readout's height high.
    return {previewSize.width(),
            previewSize.height() + static_cast<int>(spacing) + VoiceReadout::size.height()};
}

QRectF CameraCard::previewRect() const {
    const QRectF content = contentRect();
    return {content.topLeft(), QSizeF(previewSize)};
}

void CameraCard::resizeEvent(QResizeEvent* event) {
    StagePiece::resizeEvent(event);
    const QRect preview = previewRect().toRect();
    m_overlay->placeContent(preview);
    const QRectF content = contentRect();
    // Right-aligned to the content and 8 below the preview; QRect::bottom is top + height − 1,
    // hence the + 1.
    m_readout->move(static_cast<int>(content.right()) - VoiceReadout::size.width(),
                    preview.bottom() + 1 + static_cast<int>(spacing));
}

void CameraCard::previewChanged() {
    // Only the preview's pixels, aligned outward to whole pixels, are repainted, so the glow and
    // readout are left alone.
    update(previewRect().toAlignedRect());
}

QImage CameraCard::previewShapeMask(qreal ratio) {
    // Sized in device pixels and tagged with the ratio, so it covers previewSize in logical units
    // with sharp edges.
    QImage mask(previewSize * ratio, QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(ratio);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(previewShape(QRectF(QPointF(0, 0), QSizeF(previewSize))), Qt::black);
    return mask;
}

QImage CameraCard::previewPicture(qreal ratio) {
    // The mask is rebuilt only on first use or when the pixel ratio changes.
    if (m_shapeMask.isNull() || m_shapeMask.devicePixelRatio() != ratio) {
        m_shapeMask = previewShapeMask(ratio);
    }
    QImage picture(previewSize * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    const QRectF bounds(QPointF(0, 0), QSizeF(previewSize));
    // Each frame is scaled and mirrored in one pass, then cut to the rounded shape by a mask drawn once.
    banded::paintInto(picture, [&](QPainter& painter) {
        // Black first, so anything the frame leaves uncovered stays dark.
        painter.fillRect(bounds, Qt::black);
        painter.save();
        // Translating by the width, then scaling x by −1, maps x to width − x, mirroring the frame
        // within the same bounds.
        painter.translate(bounds.width(), 0.0);
        painter.scale(-1.0, 1.0);
        m_preview->drawContents(painter);
        painter.restore();
        // DestinationIn keeps the picture only where the mask is opaque, cutting it to the rounded
        // shape with antialiased edges.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(QPointF(0, 0), m_shapeMask);
    });
    return picture;
}

void CameraCard::drawPreview(QPainter& painter) {
    const QImage& frame = m_preview->currentImage();
    // No frame yet: the black fill drawn by drawContents is left showing.
    if (frame.isNull()) {
        return;
    }
    // Without a device the ratio falls back to 1.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // A new image gets a new cacheKey, so an unchanged frame at the same ratio reuses the last
    // picture.
    if (frame.cacheKey() != m_frameKey || m_picture.devicePixelRatio() != ratio) {
        m_picture = previewPicture(ratio);
        m_frameKey = frame.cacheKey();
    }
    banded::drawImage(painter, previewRect().topLeft(), m_picture);
}

void CameraCard::drawContents(QPainter& painter) {
    const QPainterPath shape = previewShape(previewRect());
    // Shadow first, then the black fill over the shape, so a missing frame still shows a dark
    // preview inside the glow.
    glow::drawShadow(painter, m_cache, shape, {Color::withOpacity(Color::accentBlue(), 0.2), 8.0, {}});
    painter.fillPath(shape, Qt::black);
    drawPreview(painter);
}

} // namespace vocalyte::performance
