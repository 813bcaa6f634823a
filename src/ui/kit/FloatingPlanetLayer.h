#pragma once

#include "ui/kit/Animations.h"
#include "ui/kit/FloatingPictureLayer.h"

namespace vocalyte {

class RenderCache;

/// The "planet" picture fitted to 220 × 220, turning once in 45 s and bobbing 12 points up and back
/// over 5.5 s each way. Its placement in the area is its parent's choice (centred by default).
///
/// The picture is the planet's surface; its light, the picture "planet-light", bobs with it but does not
/// turn, so the lit side and the terminator stay where the sun is while the bands go round.
class FloatingPlanetLayer : public FloatingPictureLayer {
public:
    explicit FloatingPlanetLayer(RenderCache& cache);

    void setPlacement(const Placement& placement) { m_placement = placement; }

    void appear(double now, const QSizeF& area) override;
    /// Only the planet's disc shows its turn, and only its round haze reaches beyond it, so a frame
    /// repaints less often and less than for a turning square picture.
    void moveOn(double now, const QRectF& area, qreal ratio, RepaintTiles& dirty) override;

    double floatOffset(double now) const { return m_floatOffset.value(now); }
    double rotation(double now) const { return m_rotation.value(now); }

protected:
    Pose poseAt(double time) const override;
    /// The turning surface under the light, which bobs with it but does not turn.
    void drawPose(QPainter& painter, const QRectF& area, const Pose& pose) const override;
    /// Nothing of the planet shows outside its round haze.
    QRectF drawnBoundsAt(const QRectF& area, const Pose& pose) const override;

private:
    /// The square around the planet's haze in the area at `pose`; nothing of it shows outside.
    QRectF hazeBoundsAt(const QRectF& area, const Pose& pose) const;

    RepeatingAnimation m_floatOffset;
    RepeatingAnimation m_rotation;
};

} // namespace vocalyte
