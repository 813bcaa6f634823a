#include "ui/screens/songpick/HorizontalStrip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace vocalyte {

HorizontalStrip::HorizontalStrip(QWidget* parent)
    : QScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the tiles, which the song picker scrolls into view, not to the strip itself.
    setFocusPolicy(Qt::NoFocus);
    viewport()->installEventFilter(this);
}

void HorizontalStrip::takeDragsFrom(QWidget* child) {
    child->installEventFilter(this);
}

void HorizontalStrip::wheelEvent(QWheelEvent* event) {
    // The hidden scroll bar turns a vertical wheel into a sideways scroll itself.
    QScrollBar* bar = horizontalScrollBar();
    const int before = bar->value();
    QApplication::sendEvent(bar, event);
    if (bar->value() == before) {
        // At an end the wheel goes on to the page around the row.
        event->ignore();
        return;
    }
    event->accept();
}

bool HorizontalStrip::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (followDrag(event)) {
            return true;
        }
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

bool HorizontalStrip::followDrag(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragging = false;
            m_pressedAt = mouse->globalPosition();
            m_valueAtPress = horizontalScrollBar()->value();
        }
        return false;
    case QEvent::MouseMove: {
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton)) {
            return false;
        }
        const qreal moved = mouse->globalPosition().x() - m_pressedAt.x();
        if (!m_dragging && std::abs(moved) < QApplication::startDragDistance()) {
            return false;
        }
        m_dragging = true;
        horizontalScrollBar()->setValue(m_valueAtPress - static_cast<int>(std::lround(moved)));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (mouse->button() != Qt::LeftButton) {
            return false;
        }
        const bool dragged = m_dragging;
        m_pressed = false;
        m_dragging = false;
        // The release of a drag picks nothing.
        return dragged;
    }
    default:
        return false;
    }
}

} // namespace vocalyte
