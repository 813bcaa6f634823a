// Runs the program as its entry point builds it, on the X display and sound server that
// scripts/test-services.sh starts (source it and call start_test_services first), plays one battle up to a
// sung turn by clicks, sings held notes into the microphone and reports, while the singer sings, the
// processor time of every thread by name, the whole program's, its peak memory, and how long after each
// sung onset the readout showed the note.
//
//   vocalyte_turn_cpu [--seconds N] [--no-camera] [--paints]
//
// It measures for N seconds (20 by default) after two seconds of singing. The camera is a picture played
// at 30 frames a second, of which the program analyses eight; --no-camera runs the turn without one.
// --paints also lists what the window repainted meanwhile, by widget class (counting costs a little).
// Pin it to cores of its own (taskset) on a busy machine.

#include "PaintTally.h"
#include "ReadoutLatency.h"
#include "SungNotes.h"
#include "app/ContentView.h"
#include "app/GameWindow.h"
#include "app/VocalyteApp.h"
#include "engine/VocalyteEngine.h"
#include "rig/BattleDriver.h"
#include "rig/CuedSinger.h"
#include "rig/PrivateSettings.h"
#include "rig/ProcessUsage.h"
#include "rig/ProgramUnderTest.h"
#include "rig/ThreadTimes.h"
#include "support/TestDisplay.h"
#include "ui/screens/performance/VoiceReadout.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <unistd.h>

using namespace vocalyte;

namespace {

constexpr double warmUpSeconds = 2.0;
/// Threads of the measuring rig, not of the program.
const QString rigPrefix = QStringLiteral("rig.");

struct Arguments {
    double seconds = 20.0;
    bool camera = true;
    bool paints = false;
};

Arguments parse(const QStringList& arguments) {
    Arguments parsed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--seconds" && i + 1 < arguments.size()) {
            parsed.seconds = arguments[++i].toDouble();
        } else if (arguments[i] == u"--no-camera") {
            parsed.camera = false;
        } else if (arguments[i] == u"--paints") {
            parsed.paints = true;
        }
    }
    return parsed;
}

/// Lets the program run for `seconds` while this thread sleeps in its event loop.
void runFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000.0), &loop, &QEventLoop::quit);
    loop.exec();
}

/// Processor time by thread name over a span; threads without a name of their own carry the process's.
struct ThreadShare {
    int threads = 0;
    double seconds = 0.0;
};

std::map<QString, ThreadShare> sharesBetween(const std::vector<e2e::ThreadTime>& before,
                                             const std::vector<e2e::ThreadTime>& after) {
    const QString processName = after.front().name;
    std::map<QString, ThreadShare> shares;
    for (const e2e::ThreadTime& thread : after) {
        const auto earlier = std::find_if(before.begin(), before.end(),
                                          [&](const e2e::ThreadTime& old) { return old.id == thread.id; });
        QString name = thread.name;
        if (thread.id == getpid()) {
            name = QStringLiteral("GUI (main)");
        } else if (thread.name == processName) {
            name = QStringLiteral("(unnamed)");
        }
        ThreadShare& share = shares[name];
        ++share.threads;
        share.seconds += thread.seconds - (earlier != before.end() ? earlier->seconds : 0.0);
    }
    return shares;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void reportLatency(const char* what, const std::vector<double>& latencies) {
    if (latencies.empty()) {
        std::printf("%s: no onset measured\n", what);
        return;
    }
    std::printf("%s: median %.1f ms, max %.1f ms over %zu notes\n", what, median(latencies),
                *std::max_element(latencies.begin(), latencies.end()), latencies.size());
}

void report(const Arguments& arguments, const std::map<QString, ThreadShare>& shares, double processSeconds,
            double wallSeconds, const tools::ReadoutLatency& latency) {
    std::printf("sung turn, %s, %.1f s measured\n", arguments.camera ? "with the camera" : "without a camera",
                wallSeconds);
    std::vector<std::pair<QString, ThreadShare>> sorted(shares.begin(), shares.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second.seconds > b.second.seconds; });
    double rigSeconds = 0.0;
    double threadSeconds = 0.0;
    for (const auto& [name, share] : sorted) {
        threadSeconds += share.seconds;
        if (name.startsWith(rigPrefix)) {
            rigSeconds += share.seconds;
        }
        std::printf("  %-20s %2d thread%s %6.1f %%\n", qPrintable(name), share.threads,
                    share.threads == 1 ? " " : "s", 100.0 * share.seconds / wallSeconds);
    }
    std::printf("  %-31s %6.1f %%\n", "threads that ended meanwhile",
                100.0 * std::max(0.0, processSeconds - threadSeconds) / wallSeconds);
    std::printf("program total (rig threads left out) %6.1f %% of one core\n",
                100.0 * (processSeconds - rigSeconds) / wallSeconds);
    std::printf("peak memory %.0f MiB\n", e2e::peakResidentMiB());
    reportLatency("onset to reading on the main thread", latency.readingLatencies());
    reportLatency("onset to readout", latency.latencies());
}

void reportPaints(const tools::PaintTally& tally, double wallSeconds) {
    std::vector<std::pair<QString, tools::PaintTally::Paints>> sorted(tally.byClass().begin(),
                                                                      tally.byClass().end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second.pixels > b.second.pixels; });
    std::printf("repainted, per second:\n");
    for (const auto& [name, paints] : sorted) {
        std::printf("  %-48s %6.1f paints %9.0f kpixels\n", qPrintable(name), paints.events / wallSeconds,
                    paints.pixels / 1000.0 / wallSeconds);
    }
}

int run(const Arguments& arguments) {
    const QString missing = e2e::ProgramUnderTest::missingServices();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(missing));
        return 2;
    }
    QTemporaryDir store;
    e2e::CuedSinger microphone(qEnvironmentVariable("VOCALYTE_TEST_MIC_PIPE"));
    const QStringList cameraImages =
        arguments.camera ? QStringList{QStringLiteral(VOCALYTE_TEST_FIXTURES_DIR "/faces/astronaut.jpg")}
                         : QStringList{};
    e2e::ProgramUnderTest program(store.filePath(QStringLiteral("songs.sqlite")), cameraImages);
    GameWindow* window = program.isOpen() ? program.openWindow() : nullptr;
    if (!window) {
        std::fprintf(stderr, "the program did not show its window\n");
        return 1;
    }
    e2e::BattleDriver driver(*window, microphone, [](const QString&) {});
    driver.startBattle({QStringLiteral("Ana"), QStringLiteral("Ben")}, 1);
    driver.startTurn(QStringLiteral("Island Dance"));
    auto* readout = window->contentView().currentScreen()
                        ? window->contentView().currentScreen()->findChild<performance::VoiceReadout*>()
                        : nullptr;
    if (driver.failed() || !readout) {
        std::fprintf(stderr, "no sung turn: %s\n", qPrintable(driver.failure()));
        return 1;
    }

    const double singingSeconds = warmUpSeconds + arguments.seconds + 1.0;
    const auto voice = std::make_shared<const tools::SungNotes>(singingSeconds);
    const auto singingStart = e2e::CuedSinger::Clock::now() + std::chrono::milliseconds(200);
    std::vector<tools::ReadoutLatency::Clock::time_point> onsets;
    for (const double onset : voice->onsets) {
        onsets.push_back(singingStart + std::chrono::duration_cast<e2e::CuedSinger::Clock::duration>(
                                            std::chrono::duration<double>(onset)));
    }
    tools::ReadoutLatency latency(window->contentView().engine(), *readout, onsets);
    microphone.sing(std::shared_ptr<const std::vector<float>>(voice, &voice->samples), singingStart);
    runFor(warmUpSeconds);

    const std::vector<e2e::ThreadTime> before = e2e::threadTimes();
    const double processBefore = e2e::processorSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    std::optional<tools::PaintTally> paints;
    if (arguments.paints) {
        paints.emplace();
    }
    runFor(arguments.seconds);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double process = e2e::processorSeconds() - processBefore;
    const std::vector<e2e::ThreadTime> after = e2e::threadTimes();
    microphone.hush();

    report(arguments, sharesBetween(before, after), process, wall, latency);
    if (paints) {
        reportPaints(*paints, wall);
    }
    return window->contentView().engine().isPerforming() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    testsupport::useTestDisplay();
    const e2e::PrivateSettings settings;
    QApplication app(argc, argv);
    VocalyteApp::nameApplication();
    return run(parse(QApplication::arguments()));
}
