#include "app/ContentView.h"
#include "app/GameWindow.h"
#include "library/Song.h"
#include "library/SongStore.h"
#include "rig/BattleDriver.h"
#include "rig/CuedSinger.h"
#include "rig/MelodySinger.h"
#include "rig/ProcessUsage.h"
#include "rig/ProgramUnderTest.h"
#include "support/BenchSongStore.h"
#include "ui/screens/home/HomeView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

// The whole program as a person meets it: on the X display and sound server of scripts/test-services.sh,
// which must be running (source it, start_test_services), else the benchmarks skip.

using namespace vocalyte;
using namespace vocalyte::e2e;

namespace {

// Runs before main() builds the application: the real X platform on the test display.
const bool onTestDisplay = [] {
    const QByteArray display = qgetenv("VOCALYTE_TEST_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display);
    }
    return !display.isEmpty();
}();

const QStringList cameraImages{QStringLiteral(VOCALYTE_TEST_FIXTURES_DIR "/faces/astronaut.jpg")};

/// Notes the first paint of a home screen.
class FirstHomePaint : public QObject {
public:
    FirstHomePaint() { qApp->installEventFilter(this); }
    ~FirstHomePaint() override { qApp->removeEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted) {
            for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
                m_painted = m_painted || qobject_cast<HomeView*>(widget) != nullptr;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_painted = false;
};

bool skipWithoutServices(benchmark::State& state) {
    const QString missing = ProgramUnderTest::missingServices();
    if (!onTestDisplay || !missing.isEmpty()) {
        state.SkipWithError(qPrintable(missing.isEmpty() ? QStringLiteral("no test display") : missing));
        return true;
    }
    return false;
}

// From opening a store of 10,000 songs of 60 lyric lines each to the first paint of the home screen in the
// first window on the X display, catalogue sync and the sounds' start included.
void BM_StartToFirstPaintedHome(benchmark::State& state) {
    if (skipWithoutServices(state)) {
        return;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("songs.sqlite"));
    bench::fillWithSongs(path, 10'000);
    for (auto _ : state) {
        FirstHomePaint homePaint;
        auto program = std::make_unique<ProgramUnderTest>(path, cameraImages);
        program->app().openWindow();
        if (!QTest::qWaitFor([&] { return homePaint.painted(); }, 30000)) {
            state.SkipWithError("the home screen was never painted");
            break;
        }
        state.PauseTiming();
        program.reset();
        QTest::qWait(200);
        state.ResumeTiming();
    }
}

// A whole battle of two singers and one round, each singing 25 s of Island Dance into the microphone,
// reported as the process's processor time per sung minute (all threads), the longest wait between two
// paints of the singing screen, and the process's peak memory.
void BM_SungBattle(benchmark::State& state) {
    if (skipWithoutServices(state)) {
        return;
    }
    constexpr double sungSeconds = 25.0;
    const std::vector<BattleSinger> singers = {
        {QStringLiteral("Melody"), std::make_shared<const std::vector<float>>(
                                       singBundledMelody(QStringLiteral("IslandDance"), 0.0, sungSeconds))},
        {QStringLiteral("Quarter"), std::make_shared<const std::vector<float>>(
                                        singBundledMelody(QStringLiteral("IslandDance"), 50.0, sungSeconds))},
    };
    double processorPerSungMinute = 0.0;
    double largestFrameGap = 0.0;
    for (auto _ : state) {
        QTemporaryDir folder;
        CuedSinger microphone(qEnvironmentVariable("VOCALYTE_TEST_MIC_PIPE"));
        ProgramUnderTest program(folder.filePath(QStringLiteral("songs.sqlite")), cameraImages);
        GameWindow* window = program.openWindow();
        if (!window) {
            state.SkipWithError("no window");
            return;
        }
        BattleDriver driver(*window, microphone, [](const QString&) {});
        driver.startBattle({singers[0].name, singers[1].name}, 1);
        driver.playTurn(QStringLiteral("Island Dance"), singers, sungSeconds);
        driver.playTurn(QStringLiteral("Island Dance"), singers, sungSeconds);
        if (!driver.waitForScreen(BattleController::Screen::winners) || driver.failed()) {
            state.SkipWithError(qPrintable(driver.failure()));
            return;
        }
        double sung = 0.0;
        double processor = 0.0;
        for (const SungTurnCost& turn : driver.turnCosts()) {
            sung += turn.sungSeconds;
            processor += turn.processorSeconds;
            largestFrameGap = std::max(largestFrameGap, turn.largestFrameGap);
        }
        processorPerSungMinute = processor / sung * 60.0;
    }
    state.counters["cpu_s_per_sung_min"] = processorPerSungMinute;
    state.counters["largest_frame_gap_ms"] = largestFrameGap * 1000.0;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}

} // namespace

BENCHMARK(BM_StartToFirstPaintedHome)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SungBattle)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
