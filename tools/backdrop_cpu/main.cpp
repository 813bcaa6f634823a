// Shows the home screen's space backdrop at 1280 × 800 in a real window, optionally with a primary button
// over it, and reports how much of one core the process kept busy while it was shown.
//
//   vocalyte_backdrop_cpu [--seconds N] [--button] [--hide]
//
// After one second of warm-up (the first frames fill the picture caches) it measures for N seconds
// (10 by default). With --hide the window is hidden for the measured time, which should cost nothing.
// Run it on a display, for example under Xvfb.

#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/kit/VocalytePrimaryButton.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <ctime>

using namespace vocalyte;

namespace {

double processSeconds() {
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

double wallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Arguments {
    double seconds = 10.0;
    bool button = false;
    bool hide = false;
};

Arguments parse(const QStringList& arguments) {
    Arguments parsed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--seconds" && i + 1 < arguments.size()) {
            parsed.seconds = arguments[++i].toDouble();
        } else if (arguments[i] == u"--button") {
            parsed.button = true;
        } else if (arguments[i] == u"--hide") {
            parsed.hide = true;
        }
    }
    return parsed;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const Arguments arguments = parse(QApplication::arguments());
    fonts::load();

    SpaceBackgroundView window({true, false, true, UFOStyle::purpleRed});
    window.resize(1280, 800);
    if (arguments.button) {
        auto* button = new VocalytePrimaryButton([] {}, QStringLiteral("PLAY"), QStringLiteral("play.fill"),
                                                 Color::accentBlue(), [] {}, &window);
        button->resize(button->sizeHint());
        button->move((window.width() - button->width()) / 2, (window.height() - button->height()) / 2);
    }
    window.show();

    double cpuStart = 0.0;
    double wallStart = 0.0;
    QTimer::singleShot(1000, &app, [&] {
        if (arguments.hide) {
            window.hide();
        }
        cpuStart = processSeconds();
        wallStart = wallSeconds();
        QTimer::singleShot(static_cast<int>(arguments.seconds * 1000.0), &app, [&] {
            const double cpu = processSeconds() - cpuStart;
            const double wall = wallSeconds() - wallStart;
            std::printf("backdrop%s%s: %.2f s CPU in %.2f s = %.1f %% of one core\n",
                        arguments.button ? " + button" : "", arguments.hide ? " (hidden)" : "", cpu, wall,
                        100.0 * cpu / wall);
            QApplication::quit();
        });
    });
    return QApplication::exec();
}
