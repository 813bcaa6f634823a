#include "rig/ScreenShots.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace vocalyte::e2e {

ScreenShots::ScreenShots(const QString& folder)
    : m_folder(folder) {
    m_folder.removeRecursively();
    m_folder.mkpath(QStringLiteral("."));
}

QString ScreenShots::take(QWidget& window, const QString& name) {
    // The X server gives what is on screen where the window is: with no window manager to stack them,
    // the window and its open dialogs are brought to the top first.
    window.raise();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->parentWidget() == &window) {
            widget->raise();
        }
    }
    QTest::qWait(150);
    const QPixmap picture = window.screen()->grabWindow(window.winId());
    const QString path =
        m_folder.filePath(QStringLiteral("%1-%2.png").arg(++m_taken, 2, 10, QLatin1Char('0')).arg(name));
    return !picture.isNull() && picture.save(path) ? path : QString();
}

} // namespace vocalyte::e2e
