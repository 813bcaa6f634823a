#include "ui/kit/FocusRing.h"

#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QPainter>
#include <QWidget>

namespace vocalyte::focusring {

namespace {
constexpr qreal gap = 3.0;
constexpr qreal lineWidth = 2.0;
} // namespace

void draw(QPainter& painter, const QRectF& shape, qreal radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal outset = gap + lineWidth / 2.0;
    const QRectF ring = shape.adjusted(-outset, -outset, outset, outset);
    painter.strokePath(shapes::continuousRoundedRect(ring, radius + outset),
                       QPen(Color::accentBlue(), lineWidth));
    painter.restore();
}

bool shows(const QWidget& widget) {
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace vocalyte::focusring
