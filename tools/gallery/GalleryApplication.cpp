/*
 * Sets up a process that renders pictures of the interface into PNG files and writes them out. The
 * constructor calls beforeApplication inside its base-class initializer, so the platform and scale
 * environment variables are set before QApplication reads them. It then checks the output folder,
 * creates it, loads the fonts and installs the style. The static save functions reach the folder
 * by casting the running application instance, so they need a live GalleryApplication.
 */
#include "GalleryApplication.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/GameStyle.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

namespace vocalyte::tools {

int& GalleryApplication::beforeApplication(int& argc, char** argv, const Options& options) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // argv[2] counts as the pixel ratio only when argv[1] names a folder; its text goes to
    // QT_SCALE_FACTOR as given.
    if (options.takesPixelRatio && argc > 2) {
        qputenv("QT_SCALE_FACTOR", argv[2]);
    }
    return argc;
}

GalleryApplication::GalleryApplication(int& argc, char** argv, const Options& options)
    : QApplication(beforeApplication(argc, argv, options), argv)
    , m_folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : options.defaultFolder) {
    if (!hasFolder()) {
        std::fprintf(stderr, "usage: %s <output folder>%s\n", argv[0],
                     options.takesPixelRatio ? " [pixel ratio, 1 by default]" : "");
        // The folder is not created and the fonts are not loaded; hasFolder then reports false.
        return;
    }
    QDir().mkpath(m_folder);
    const QStringList missing = fonts::load();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "fonts not loaded: %s\n", qPrintable(missing.join(u", ")));
    }
    if (options.programStyle) {
        GameStyle::install();
    }
}

void GalleryApplication::save(const QImage& picture, const QString& name) {
    const auto* gallery = static_cast<const GalleryApplication*>(QCoreApplication::instance());
    const QString path = gallery->m_folder + u'/' + name + QStringLiteral(".png");
    if (!picture.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    }
}

void GalleryApplication::save(QWidget& widget, const QString& name) {
    save(widget.grab().toImage(), name);
}

void GalleryApplication::focusWithKeyboard(QWidget& control) {
    // Focus rings show once the window has been walked with the keyboard.
    QWidget* window = control.window();
    QApplication::setActiveWindow(window);
    // The attribute makes the style draw a focus ring, and processEvents handles the focus change
    // and the repaint before any grab.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    control.setFocus(Qt::TabFocusReason);
    window->update();
    QCoreApplication::processEvents();
}

} // namespace vocalyte::tools
