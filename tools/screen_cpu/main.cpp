// Shows one screen at 1280 × 800 in a real window and reports how much of one core the process (and its
// GUI thread) kept busy while it was shown, how often the window repainted and what a repaint cost, and
// how the GUI thread's time splits between repaints, timers, other events and the event loop itself.
//
//   vocalyte_screen_cpu [--screen NAME] [--seconds N] [--hide | --minimise]
//
// NAME is backdrop (the home screen's backdrop alone) or one of the test stages: home (the default),
// setup, avatars, intro, order, order-spin (five reels spinning again and again), lobby (open over the
// round intro), result (counting down from 5, then still), winners (five singers), songpick (forty
// songs) and singing (a bundled song with a held note in the microphone and no camera; the simulated
// sound device is moved on in real time).
// After one second of warm-up (the first frames fill the picture caches; the singing screen first waits
// until its turn runs) it measures for N seconds (10 by default). With --hide the window is hidden for
// the measured time, with --minimise it is minimised; either should cost next to nothing. Run it on a
// display, for example under Xvfb.

#include "ScreenStage.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/SpaceBackgroundView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace vocalyte;

namespace {

double seconds(clockid_t clock) {
    timespec spent{};
    clock_gettime(clock, &spent);
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

struct Arguments {
    QString screen = QStringLiteral("home");
    double seconds = 10.0;
    bool hide = false;
    bool minimise = false;
};

Arguments parse(const QStringList& arguments) {
    Arguments parsed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--screen" && i + 1 < arguments.size()) {
            parsed.screen = arguments[++i];
        } else if (arguments[i] == u"--seconds" && i + 1 < arguments.size()) {
            parsed.seconds = arguments[++i].toDouble();
        } else if (arguments[i] == u"--hide") {
            parsed.hide = true;
        } else if (arguments[i] == u"--minimise") {
            parsed.minimise = true;
        }
    }
    return parsed;
}

/// The backdrop alone, as a stage.
class BackdropStage : public stages::ScreenStage {
public:
    BackdropStage(const AnimationClock& clock, RenderCache& cache)
        : m_backdrop(SpaceBackgroundView::Options{true, false, true, UFOStyle::purpleRed}, clock, cache) {}

    QWidget& window() override { return m_backdrop; }

private:
    SpaceBackgroundView m_backdrop;
};

/// Times each repaint of one window (the GUI thread's CPU time spent handling its update requests), and
/// the GUI thread's time in timer events and in all other events, so that what a screen costs outside
/// its repaints shows too.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    QWidget* timed = nullptr;
    std::vector<double> repaints;
    double inTimers = 0.0;
    double inOtherEvents = 0.0;

    bool notify(QObject* receiver, QEvent* event) override {
        // Events sent while handling another are counted with the outer one.
        if (m_depth > 0) {
            return QApplication::notify(receiver, event);
        }
        ++m_depth;
        const double start = seconds(CLOCK_THREAD_CPUTIME_ID);
        const bool handled = QApplication::notify(receiver, event);
        const double spent = seconds(CLOCK_THREAD_CPUTIME_ID) - start;
        --m_depth;
        if (receiver == timed && event->type() == QEvent::UpdateRequest) {
            repaints.push_back(spent);
        } else if (event->type() == QEvent::Timer) {
            inTimers += spent;
        } else {
            inOtherEvents += spent;
        }
        return handled;
    }

private:
    int m_depth = 0;
};

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

int main(int argc, char** argv) {
    TimedApplication app(argc, argv);
    const Arguments arguments = parse(QApplication::arguments());
    fonts::load();
    const SteadyAnimationClock clock;
    RenderCache cache;

    std::unique_ptr<stages::ScreenStage> stage =
        arguments.screen == u"backdrop" ? std::make_unique<BackdropStage>(clock, cache)
                                        : stages::ScreenStage::make(arguments.screen, clock, cache);
    if (!stage) {
        std::fprintf(stderr, "unknown screen: %s\n", qPrintable(arguments.screen));
        return 2;
    }
    QWidget& window = stage->window();
    window.resize(1280, 800);
    window.show();
    app.timed = &window;

    // What the screen does not animate itself (the sound device, new spins) moves on in real time.
    QElapsedTimer played;
    played.start();
    QTimer playing;
    QObject::connect(&playing, &QTimer::timeout, &app,
                     [&] { stage->play(static_cast<double>(played.restart()) / 1000.0); });
    if (stage->isPlayed()) {
        playing.start(10);
    }

    size_t repaintsStart = 0;
    double processStart = 0.0;
    double threadStart = 0.0;
    double timersStart = 0.0;
    double otherEventsStart = 0.0;
    double wallStart = 0.0;
    auto report = [&] {
        const double process = seconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
        const double thread = seconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
        const double wall = seconds(CLOCK_MONOTONIC) - wallStart;
        const std::vector<double> measured(app.repaints.begin() + static_cast<std::ptrdiff_t>(repaintsStart),
                                           app.repaints.end());
        double inRepaints = 0.0;
        for (double repaint : measured) {
            inRepaints += repaint;
        }
        const double inTimers = app.inTimers - timersStart;
        const double inOtherEvents = app.inOtherEvents - otherEventsStart;
        std::printf("%s%s: %.2f s CPU in %.2f s = %.1f %% of one core (GUI thread %.1f %%), %.1f repaints a "
                    "second, median repaint %.2f ms\n",
                    qPrintable(arguments.screen),
                    arguments.hide ? " (hidden)" : (arguments.minimise ? " (minimised)" : ""), process, wall,
                    100.0 * process / wall, 100.0 * thread / wall,
                    static_cast<double>(measured.size()) / wall, 1000.0 * median(measured));
        std::printf("  GUI thread: repaints %.1f %%, timers %.1f %%, other events %.1f %%, between events "
                    "%.1f %%; other threads %.1f %%\n",
                    100.0 * inRepaints / wall, 100.0 * inTimers / wall, 100.0 * inOtherEvents / wall,
                    100.0 * (thread - inRepaints - inTimers - inOtherEvents) / wall,
                    100.0 * (process - thread) / wall);
        QApplication::quit();
    };
    auto measure = [&] {
        if (arguments.hide) {
            window.hide();
        } else if (arguments.minimise) {
            window.showMinimized();
        }
        repaintsStart = app.repaints.size();
        processStart = seconds(CLOCK_PROCESS_CPUTIME_ID);
        threadStart = seconds(CLOCK_THREAD_CPUTIME_ID);
        timersStart = app.inTimers;
        otherEventsStart = app.inOtherEvents;
        wallStart = seconds(CLOCK_MONOTONIC);
        QTimer::singleShot(static_cast<int>(arguments.seconds * 1000.0), &app, report);
    };
    // One second of warm-up once the screen shows what it is about.
    QTimer waiting;
    QObject::connect(&waiting, &QTimer::timeout, &app, [&] {
        if (stage->isReady()) {
            waiting.stop();
            QTimer::singleShot(1000, &app, measure);
        }
    });
    waiting.start(20);
    return QApplication::exec();
}
