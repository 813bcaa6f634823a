#pragma once

#include "ui/kit/SurfaceLayer.h"

#include <QImage>
#include <QString>

namespace vocalyte {

class RenderCache;

/// A picture fitted into its placed frame that floats: moved by an offset and turned about the frame's
/// centre, both animated by the subclass. It sways slowly, so it presents on the slow grid, a new pose
/// only once the picture has moved by half a device pixel somewhere, and then repaints only its own
/// bounds.
///
/// The picture at the shown pose is rendered once, on whole device pixels, and every repaint blits it:
/// a repaint of another layer's tile over it costs a copy, and draws exactly the pixels that the whole
/// picture shows (a turned picture resampled within each clipped strip would come out a little
/// differently in each).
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

    FloatingPictureLayer(QString name, Placement placement, RenderCache& cache);
    virtual Pose poseAt(double time) const = 0;
    /// Draws the layer at `pose` into `area`: the picture, moved and turned.
    virtual void drawPose(QPainter& painter, const QRectF& area, const Pose& pose) const;
    /// Where drawing the layer at `pose` may change pixels.
    virtual QRectF drawnBoundsAt(const QRectF& area, const Pose& pose) const;

    RenderCache& m_cache;
    Placement m_placement;
    /// The picture's own size, from its file.
    QSizeF m_naturalSize;

private:
    struct Rendered {
        QImage image;
        /// The image's top-left corner, in device pixels of the area.
        QPoint origin;
        double time = -1.0;
        QSizeF area;
        qreal ratio = 0.0;
    };

    /// Where the picture lands in the area at `pose`.
    QRectF boundsAt(const QRectF& area, const Pose& pose) const;
    QTransform transformAt(const QRectF& area, const Pose& pose) const;
    const Rendered& renderedAt(const QRectF& area, double time, qreal ratio) const;

    QString m_name;
    mutable Rendered m_rendered;
};

} // namespace vocalyte
