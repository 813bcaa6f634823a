/*
 * Filters a button's key presses and swallows auto-repeated Space, Return and Enter, so only the
 * first press of a held key arrives. The filter is created as the button's child.
 */
#include "ui/screens/parts/HeldKeyGuard.h"

#include <QKeyEvent>
#include <QWidget>

namespace vocalyte {

void HeldKeyGuard::guard(QWidget* button) {
    button->installEventFilter(new HeldKeyGuard(button));
}

bool HeldKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool presses =
            key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (presses && key->isAutoRepeat()) {
            // Returning true drops the event before the button sees it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vocalyte
