#include "app/VocalyteApp.h"

#include <QApplication>
#include <QWidget>

namespace vocalyte {

int VocalyteApp::run(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setMinimumSize(1152, 720);
    window.resize(1280, 800);
    window.show();
    return application.exec();
}

} // namespace vocalyte
