#include "app/VocalyteApp.h"
#include "rig/PrivateSettings.h"
#include "support/TestDisplay.h"
#include "support/TestRun.h"

#include <QApplication>

#include <gtest/gtest.h>

// The whole program runs on the real X platform, on the display that scripts/test-services.sh starts;
// without one the tests skip.
int main(int argc, char** argv) {
    vocalyte::testsupport::useTestDisplay();
    const vocalyte::e2e::PrivateSettings settings;
    QApplication app(argc, argv);
    vocalyte::VocalyteApp::nameApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return vocalyte::test::runAllTests();
}
