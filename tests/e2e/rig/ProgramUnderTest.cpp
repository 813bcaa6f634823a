/*
 * Builds the application for end-to-end tests. It checks that a test display and microphone pipe
 * are configured and gives the program a camera that plays image files. It opens the song store
 * and creates the app only if that works; otherwise m_app stays null and the reason is in
 * m_storeError. Windows are opened and waited on until exposed.
 */
#include "rig/ProgramUnderTest.h"

#include "app/GameWindow.h"
#include "app/QuietLogging.h"
#include "library/SongStore.h"
#include "support/FileCaptureDevice.h"
#include "support/TestCameraAccess.h"
#include "ui/kit/Fonts.h"

#include <QGuiApplication>
#include <QTest>

namespace vocalyte::e2e {

QString ProgramUnderTest::missingServices() {
    // Checks run in order: display, then platform, then microphone pipe. Only the first one
    // missing is reported.
    if (qEnvironmentVariableIsEmpty("VOCALYTE_TEST_DISPLAY")) {
        return QStringLiteral("no test display (scripts/test-services.sh starts one)");
    }
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return QStringLiteral("not on the X platform");
    }
    if (qEnvironmentVariableIsEmpty("VOCALYTE_TEST_MIC_PIPE")) {
        return QStringLiteral("no test sound server (scripts/test-services.sh starts one)");
    }
    return {};
}

ProgramServices::Cameras imageCameras(const QStringList& images) {
    return ProgramServices::Cameras{
        std::make_shared<camera::TestCameraAccess>(camera::AuthorizationStatus::authorized),
        [images] {
            return std::unique_ptr<camera::CaptureDevice>(
                camera::FileCaptureDevice::images(images, {std::chrono::milliseconds(33), true}));
        },
    };
}

ProgramUnderTest::ProgramUnderTest(const QString& storePath, const QStringList& cameraImages)
    : m_services(imageCameras(cameraImages)) {
    silenceLibraryDiagnostics();
    fonts::load();
    // The store must open before the app is made, since the app takes it over.
    auto songs = SongStore::open(storePath, &m_storeError);
    if (songs) {
        m_app = std::make_unique<VocalyteApp>(std::move(songs), m_services.sounds(), m_services.http(),
                                              m_services.clock(), m_services.renderCache(),
                                              m_services.songPickServices(),
                                              [this] { return m_services.engineServices(); });
    }
}

ProgramUnderTest::~ProgramUnderTest() = default;

GameWindow* ProgramUnderTest::openWindow() {
    // Requires isOpen(), since m_app is dereferenced.
    GameWindow* window = m_app->openWindow();
    // Waits up to 20 seconds for the window to be exposed, giving null if it is not.
    return QTest::qWaitForWindowExposed(window, 20000) ? window : nullptr;
}

} // namespace vocalyte::e2e
