/*
 * Judges camera access by trying to open each /dev/video* node. The first node that opens means
 * authorized, and a permission error on any node means denied.
 */
#include "platform/camera/CameraAccess.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vocalyte::camera {

AuthorizationStatus DeviceCameraAccess::status() const {
    const QStringList nodes =
        QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System | QDir::Files);
    bool refused = false;
    for (const QString& node : nodes) {
        const QByteArray path = QByteArrayLiteral("/dev/") + node.toLocal8Bit();
        const int descriptor = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (descriptor >= 0) {
            ::close(descriptor);
            return AuthorizationStatus::authorized;
        }
        // Other errors, or no nodes at all, leave the answer not determined.
        refused = refused || errno == EACCES || errno == EPERM;
    }
    return refused ? AuthorizationStatus::denied : AuthorizationStatus::notDetermined;
}

void DeviceCameraAccess::requestAccess(std::function<void(bool granted)> completion) {
    // The completion runs at once, on the caller's thread.
    completion(status() == AuthorizationStatus::authorized);
}

} // namespace vocalyte::camera
