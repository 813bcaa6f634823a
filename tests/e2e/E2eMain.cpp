#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The whole program runs on the real X platform, on the display that scripts/test-services.sh starts;
// without one the tests skip, so the program still starts offscreen.
int main(int argc, char** argv) {
    const QByteArray display = qgetenv("VOCALYTE_TEST_DISPLAY");
    if (display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display);
    }
    // The program's remembered settings (the catalogue consent) are the test's own, never the user's.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vocalyte"));
    QApplication::setApplicationName(QStringLiteral("Vocalyte"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
