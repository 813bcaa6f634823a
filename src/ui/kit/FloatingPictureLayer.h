#pragma once

#include "ui/kit/SurfaceLayer.h"

#include <QString>

namespace vocalyte {

/// A picture fitted into its placed frame that floats: moved by an offset and turned about the frame's
/// centre, both animated by the subclass. A frame repaints it only once it has moved by half a device
/// pixel somewhere, and then only its own bounds.
class FloatingPictureLayer : public SurfaceLayer {
public:
    const QString& name() const { return m_name; }
    const Placement& placement() const { return m_placement; }

    void draw(QPainter& painter, const QRectF& area, double now) const override;
    QRectF paintedBounds(const QRectF& area, double now) const override;
    void moveOn(double now, const QRectF& area, qreal ratio, RepaintTiles& dirty) override;

protected:
    struct Pose {
        QPointF offset;
        qreal degrees = 0.0;
    };

    FloatingPictureLayer(QString name, Placement placement);
    virtual Pose poseAt(double time) const = 0;

    Placement m_placement;

private:
    /// Where the picture lands in the area at `pose`.
    QRectF boundsAt(const QRectF& area, const Pose& pose) const;
    QTransform transformAt(const QRectF& area, const Pose& pose) const;

    QString m_name;
};

} // namespace vocalyte
