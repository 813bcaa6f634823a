#include "support/EventLoopWaits.h"
#include "support/TestDisplay.h"

#include <QApplication>

#include <gtest/gtest.h>

// The screens run in real windows on the display that scripts/test-services.sh starts; without one the
// tests skip.
int main(int argc, char** argv) {
    vocalyte::testsupport::useTestDisplay();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // A track the singing screen left decoding hands its result over through the event loop; it
    // resumes here rather than being left suspended at exit.
    vocalyte::test::runEventLoopFor(std::chrono::milliseconds(100));
    return status;
}
