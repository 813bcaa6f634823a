#pragma once

#include "game/Avatar.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/PictureCache.h"
#include "ui/screens/performance/EmotionChip.h"
#include "ui/screens/performance/StagePiece.h"

#include <QImage>

#include <optional>

namespace vocalyte {

class RenderCache;
class CameraPreview;
class VocalyteEngine;
} // namespace vocalyte

namespace vocalyte::performance {

class VoiceReadout;

/// What lies over the camera picture: its outline, the singer's avatar badge in the top-leading corner
/// and the expression chip in the bottom-trailing corner. It repaints only when the chip changes.
class PreviewOverlay : public StagePiece {
    Q_OBJECT
public:
    PreviewOverlay(VocalyteEngine& engine, std::optional<Avatar> avatar, RenderCache& cache,
                   QWidget* parent = nullptr);

    const EmotionChip& chip() const { return m_chip; }
    void drawContents(QPainter& painter) override;

private:
    void takeReading();
    void paintOverlay(QPainter& painter) const;

    RenderCache& m_cache;
    VocalyteEngine& m_engine;
    std::optional<Avatar> m_avatar;
    EmotionChip m_chip;
    PictureCache m_picture;
};

/// The camera column in the stage's top-trailing corner: the live picture, mirrored, with its overlay
/// and glow, and under it, while the turn is performing, the voice readout. Without a camera picture the
/// preview stays dark. Each new camera frame is drawn once, mirrored and rounded, into a picture that
/// every display frame then blits.
class CameraCard : public StagePiece {
    Q_OBJECT
public:
    static constexpr QSize previewSize{200, 150};
    static constexpr qreal previewCornerRadius = 14.0;
    static constexpr qreal spacing = 8.0;

    CameraCard(VocalyteEngine& engine, std::optional<Avatar> avatar, const AnimationClock& clock,
               RenderCache& cache, QWidget* parent = nullptr);

    /// The card's size: the preview, and the readout under it.
    static QSize contentSize();

    /// The session's live picture; the card draws it rather than showing it.
    CameraPreview& preview() const { return *m_preview; }
    PreviewOverlay& overlay() const { return *m_overlay; }
    VoiceReadout& readout() const { return *m_readout; }
    void drawContents(QPainter& painter) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF previewRect() const;
    void drawPreview(QPainter& painter);
    /// The camera's picture as the card shows it at `ratio`: mirrored left to right, as a mirror shows
    /// the singer, and cut to the preview's rounded shape.
    QImage previewPicture(qreal ratio);
    /// Opaque where the preview's rounded shape is, at `ratio`.
    static QImage previewShapeMask(qreal ratio);
    /// A new camera frame changes only the picture: its glow, frame and readout stay as they are.
    void previewChanged();

    RenderCache& m_cache;
    VocalyteEngine& m_engine;
    CameraPreview* m_preview;
    PreviewOverlay* m_overlay;
    VoiceReadout* m_readout;
    QImage m_picture;
    QImage m_shapeMask;
    qint64 m_frameKey = 0;
};

} // namespace vocalyte::performance
