#include "support/TestDisplay.h"

#include <QByteArray>

namespace vocalyte::testsupport {

// Picks Qt's platform plugin from VOCALYTE_TEST_DISPLAY: offscreen when it is unset or empty,
// otherwise xcb on that display.
void useTestDisplay() {
    const QByteArray display = qgetenv("VOCALYTE_TEST_DISPLAY");
    if (display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display);
    }
}

} // namespace vocalyte::testsupport
