#pragma once

#include "ui/kit/SurfaceLayer.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

namespace vocalyte {

/// The palette's space gradient over the whole area, rendered once per size.
class BackdropGradientLayer : public SurfaceLayer {
public:
    void draw(QPainter& painter, const QRectF& area, double now) const override;

private:
    mutable QImage m_rendered;
};

/// A still picture of the resources, placed in the area and fitted, filled or stretched into its frame.
/// Only the parts of the picture that are not fully transparent are blitted each frame, so a large
/// overlay such as the cockpit costs little where it is empty.
class PictureLayer : public SurfaceLayer {
public:
    enum class Scaling { fit, fill, stretch };

    PictureLayer(QString name, Scaling scaling, Placement placement);

    const QString& name() const { return m_name; }
    void draw(QPainter& painter, const QRectF& area, double now) const override;

private:
    QString m_name;
    Scaling m_scaling;
    Placement m_placement;
    mutable QImage m_rendered;
    mutable std::vector<QRect> m_tiles;
};

} // namespace vocalyte
