#pragma once

#include <QDir>
#include <QString>

class QWidget;

namespace vocalyte::e2e {

/// Pictures of a window as the X server shows it, numbered in the order taken, kept as PNG files.
class ScreenShots {
public:
    explicit ScreenShots(const QString& folder);

    QString folder() const { return m_folder.path(); }
    /// Takes a picture of `window` named `name`; gives the file's path, or empty when none was written.
    QString take(QWidget& window, const QString& name);

private:
    QDir m_folder;
    int m_taken = 0;
};

} // namespace vocalyte::e2e
