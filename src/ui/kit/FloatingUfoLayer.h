#pragma once

#include "ui/kit/Animations.h"
#include "ui/kit/FloatingPictureLayer.h"

namespace vocalyte {

class RenderCache;

/// A saucer picture (`name`) fitted to a `size` × `size` square, swaying 18 points sideways over 4.8 s
/// and rocking between 0° and 6° over 6.5 s, each way and back, on top of its placement's own turn.
class FloatingUfoLayer : public FloatingPictureLayer {
public:
    FloatingUfoLayer(QString name, qreal size, RenderCache& cache);

    qreal size() const { return m_size; }
    /// Where the square sits; its size is always `size` × `size`.
    void setPlacement(Placement placement);

    void appear(double now, const QSizeF& area) override;

    double floatOffset(double now) const { return m_floatOffset.value(now); }
    double rotation(double now) const { return m_rotation.value(now); }

protected:
    Pose poseAt(double time) const override;

private:
    qreal m_size;
    RepeatingAnimation m_floatOffset;
    RepeatingAnimation m_rotation;
};

} // namespace vocalyte
