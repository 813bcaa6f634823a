#pragma once

#include "ui/kit/RepaintTiles.h"

#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <QTransform>

class QPainter;

namespace vocalyte {

/// One layer of an animated surface: a star field, a floating picture, a console. The surface tells
/// it when it appears (its animations start then) and disappears, and advances it to the clock time of
/// each frame.
///
/// A layer shows the picture of one clock time, its shown time, and the surface draws it at that time
/// (the window's rule, see FrameTicker). On each frame the layer moves its shown time on only where its
/// picture changes visibly and marks all it covered and now covers, so the surface repaints just those
/// places; anything drawn again elsewhere, because another layer changed there, comes out exactly as it
/// was.
class SurfaceLayer {
public:
    virtual ~SurfaceLayer() = default;

    /// The surface was first shown at clock time `now`, `area` large.
    virtual void appear(double now, const QSizeF& area);
    /// The surface left the screen.
    virtual void disappear();
    /// Moves the layer's own state (timers, flights) on to `now`.
    virtual void advance(double now);
    /// Draws the picture of clock time `now` into `area`. Where the painter clips, only the clipped part
    /// needs to be right.
    virtual void draw(QPainter& painter, const QRectF& area, double now) const = 0;
    /// Where drawing the picture of clock time `now` into `area` may change pixels, so that a surface
    /// repainting elsewhere need not draw the layer at all: the whole area unless the layer knows better.
    virtual QRectF paintedBounds(const QRectF& area, double now) const;
    /// Where the layer paints every pixel opaque whatever it presents, in whole points of `area` at
    /// `ratio` device pixels per point: what lies behind it there never shows, so the surface neither
    /// draws nor repaints it. Nowhere unless the layer knows better.
    virtual QRegion opaqueRegion(const QRectF& area, qreal ratio) const;

    /// One frame at `now`, after `advance(now)`: adds to `dirty` where the picture of `now` differs
    /// visibly, at `ratio` device pixels per point, from the one shown, and shows `now` from then on if it
    /// does. A still layer never changes.
    virtual void moveOn(double now, const QRectF& area, qreal ratio, RepaintTiles& dirty);
    /// Shows the picture of `now`, as when the whole area is painted afresh.
    virtual void showAt(double now) { m_shownTime = now; }
    double shownTime() const { return m_shownTime; }

    /// How often the layer's motion is worth presenting (see FrameTicker): slow motion and still
    /// pictures on the slow grid, small quick motion on the brisk grid, fast motion on every frame.
    enum class Pace { slow, brisk, everyFrame };
    virtual Pace pace() const { return Pace::slow; }
    /// The ticker interval the layer's pace asks for, in milliseconds.
    int interval() const;
    /// Whether the frame at `now` is one where the layer looks for a change: every frame at the
    /// every-frame pace, the first frame of each step of its grid otherwise.
    bool takesFrameAt(double now);

protected:
    double m_shownTime = 0.0;

private:
    double m_gridStep = -1.0;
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
    /// The move and the turn, so that drawing into `frameIn(area)` lands placed.
    QTransform transformIn(const QRectF& area) const;
    /// Applies `transformIn(area)` to `painter`.
    void apply(QPainter& painter, const QRectF& area) const;
};

/// The smallest whole-point rectangle holding `rect` and `margin` points around it, for repainting.
QRect repaintRect(const QRectF& rect, qreal margin = 2.0);

} // namespace vocalyte
