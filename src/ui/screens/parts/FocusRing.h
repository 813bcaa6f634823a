#pragma once

#include <QRectF>

class QPainter;

namespace vocalyte::focusring {

/// How far the keyboard focus ring sits outside a control's shape, including its line.
inline constexpr qreal reach = 5.0;

/// Draws the keyboard focus ring around a rounded rectangle (continuous corners) of `radius`: an
/// accent-blue line just outside its edge.
void draw(QPainter& painter, const QRectF& shape, qreal radius);

} // namespace vocalyte::focusring
