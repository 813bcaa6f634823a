#include "platform/audio/BackgroundTask.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>
#include <opencv2/core/utility.hpp>

// Tests run with a real QApplication so that widgets, timers and coroutines behave as in the program.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
#if defined(__SANITIZE_THREAD__)
    // OpenCV's worker pool (TBB) hands results back in code the race detector cannot see into, so
    // under the detector OpenCV works on the calling thread and our own hand-overs are what is checked.
    cv::setNumThreads(1);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // A test may end while a track still decodes or a zero-length pause is pending; the coroutines waiting
    // for them resume once the work is done and must not be left suspended at exit, where the leak checker
    // would count them.
    const QDeadlineTimer deadline(std::chrono::seconds(60));
    do {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    } while (vocalyte::audio::backgroundTasksInFlight() > 0 && !deadline.hasExpired());
    QCoreApplication::processEvents();
    return status;
}
