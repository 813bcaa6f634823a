/*
 * Gives each stage piece a transparent widget padded by a fixed margin on every side, and paints
 * it at the piece's current opacity and scale before handing the painter to drawContents.
 */
#include "ui/screens/performance/StagePiece.h"

#include <QPainter>

namespace vocalyte::performance {

StagePiece::StagePiece(int margin, QWidget* parent)
    : QWidget(parent)
    , m_margin(margin) {
    setAttribute(Qt::WA_TranslucentBackground);
}

QRectF StagePiece::contentRect() const {
    return QRectF(rect()).adjusted(m_margin, m_margin, -m_margin, -m_margin);
}

void StagePiece::placeContent(const QRect& content) {
    // The inverse of contentGeometry: grows the piece's rect by the margin on all four sides.
    setGeometry(content.marginsAdded({m_margin, m_margin, m_margin, m_margin}));
}

void StagePiece::setAppearance(qreal opacity, qreal scale) {
    // Repaints only when opacity or scale actually changes.
    if (opacity != m_opacity || scale != m_scale) {
        m_opacity = opacity;
        m_scale = scale;
        update();
    }
}

void StagePiece::paintEvent(QPaintEvent*) {
    // A fully transparent piece skips painting entirely, so drawContents is not called.
    if (m_opacity <= 0.0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_opacity);
    // Scaling about the content's centre rather than the widget's origin keeps a shrinking piece
    // in place despite the margin.
    if (m_scale != 1.0) {
        const QPointF centre = contentRect().center();
        painter.translate(centre);
        painter.scale(m_scale, m_scale);
        painter.translate(-centre);
    }
    drawContents(painter);
}

} // namespace vocalyte::performance
