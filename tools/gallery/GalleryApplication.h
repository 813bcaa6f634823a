#pragma once

#include <QApplication>
#include <QImage>
#include <QString>

namespace vocalyte::tools {

/// The start every picture gallery shares: off screen unless QT_QPA_PLATFORM says otherwise, the pixel
/// ratio from the command line where the gallery takes one, the program's fonts (a missing one said on
/// stderr), its style where asked, and the folder the pictures go to, made if need be.
class GalleryApplication : public QApplication {
public:
    struct Options {
        /// The folder when the command line names none; empty when it must name one.
        QString defaultFolder;
        /// Whether the second argument is the pixel ratio, as on a high-density display.
        bool takesPixelRatio = false;
        /// Whether the program's own style draws menus and alerts, as the player sees them.
        bool programStyle = false;
    };

    GalleryApplication(int& argc, char** argv, const Options& options);

    /// False when the command line names no folder and there is no default; the usage has been said.
    bool hasFolder() const { return !m_folder.isEmpty(); }
    /// Writes `picture` as <folder>/<name>.png, saying on stderr when it cannot. Main thread.
    static void save(const QImage& picture, const QString& name);
    /// Writes `widget` as it shows.
    static void save(QWidget& widget, const QString& name);
    /// Gives `control`, on show, the keyboard focus as Tab does, so that it wears its focus ring.
    static void focusWithKeyboard(QWidget& control);

private:
    /// What must be set before the application is made; gives back `argc`.
    static int& beforeApplication(int& argc, char** argv, const Options& options);

    QString m_folder;
};

} // namespace vocalyte::tools
