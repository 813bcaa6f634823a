#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QStringView>

class QPainter;

namespace vocalyte {
class RenderCache;
}

namespace vocalyte::images {

/// The application's pictures are SVG resources, found by name ("planet"). Rendered
/// pictures are cached per name and pixel size, so a frame that draws a picture again only blits it.

/// Whether the resources have a picture called `name`.
bool exists(RenderCache& cache, QStringView name);

/// The picture's own size (its SVG view box); empty when it does not exist.
QSizeF naturalSize(RenderCache& cache, QStringView name);

/// The picture rendered to exactly `pixels`; a null image when it does not exist.
QImage rendered(RenderCache& cache, QStringView name, QSize pixels);

/// The largest rectangle of the picture's aspect ratio that fits in `frame`, centred.
QRectF fittedRect(QSizeF natural, const QRectF& frame);
/// The smallest rectangle of the picture's aspect ratio that covers `frame`, centred.
QRectF filledRect(QSizeF natural, const QRectF& frame);

/// Draws the picture into `target` (stretched to it) at the painter's current transform and opacity.
void draw(QPainter& painter, RenderCache& cache, QStringView name, const QRectF& target);
/// Draws the picture scaled to fit `frame`, keeping its aspect ratio, centred.
void drawFit(QPainter& painter, RenderCache& cache, QStringView name, const QRectF& frame);
/// drawFit after moving the frame by `offset` and turning it by `degrees` about its centre; the floating
/// pictures of the backdrop sway and rock this way.
void drawFitMovedAndTurned(QPainter& painter, RenderCache& cache, QStringView name, const QRectF& frame,
                           QPointF offset, double degrees);
/// Draws the picture scaled to cover `frame`, keeping its aspect ratio, centred; the overflow is not clipped.
void drawFill(QPainter& painter, RenderCache& cache, QStringView name, const QRectF& frame);

} // namespace vocalyte::images
