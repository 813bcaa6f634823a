#pragma once

#include "ui/kit/Animations.h"
#include "ui/kit/SurfaceLayer.h"

namespace vocalyte {

/// The "planet" picture fitted to 220 × 220, turning once in 45 s and bobbing 12 points up and back
/// over 5.5 s each way. Its placement in the area is its parent's choice (centred by default).
class FloatingPlanetView : public SurfaceLayer {
public:
    FloatingPlanetView();

    void setPlacement(const Placement& placement) { m_placement = placement; }
    const Placement& placement() const { return m_placement; }

    void appear(double now, const QSizeF& area) override;
    void draw(QPainter& painter, const QRectF& area, double now) const override;

    double floatOffset(double now) const { return m_floatOffset.value(now); }
    double rotation(double now) const { return m_rotation.value(now); }

private:
    Placement m_placement;
    RepeatingAnimation m_floatOffset;
    RepeatingAnimation m_rotation;
};

} // namespace vocalyte
