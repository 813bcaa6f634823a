#pragma once

#include "ui/kit/Animations.h"
#include "ui/kit/SurfaceLayer.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QSizeF>

#include <vector>

namespace vocalyte {

class RenderCache;

/// Two copies of the "bg-stars" field filling the area: one turning once in 120 s while breathing
/// between scale 1 and 1.15 over 25 s (opacity 0.8), the other turning the other way once in 180 s and
/// breathing between 1.1 and 0.95 over 35 s (opacity 0.4, screen blend). The field's stars are read from
/// the picture and drawn as cached sprites on whole device pixels, and the field repeats beyond its
/// edges, so a turned layer leaves no empty corners. The fields turn slowly (the farthest stars move
/// under a pixel a frame), so they present on the slow grid, and then repaint only the stars that moved
/// to another device pixel or changed size.
class MovingStarsLayer : public SurfaceLayer {
public:
    explicit MovingStarsLayer(RenderCache& cache);

    void appear(double now, const QSizeF& area) override;
    void draw(QPainter& painter, const QRectF& area, double now) const override;
    void moveOn(double now, const QRectF& area, qreal ratio, RepaintTiles& dirty) override;

    double rotate1(double now) const { return m_rotate1.value(now); }
    double rotate2(double now) const { return m_rotate2.value(now); }
    double scale1(double now) const { return m_scale1.value(now); }
    double scale2(double now) const { return m_scale2.value(now); }

    struct Star {
        QPointF position;
        qreal radius;
        QColor color;
    };
    /// The stars of the picture, in its own coordinates, and the picture's size.
    const std::vector<Star>& stars() const { return m_stars; }
    QSizeF fieldSize() const { return m_fieldSize; }

private:
    struct FieldPose;
    struct Sprite {
        bool visible = false;
        QPoint topLeft;
        int quarterPixels = 0;

        bool operator==(const Sprite&) const = default;
        QRectF rect(qreal ratio) const;
    };
    /// Where every star of one copy of the field lands, in the order of `m_stars`.
    struct PlacedCopy {
        QPoint copy;
        std::vector<Sprite> sprites;
    };
    /// Where the stars of one layer land at one time: the copies of the field that reach the area.
    using Placement = std::vector<PlacedCopy>;

    struct DrawnStar {
        QRectF rect;
        int quarterPixels;
        QColor color;
    };
    /// The visible stars of both layers at one time, each layer sorted by top edge.
    struct Frame {
        double time = -1.0;
        QSizeF area;
        qreal ratio = 0.0;
        std::vector<DrawnStar> layers[2];
    };

    FieldPose poseOfLayer(int layer, const QRectF& area, double time) const;
    /// Where the star `star` of the copy `copy` of the field lands, in device pixels, the field's centre
    /// at the area's `centre`; it shows if its centre lands within `shows`.
    Sprite placeSprite(const FieldPose& pose, const Star& star, QPointF copy, const QPointF& fieldCentre,
                       const QPointF& centre, const QRectF& shows, qreal ratio) const;
    /// Whether any star of the copy `copy` of the field can land in the area at `pose`; most copies
    /// around the middle one lie wholly outside it.
    bool copyReaches(const FieldPose& pose, QPointF copy, const QRectF& area) const;
    Placement place(int layer, const QRectF& area, double time, qreal ratio) const;
    /// The placements of both layers at the shown time, made again only when the area or ratio changed.
    const Placement& shownPlacement(int layer, const QRectF& area, qreal ratio);
    const Frame& frameAt(const QRectF& area, double time, qreal ratio) const;
    /// Draws the parts of `stars` within `within`, at `ratio` device pixels per point.
    void drawStars(QPainter& painter, const std::vector<DrawnStar>& stars, const QRegion& within, qreal ratio,
                   qreal opacity) const;

    RenderCache& m_cache;
    RepeatingAnimation m_rotate1;
    RepeatingAnimation m_scale1;
    RepeatingAnimation m_rotate2;
    RepeatingAnimation m_scale2;
    QSizeF m_fieldSize;
    std::vector<Star> m_stars;
    /// The last frame drawn, reused while a surface repaints it piece by piece.
    mutable Frame m_frame;
    /// Where the stars of each layer land at the shown time, for `m_placedArea` at `m_placedRatio`: a frame
    /// places the stars once, to compare with these and to draw.
    Placement m_placed[2];
    QSizeF m_placedArea;
    qreal m_placedRatio = 0.0;
    double m_placedTime = -1.0;
};

} // namespace vocalyte
