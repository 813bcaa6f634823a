#include "support/EventLoopWaits.h"

#include <QApplication>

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
    // Every worker pool has ended with its test, and a job it dropped or finished last wakes its awaiting
    // coroutine through the event loop; a zero-length pause may still be pending too. They resume here
    // rather than being left suspended at exit, where the leak checker would count them.
    vocalyte::test::runEventLoopFor(std::chrono::milliseconds(100));
    return status;
}
