#include "support/TestDisplay.h"
#include "support/TestRun.h"

#include <QApplication>

#include <gtest/gtest.h>

// The screens run in real windows on the display that scripts/test-services.sh starts; without one the
// tests skip.
int main(int argc, char** argv) {
    vocalyte::testsupport::useTestDisplay();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return vocalyte::test::runAllTests();
}
