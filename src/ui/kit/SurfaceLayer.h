#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace vocalyte {

/// One layer of an animated surface: a star field, a floating picture, a console. The surface tells
/// it when it appears (its animations start then) and disappears, advances it to the clock time of
/// each frame and asks it to draw into the surface's area.
class SurfaceLayer {
public:
    virtual ~SurfaceLayer() = default;

    /// The surface was first shown at clock time `now`, `area` large.
    virtual void appear(double now, const QSizeF& area);
    /// The surface left the screen.
    virtual void disappear();
    /// Moves the layer's own state (timers, flights) on to `now`.
    virtual void advance(double now);
    virtual void draw(QPainter& painter, const QRectF& area, double now) const = 0;
};

/// Where a piece with a frame of its own sits in the area: in a corner or at an edge (`alignment`),
/// turned by `rotation` degrees about its centre and then moved by `offset`.
struct Placement {
    Qt::Alignment alignment = Qt::AlignCenter;
    QSizeF size;
    QPointF offset{};
    qreal rotation = 0.0;

    /// The frame in `area` before the turn. A width or height of 0 or less spans the area.
    QRectF frameIn(const QRectF& area) const;
    /// Applies the move and the turn to `painter`, so that drawing into `frameIn(area)` lands placed.
    void apply(QPainter& painter, const QRectF& area) const;
};

} // namespace vocalyte
