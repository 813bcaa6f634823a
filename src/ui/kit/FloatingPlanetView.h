#pragma once

#include "ui/kit/Animations.h"
#include "ui/kit/FloatingPictureLayer.h"

namespace vocalyte {

/// The "planet" picture fitted to 220 × 220, turning once in 45 s and bobbing 12 points up and back
/// over 5.5 s each way. Its placement in the area is its parent's choice (centred by default).
class FloatingPlanetView : public FloatingPictureLayer {
public:
    FloatingPlanetView();

    void setPlacement(const Placement& placement) { m_placement = placement; }

    void appear(double now, const QSizeF& area) override;

    double floatOffset(double now) const { return m_floatOffset.value(now); }
    double rotation(double now) const { return m_rotation.value(now); }

protected:
    Pose poseAt(double time) const override;

private:
    RepeatingAnimation m_floatOffset;
    RepeatingAnimation m_rotation;
};

} // namespace vocalyte
