// The singing screen during a sung turn on the test backends (a simulated audio device playing a held
// note into the microphone, a portrait as a 30 fps camera), shown at 1280 × 800 off screen.
//  - stageFrame: one repaint of the whole window while performing, with the clock moving one 60 Hz frame,
//    a new voice reading every other frame, the lyric line changing every two seconds and the camera's
//    frames arriving. CPU time of the GUI thread.
//  - sungTurn: the whole program singing for the given seconds of real time with every frame timer
//    running; the process's and the GUI thread's CPU time as a share of one core. Argument 1 shows the
//    screen, 0 runs the same turn without it, so the difference is the screen's share.
//  - onsetToReadout: on the real audio path through the private PulseAudio server that
//    scripts/test-services.sh starts (skipped without it), the time from writing a sung note into the
//    microphone's pipe to the screen's readout repainted with it; screen_ms is the part from the engine's
//    reading to that repaint.

#include "engine/VocalyteEngine.h"
#include "library/SongCatalog.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/SteadyClock.h"
#include "support/EventLoopWaits.h"
#include "support/HeldNote.h"
#include "support/PipeMicrophone.h"
#include "support/TestEngineServices.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/RenderCache.h"
#include "ui/screens/performance/CameraCard.h"
#include "ui/screens/performance/PerformanceStage.h"
#include "ui/screens/performance/PerformanceView.h"
#include "ui/screens/performance/VoiceReadout.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <numbers>

using namespace vocalyte;

namespace {

constexpr double sampleRate = 48000.0;

double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

VoiceReading voiced(int i) {
    VoiceReading reading;
    reading.f0 = 440.0;
    reading.nearestNote = 69 + i % 3;
    reading.centsOff = (i % 41) - 20.0;
    reading.db = -40.0 + i % 25;
    reading.confidence = 0.9;
    reading.isVoiced = true;
    return reading;
}

/// A turn of Starlight Parade, performing on its screen unless told otherwise.
struct ShownTurn {
    testsupport::TestEngineServices services;
    std::unique_ptr<Song> song;
    std::unique_ptr<VocalyteEngine> engine;
    std::unique_ptr<PerformanceView> view;

    ShownTurn(const AnimationClock& clock, RenderCache& cache, bool withScreen = true) {
        fonts::load();
        services.camera.images = {QStringLiteral(VOCALYTE_BENCH_FIXTURES_DIR "/faces/astronaut.jpg")};
        services.camera.options.frameInterval = std::chrono::milliseconds(33);
        services.device->setInputSignal(test::heldNote(240.0, sampleRate));
        for (auto& bundled : SongCatalog::bundledSongs()) {
            if (bundled->audioFileName() == QStringLiteral("StarlightParade")) {
                song = std::move(bundled);
            }
        }
        engine = std::make_unique<VocalyteEngine>(services.make());
        if (withScreen) {
            view =
                std::make_unique<PerformanceView>([] {}, services.http, *engine, *song, QStringLiteral("Mia"),
                                                  Avatar::all()[4], [] {}, [](TurnResult) {}, clock, cache);
            view->resize(1280, 800);
            view->show();
        } else {
            engine->start(*song);
        }
        test::runEventLoopUntil([this] { return engine->isPerforming(); }, std::chrono::seconds(20));
        test::runEventLoopFor(std::chrono::milliseconds(700));
    }
};

void stageFrame(benchmark::State& state) {
    ManualAnimationClock clock(100.0);
    RenderCache cache;
    ShownTurn turn(clock, cache);
    const LyricLines& lines = turn.engine->lyrics();
    turn.engine->seek(lines[2].time);
    clock.advance(1.0);
    turn.view->repaint();
    int frame = 0;
    for (auto _ : state) {
        clock.advance(1.0 / 60.0);
        if (frame % 2 == 0) {
            turn.engine->takeVoiceReading(voiced(frame));
        }
        if (frame % 120 == 0) {
            const auto line = static_cast<std::size_t>(2 + (frame / 120) % (lines.size() - 4));
            turn.engine->seek(lines[line].time + 0.1);
        }
        QCoreApplication::processEvents();
        turn.view->repaint();
        ++frame;
    }
    state.counters["fps_budget_ms"] = 1000.0 / 60.0;
}

void sungTurn(benchmark::State& state) {
    const double turnSeconds = static_cast<double>(state.range(0));
    const bool withScreen = state.range(1) != 0;
    const SteadyAnimationClock clock;
    RenderCache cache;
    for (auto _ : state) {
        ShownTurn turn(clock, cache, withScreen);
        // The simulated device plays in real time, as a sound card would.
        QElapsedTimer played;
        played.start();
        double advanced = 0.0;
        QTimer device;
        device.setTimerType(Qt::PreciseTimer);
        QObject::connect(&device, &QTimer::timeout, [&] {
            const double now = static_cast<double>(played.nsecsElapsed()) * 1e-9;
            turn.services.device->advance(now - advanced);
            advanced = now;
        });
        device.start(10);
        const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double guiStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        QElapsedTimer wall;
        wall.start();
        // The thread sleeps in the event loop until the turn's time is up or the track has ended.
        QEventLoop singing;
        QTimer::singleShot(static_cast<int>(turnSeconds * 1000), &singing, &QEventLoop::quit);
        QObject::connect(turn.engine.get(), &VocalyteEngine::didFinishChanged, &singing, &QEventLoop::quit);
        if (!turn.engine->didFinish()) {
            singing.exec();
        }
        const double seconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
        state.counters["process_cpu_percent"] =
            100.0 * (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) / seconds;
        state.counters["gui_thread_cpu_percent"] =
            100.0 * (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - guiStart) / seconds;
        state.counters["sung_seconds"] = turn.engine->elapsed();
    }
}

/// A held A4 from sample `from` on, silence while it is negative.
float heldA4From(std::int64_t index, std::int64_t from) {
    return from >= 0 && index >= from
               ? static_cast<float>(0.37 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(index) /
                                                    testsupport::PipeMicrophone::sampleRate))
               : 0.0F;
}

/// Notes when a widget is next painted while `condition` holds.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& widget, std::function<bool()> condition)
        : m_condition(std::move(condition)) {
        widget.installEventFilter(this);
    }

    void rearm() { paintedNanoseconds = 0; }

    std::int64_t paintedNanoseconds = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && paintedNanoseconds == 0 && m_condition()) {
            paintedNanoseconds = std::chrono::steady_clock::now().time_since_epoch().count();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> m_condition;
};

void onsetToReadout(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("VOCALYTE_TEST_MIC_PIPE")) {
        state.SkipWithError("no test PulseAudio server: run under scripts/test-services.sh");
        return;
    }
    fonts::load();
    testsupport::TestEngineServices services;
    services.camera.access = std::make_shared<camera::TestCameraAccess>(camera::AuthorizationStatus::denied);
    VocalyteEngine::Services made = services.make();
    made.audioEngine = audio::AudioEngine::createDefault(QStringLiteral("audio.singing"));
    made.microphoneClock = &audio::steadyClockSeconds;
    VocalyteEngine engine(std::move(made));
    // A song whose track is gone: nothing plays, the microphone alone is heard.
    Song song(Song::Fields{.title = QStringLiteral("Held Note"),
                           .artist = QStringLiteral("Bench"),
                           .audioFileName = QStringLiteral("gone"),
                           .audioFileExtension = QStringLiteral("m4a"),
                           .sourceKind = SourceKind::imported});
    const SteadyAnimationClock clock;
    RenderCache cache;
    PerformanceView view([] {}, services.http, engine, song, QStringLiteral("Mia"), std::nullopt, [] {},
                         [](TurnResult) {}, clock, cache);
    view.resize(1280, 800);
    view.show();
    std::atomic<std::int64_t> noteFrom = -1;
    testsupport::PipeMicrophone microphone(
        qEnvironmentVariable("VOCALYTE_TEST_MIC_PIPE"),
        [&noteFrom](std::int64_t index) { return heldA4From(index, noteFrom.load()); },
        testsupport::PipeMicrophone::WhenFull::wait);
    performance::VoiceReadout& readout = view.stage().cameraCard().readout();
    const QString silent = QStringLiteral("\u2014");
    auto waitUntil = [](const std::function<bool()>& condition) {
        return test::runEventLoopUntil(condition, std::chrono::seconds(5));
    };
    if (!waitUntil([&] { return engine.isPerforming(); })) {
        state.SkipWithError("the turn did not start");
        return;
    }
    std::int64_t readingNanoseconds = 0;
    QObject::connect(&engine, &VocalyteEngine::currentVoiceChanged, &view, [&] {
        if (readingNanoseconds == 0 && engine.currentVoice().isVoiced) {
            readingNanoseconds = std::chrono::steady_clock::now().time_since_epoch().count();
        }
    });
    PaintWatch repainted(readout, [&] { return readout.shownNote() != silent; });
    double screenSeconds = 0.0;
    for (auto _ : state) {
        noteFrom = -1;
        waitUntil([&] { return readout.shownNote() == silent; });
        test::runEventLoopFor(std::chrono::milliseconds(500));
        readingNanoseconds = 0;
        repainted.rearm();
        // The note begins with a block of the microphone's own, which goes into the pipe whole.
        constexpr std::int64_t block = testsupport::PipeMicrophone::blockFrames;
        const std::int64_t from = (microphone.indexAt(audio::steadyClockSeconds()) / block + 1) * block;
        noteFrom = from;
        if (!waitUntil([&] { return repainted.paintedNanoseconds != 0; })) {
            state.SkipWithError("the note never reached the readout");
            break;
        }
        state.SetIterationTime(static_cast<double>(repainted.paintedNanoseconds) * 1e-9 -
                               microphone.handedOnAt(from));
        screenSeconds += static_cast<double>(repainted.paintedNanoseconds - readingNanoseconds) * 1e-9;
    }
    state.counters["screen_ms"] =
        benchmark::Counter(1000.0 * screenSeconds, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(onsetToReadout)->UseManualTime()->Iterations(10)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(stageFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(sungTurn)->Args({180, 1})->Args({180, 0})->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
