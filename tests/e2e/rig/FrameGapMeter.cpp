/*
 * Measures the longest time between paints of one window. An application-wide event filter,
 * installed for the meter's lifetime, timestamps each paint of any widget in that window, but only
 * between start() and stop().
 */
#include "rig/FrameGapMeter.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>

namespace vocalyte::e2e {

FrameGapMeter::FrameGapMeter(QWidget& window)
    : m_window(&window) {
    // Filtering at the application sees every widget's events, so paints of child widgets count,
    // not only the top-level window's.
    qApp->installEventFilter(this);
}

FrameGapMeter::~FrameGapMeter() {
    qApp->removeEventFilter(this);
}

void FrameGapMeter::start() {
    m_measuring = true;
    // Clearing the last paint makes the first paint after start the baseline, so idle time before
    // it is not counted; m_largest and m_frames keep accumulating.
    m_last.reset();
}

void FrameGapMeter::stop() {
    m_measuring = false;
}

bool FrameGapMeter::eventFilter(QObject* watched, QEvent* event) {
    if (m_measuring && event->type() == QEvent::Paint && m_window) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == m_window) {
            const auto now = std::chrono::steady_clock::now();
            if (m_last) {
                // For example, paints at 0, 0.016 and 0.1 seconds give a largest gap of 0.084.
                m_largest = std::max(m_largest, std::chrono::duration<double>(now - *m_last).count());
            }
            m_last = now;
            ++m_frames;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vocalyte::e2e
