#include "support/TestDisplay.h"
#include "support/TestRun.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The whole program runs on the real X platform, on the display that scripts/test-services.sh starts;
// without one the tests skip.
int main(int argc, char** argv) {
    vocalyte::testsupport::useTestDisplay();
    // The program's remembered settings (the catalogue consent) are the test's own, never the user's.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vocalyte"));
    QApplication::setApplicationName(QStringLiteral("Vocalyte"));
    ::testing::InitGoogleTest(&argc, argv);
    return vocalyte::test::runAllTests();
}
