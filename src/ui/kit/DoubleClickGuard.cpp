/*
 * Remembers the button's last hit press, so that a later double click counts only within the
 * platform's double-click interval.
 */
#include "ui/kit/DoubleClickGuard.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace vocalyte {

void DoubleClickGuard::pressed(const QMouseEvent& event) {
    m_lastPress = event.timestamp();
}

bool DoubleClickGuard::continuesPress(const QMouseEvent& event) const {
    // A timestamp earlier than the press is refused, since the unsigned subtraction below would
    // wrap.
    if (!m_lastPress || event.timestamp() < *m_lastPress) {
        return false;
    }
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return event.timestamp() - *m_lastPress <= interval;
}

} // namespace vocalyte
