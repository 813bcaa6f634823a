#include "platform/audio/BackgroundTask.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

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
    // The singing screen may leave a track decoding; its coroutine must resume before exit.
    const QDeadlineTimer deadline(std::chrono::seconds(60));
    do {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    } while (vocalyte::audio::backgroundTasksInFlight() > 0 && !deadline.hasExpired());
    QCoreApplication::processEvents();
    return status;
}
