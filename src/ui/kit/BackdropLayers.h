#pragma once

#include "ui/kit/SurfaceLayer.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace vocalyte {

class RenderCache;

/// The palette's space gradient over the whole area, rendered once per size. Still: it never presents
/// anything new, and each repaint copies the part it needs.
class BackdropGradientLayer : public SurfaceLayer {
public:
    void draw(QPainter& painter, const QRectF& area, double now) const override;

private:
    mutable QImage m_rendered;
};

/// A still picture, placed in the area and fitted, filled or stretched into its frame.
/// A fitted picture keeps to the side of its frame that the placement's alignment names; a filled one
/// may be clipped to its frame. It is rendered once per size and pixel ratio, and only the parts that
/// are not fully transparent are blitted, so a large overlay such as the cockpit costs little where it is
/// empty. Still: it never presents anything new.
class PictureLayer : public SurfaceLayer {
public:
    enum class Scaling { fit, fill, stretch };
    enum class Overflow { shown, clipped };

    PictureLayer(QString name, Scaling scaling, Placement placement, RenderCache& cache,
                 Overflow overflow = Overflow::shown);

    const QString& name() const { return m_name; }
    void draw(QPainter& painter, const QRectF& area, double now) const override;
    QRectF paintedBounds(const QRectF& area, double now) const override;
    /// Where the picture is opaque; a turned picture claims nothing.
    QRegion opaqueRegion(const QRectF& area, qreal ratio) const override;

private:
    RenderCache& m_cache;
    QString m_name;
    QSizeF m_naturalSize;
    /// Where the picture lands within `frame`.
    QRectF targetIn(const QRectF& frame) const;
    /// The picture rendered for `target` at `ratio`, kept until the size in pixels changes.
    const QImage& renderedFor(const QRectF& target, qreal ratio) const;

    Scaling m_scaling;
    Placement m_placement;
    Overflow m_overflow;
    mutable QImage m_rendered;
    mutable QSize m_renderedPixels;
    /// The 64-pixel tiles of `m_rendered` that are not fully transparent.
    mutable QRegion m_tiles;
};

} // namespace vocalyte
