/*
 * Auto-repeats never press the control; any other press does once `seconds` have passed since
 * shown(), or at any time if shown() never ran.
 */
#include "ui/kit/KeyGrace.h"

#include <QKeyEvent>

namespace vocalyte {

bool KeyGrace::accepts(const QKeyEvent& event) const {
    if (event.isAutoRepeat()) {
        return false;
    }
    return !m_shownAt || m_clock.now() - *m_shownAt >= seconds;
}

} // namespace vocalyte
