/*
 * Draws the keyboard focus ring by widening the control's shape and stroking it in a saved painter
 * state, and decides from focus and the window's keyboard flag whether the ring shows.
 */
#include "ui/kit/FocusRing.h"

#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QPainter>
#include <QWidget>

namespace vocalyte::focusring {

namespace {
constexpr qreal gap = 3.0;
constexpr qreal lineWidth = 2.0;

// The stroke is centred on the path, so the outset is 3 + 1 = 4 and the line covers 3 to 5 points
// out, matching `reach`.
constexpr qreal outset = gap + lineWidth / 2.0;

void stroke(QPainter& painter, const QPainterPath& ring) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(ring, QPen(Color::accentBlue(), lineWidth));
    painter.restore();
}

} // namespace

void draw(QPainter& painter, const QRectF& shape, qreal radius) {
    stroke(painter,
           shapes::continuousRoundedRect(shape.adjusted(-outset, -outset, outset, outset), radius + outset));
}

void drawAroundCapsule(QPainter& painter, const QRectF& capsule) {
    stroke(painter, shapes::capsule(capsule.adjusted(-outset, -outset, outset, outset)));
}

bool shows(const QWidget& widget) {
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace vocalyte::focusring
