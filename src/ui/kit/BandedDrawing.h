#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <functional>

class QPainter;

namespace vocalyte::banded {

// Qt's raster engine hands a blend of 96 or more spans to its global thread pool in slices and waits for
// them. A span is a row, or a piece of one where the clip has several rects side by side: a repaint
// region made of many small tiles gives many. For the pictures that the screens blit many times a second,
// waking the pool's threads costs more than the blending it shares out, so such draws go through here in
// bands of fewer spans, which Qt blends on the calling thread. Bands meet on whole device pixels, so a
// blit gives the same pixels, and a resampled drawing the same to a level of rounding.

/// Rows of one band, in device pixels.
inline constexpr int bandRows = 64;

/// Paints into `image` one band at a time: `paint` gets a painter on each band, set up so that it draws in
/// the image's own coordinates (device independent, as the image's pixel ratio gives).
void paintInto(QImage& image, const std::function<void(QPainter&)>& paint);

/// Draws the `part` (in the picture's pixels; all of it when empty) of `image` unscaled, the picture's
/// top-left corner at `topLeft`: rect by rect of the repaint region, one band at a time. A picture that
/// does not land on whole device pixels is resampled, and drawn in one call.
void drawImage(QPainter& painter, QPointF topLeft, const QImage& image, const QRect& part = {});
/// Draws the `parts` of `image` (in the picture's pixels) as above, working out once what of them the
/// repaint region covers: cheaper than a call for each part where the region is made of many rects.
void drawImage(QPainter& painter, QPointF topLeft, const QImage& image, const QRegion& parts);
void drawPixmap(QPainter& painter, QPointF topLeft, const QPixmap& pixmap, const QRect& part = {});

/// Fills `rect`, which lies on whole device pixels, with `color`: rect by rect of the repaint region, one
/// band at a time.
void fillRect(QPainter& painter, const QRect& rect, const QColor& color);

} // namespace vocalyte::banded
