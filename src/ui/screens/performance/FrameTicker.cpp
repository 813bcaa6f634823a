/*
 * Drives a surface's animation with a precise 16 ms timer. Each tick calls advance, then repaints
 * the surface, and stops the timer once advance reports that nothing moves. An event filter on the
 * surface stops the timer on Hide. On Show it restarts the timer only if advance says something
 * still moves. wake restarts the timer from outside.
 */
#include "ui/screens/performance/FrameTicker.h"

#include <QEvent>
#include <QWidget>

namespace vocalyte::performance {

namespace {
constexpr int frameInterval = 16;
}

FrameTicker::FrameTicker(QWidget* surface, std::function<bool()> advance)
    : QObject(surface)
    , m_surface(surface)
    , m_advance(std::move(advance)) {
    m_timer.setInterval(frameInterval);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameTicker::tick);
    surface->installEventFilter(this);
}

void FrameTicker::wake() {
    m_surface->update();
    // The repaint is requested even while hidden, but the timer starts only on a visible surface;
    // a later Show restarts it through the event filter.
    if (m_surface->isVisible() && !m_timer.isActive()) {
        m_timer.start();
    }
}

bool FrameTicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_surface) {
        if (event->type() == QEvent::Hide) {
            m_timer.stop();
        } else if (event->type() == QEvent::Show && m_advance()) {
            m_timer.start();
        }
    }
    // Events are only observed, never consumed.
    return QObject::eventFilter(watched, event);
}

void FrameTicker::tick() {
    const bool moving = m_advance();
    m_surface->update();
    if (!moving) {
        m_timer.stop();
    }
}

} // namespace vocalyte::performance
