#include "rig/ScreenShots.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace vocalyte::e2e {

ScreenShots::ScreenShots(const QString& folder)
    : m_folder(folder) {
    m_folder.removeRecursively();
    m_folder.mkpath(QStringLiteral("."));
}

QString ScreenShots::take(QWidget& window, const QString& name) {
    QCoreApplication::processEvents();
    const QPixmap picture = window.screen()->grabWindow(window.winId());
    const QString path =
        m_folder.filePath(QStringLiteral("%1-%2.png").arg(++m_taken, 2, 10, QLatin1Char('0')).arg(name));
    return !picture.isNull() && picture.save(path) ? path : QString();
}

} // namespace vocalyte::e2e
