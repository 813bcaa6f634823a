/*
 * Paints the piece through a PictureCache with a fixed key. The picture is redrawn only after
 * `refresh`, a resize or a new pixel ratio, and only the exposed part is blitted.
 */
#include "ui/kit/PaintedPiece.h"

#include <QPaintEvent>
#include <QPainter>

namespace vocalyte {

PaintedPiece::PaintedPiece(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PaintedPiece::refresh() {
    m_picture.invalidate();
    update();
}

void PaintedPiece::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_picture.draw(
        painter, size(), 0, [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

} // namespace vocalyte
