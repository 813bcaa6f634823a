/*
 * Draws a number on a light disc with a soft shadow, centred in a widget that lets clicks pass
 * through. Because the number is fixed at construction, the drawing is cached under a constant key
 * and reused on every paint.
 */
#include "ui/screens/turnorder/NumberBadge.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"

#include <QLinearGradient>
#include <QPainter>

namespace vocalyte {

NumberBadge::NumberBadge(int number, RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_number(number) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString::number(m_number));
}

// The disc is centred whatever the widget's size; at the hinted 62 × 62 it sits at (10, 10).
QRectF NumberBadge::discRect() const {
    QRectF disc(0, 0, side, side);
    disc.moveCenter(QRectF(rect()).center());
    return disc;
}

QSize NumberBadge::sizeHint() const {
    // 42 + 2 × 10 = 62 on each side.
    const int extent = static_cast<int>(side) + 2 * bleed;
    return {extent, extent};
}

void NumberBadge::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF disc = discRect();
    QPainterPath circle;
    circle.addEllipse(disc);
    // The shadow goes down before the fill so the disc covers its inner part; a 5-point blur
    // offset 2 down stays within the 10-point bleed.
    glow::drawShadow(painter, m_cache, circle, {Color::withOpacity(Qt::black, 0.35), 5.0, QPointF(0, 2)});
    QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
    fill.setColorAt(0.0, Qt::white);
    // The fill runs top to bottom, from white to a pale blue.
    fill.setColorAt(1.0, QColor::fromRgbF(0.85f, 0.87f, 1.0f));
    painter.fillPath(circle, fill);
    QPainterPath edge;
    // The rim is inset by half a pixel so the 1-point stroke stays inside the disc.
    edge.addEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.strokePath(edge, QPen(Color::withOpacity(Qt::white, 0.7), 1.0));
    painter.setFont(fonts::face(u"Orbitron-Bold", 20));
    painter.setPen(Color::inkBlue());
    painter.drawText(disc, Qt::AlignCenter | Qt::TextSingleLine, QString::number(m_number));
}

void NumberBadge::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The number never changes: one picture serves for good.
    m_picture.draw(
        painter, size(), 0, [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

} // namespace vocalyte
