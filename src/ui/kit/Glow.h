#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <initializer_list>

class QPainter;

namespace vocalyte {
class RenderCache;
}

namespace vocalyte::glow {

/// A soft shadow: its colour, blur radius and offset. A glow is a shadow without offset.
struct Shadow {
    QColor color;
    qreal radius = 0.0;
    QPointF offset{};
};

/// Draws the shadow that `shape`, filled, would cast. The blurred picture is rendered once per shape,
/// colour, radius and pixel ratio and then reused from `cache`, so animated frames only blit it.
void drawShadow(QPainter& painter, RenderCache& cache, const QPainterPath& shape, const Shadow& shadow);

/// Draws the shadow of arbitrary content: `paintContent` paints it within `bounds` (painter coordinates)
/// and runs only when no picture is cached under `key` for these bounds and this shadow.
void drawShadow(QPainter& painter, RenderCache& cache, const QString& key, const QRectF& bounds,
                const Shadow& shadow, const std::function<void(QPainter&)>& paintContent);

/// Draws the glow that `text`, laid out in `rect` with `flags` and `font`, would cast.
void drawTextGlow(QPainter& painter, RenderCache& cache, const QRectF& rect, int flags, const QString& text,
                  const QFont& font, const Shadow& shadow);

/// Draws `text` in `color` over its glows, drawn in the order given (radius 4 then 8 for the screens'
/// headings).
void drawGlowingText(QPainter& painter, RenderCache& cache, const QRectF& rect, int flags,
                     const QString& text, const QFont& font, const QColor& color,
                     std::initializer_list<Shadow> glows);

/// `image` blurred in place by a Gaussian-like blur of `radius` device pixels (a shadow's blur radius).
void blur(QImage& image, qreal radius);

} // namespace vocalyte::glow
