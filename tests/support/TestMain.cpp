#include "support/TestRun.h"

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
    return vocalyte::test::runAllTests();
}
