#pragma once

#include "app/ProgramServices.h"
#include "app/VocalyteApp.h"

#include <QStringList>

#include <memory>

namespace vocalyte {
class GameWindow;
}

namespace vocalyte::e2e {

/// The program built as its entry point builds it, on the test display and sound server, over a store of
/// the test's and with image files as every window's camera.
class ProgramUnderTest {
public:
    /// Why the program cannot run here (no test display or sound server), or empty when it can.
    static QString missingServices();

    /// Opens the store at `storePath`; isOpen() tells whether that worked.
    ProgramUnderTest(const QString& storePath, const QStringList& cameraImages);
    ~ProgramUnderTest();

    bool isOpen() const { return m_app != nullptr; }
    QString storeError() const { return m_storeError; }
    VocalyteApp& app() { return *m_app; }
    /// Opens a game window and waits until the X server shows it; null when it never appears.
    GameWindow* openWindow();

private:
    ProgramServices m_services;
    QString m_storeError;
    /// Ends before the services: the windows' engines use them.
    std::unique_ptr<VocalyteApp> m_app;
};

/// The test camera: `images` played in a loop, at about 30 frames a second, always permitted.
ProgramServices::Cameras imageCameras(const QStringList& images);

} // namespace vocalyte::e2e
