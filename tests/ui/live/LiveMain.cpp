#include "support/EventLoopWaits.h"

#include <QApplication>

#include <gtest/gtest.h>

// The screens run in real windows on the display that scripts/test-services.sh starts; without one the
// tests skip, so the program still starts offscreen.
int main(int argc, char** argv) {
    const QByteArray display = qgetenv("VOCALYTE_TEST_DISPLAY");
    if (display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // A track the singing screen left decoding hands its result over through the event loop; it
    // resumes here rather than being left suspended at exit.
    vocalyte::test::runEventLoopFor(std::chrono::milliseconds(100));
    return status;
}
