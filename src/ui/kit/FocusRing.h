#pragma once

#include <QRectF>

class QPainter;
class QWidget;

namespace vocalyte::focusring {

/// How far the keyboard focus ring sits outside a control's shape, including its line.
inline constexpr qreal reach = 5.0;

/// Draws the keyboard focus ring around a rounded rectangle (continuous corners) of `radius`: an
/// accent-blue line just outside its edge.
void draw(QPainter& painter, const QRectF& shape, qreal radius);
/// Draws the keyboard focus ring around the capsule that fills `capsule`.
void drawAroundCapsule(QPainter& painter, const QRectF& capsule);

/// Whether `widget` shows its focus ring: it has the focus and its window has been walked with the
/// keyboard, as desktop controls do; a click or a screen's first focus alone shows none.
bool shows(const QWidget& widget);

} // namespace vocalyte::focusring
