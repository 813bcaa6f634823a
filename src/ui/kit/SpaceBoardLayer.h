#pragma once

#include "ui/kit/Animations.h"
#include "ui/kit/SoundwaveBar.h"
#include "ui/kit/SpaceBoardLEDButton.h"
#include "ui/kit/SurfaceLayer.h"

#include <QImage>

#include <functional>
#include <vector>

namespace vocalyte {

class RenderCache;

/// The cockpit console: the "space-board-blank" picture fitted to 480 × 180 with, on it, a red dial
/// whose needle turns once every 4 s, a yellow gauge whose needle sweeps between −70° and +70° over
/// 2.5 s each way, a soundwave display of seven pulsing bars and eight blinking lights. Its placement
/// is its parent's choice (centred by default). Its needles and bars are quick, so it presents on the
/// brisk grid, repainting only its moving parts; what never moves is one cached picture, and each frame draws
/// the moving parts once onto a copy of it.
class SpaceBoardLayer : public SurfaceLayer {
public:
    static constexpr QSizeF frameSize{480.0, 180.0};

    SpaceBoardLayer(RenderCache& cache);

    void setPlacement(const Placement& placement) { m_placement = placement; }
    const Placement& placement() const { return m_placement; }

    void appear(double now, const QSizeF& area) override;
    void draw(QPainter& painter, const QRectF& area, double now) const override;
    QRectF paintedBounds(const QRectF& area, double now) const override;
    /// Where the console's picture is opaque: its moving parts lie on it, so a frame draws nothing behind.
    QRegion opaqueRegion(const QRectF& area, qreal ratio) const override;
    /// Repaints the dials, the display and the lights whenever one of them changes visibly.
    void moveOn(double now, const QRectF& area, qreal ratio, RepaintTiles& dirty) override;
    /// The needles and bars cross a few points in a fraction of a second: forty pictures a second show
    /// them moving smoothly.
    Pace pace() const override { return Pace::brisk; }

    double dialRotation1(double now) const { return m_dialRotation1.value(now); }
    double dialRotation2(double now) const { return m_dialRotation2.value(now); }
    const std::vector<SoundwaveBar>& bars() const { return m_bars; }
    const std::vector<SpaceBoardLEDButton>& lights() const { return m_lights; }

private:
    /// Everything that does not move, drawn about the console's centre.
    void drawStillParts(QPainter& painter) const;
    /// The still parts rendered at `ratio`, to be drawn at `stillArea` about the console's centre.
    const QImage& stillParts(qreal ratio) const;
    /// The whole console as it looks at clock time `now`, drawn like the still parts. A frame draws its
    /// moving parts once into it, however many strips of the console a surface then repaints.
    const QImage& pictureAt(double now, qreal ratio) const;
    /// A part drawn once into a picture on the pixels of the console's picture, laid at `topLeft` about
    /// the console's centre.
    struct Sprite {
        QImage image;
        QPointF topLeft;
    };
    /// The lights' glows and discs and the dials' dots at full strength, rendered once per pixel ratio:
    /// a frame lays them instead of drawing their shapes and glows afresh.
    struct Sprites {
        std::vector<Sprite> glows;
        std::vector<Sprite> discs;
        std::vector<Sprite> dots;
        qreal ratio = 0.0;
    };
    const Sprites& sprites(qreal ratio) const;
    /// Renders `paint`, which draws about the console's centre within `reach`, into a sprite at `ratio`.
    static Sprite spriteOf(const QRectF& reach, qreal ratio, const std::function<void(QPainter&)>& paint);
    void drawMovingParts(QPainter& painter, double now, qreal ratio) const;
    /// Positions of the eight lights, in the order of `m_lights`.
    std::vector<QPointF> lightCentres() const;
    /// Whether anything that moves looks different at `later` than at `earlier`.
    bool movedBetween(double earlier, double later, qreal ratio) const;
    /// The places of the moving parts, about the console's centre.
    std::vector<QRectF> movingPartsBounds() const;

    RenderCache& m_cache;
    Placement m_placement;
    RepeatingAnimation m_dialRotation1;
    RepeatingAnimation m_dialRotation2;
    std::vector<SoundwaveBar> m_bars;
    /// The four lights of the small block, then the four large ones.
    std::vector<SpaceBoardLEDButton> m_lights;
    /// The still parts rendered once per pixel ratio.
    mutable QImage m_stillParts;
    mutable Sprites m_sprites;
    mutable QImage m_picture;
    mutable double m_pictureTime = -1.0;
};

} // namespace vocalyte
