// Renders the singing screen to PNG files at 1280 × 800: the preparing card, the stage at the start (also
// walked with the keyboard to its controls), in the middle (also in the smallest window) and at the end
// of a song, paused, with the vocal-level panel open (and its slider walked to), and with the playback
// warning of a catalogue song that cannot be loaded (and its dismiss button walked to). The pixel ratio is
// the screen's, as on a high-density display.
//   vocalyte_screen_gallery_performance <output folder> [pixel ratio, 1 by default]

#include "GalleryApplication.h"
#include "engine/VocalyteEngine.h"
#include "game/Avatar.h"
#include "library/SongCatalog.h"
#include "support/HeldNote.h"
#include "support/TestEngineServices.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"
#include "ui/screens/performance/CapsuleButton.h"
#include "ui/screens/performance/ControlBar.h"
#include "ui/screens/performance/PerformanceStage.h"
#include "ui/screens/performance/PerformanceView.h"
#include "ui/screens/performance/PerformanceViewState.h"
#include "ui/screens/performance/PlaybackWarningBanner.h"
#include "ui/screens/performance/ScrubBar.h"
#include "ui/screens/performance/SymbolButton.h"
#include "ui/screens/performance/VolumePanel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

using namespace vocalyte;

namespace {

// Sample rate, in hertz, of the held-note signal that the simulated input device feeds to the
// engine as the singer's voice.
constexpr double sampleRate = 48000.0;

/// Lets `seconds` of simulated audio play while the event loop runs in real time, and the animation
/// clock moves with it.
void play(testsupport::TestEngineServices& services, ManualAnimationClock& clock, double seconds) {
    // Each 0.02 s step moves the simulated device and the animation clock forward together, so
    // audio position and animations stay in step. The 20 ms sleep lets real time keep pace. For
    // example, play(…, 2.0) runs about 100 steps and lasts about two real seconds.
    constexpr double step = 0.02;
    for (double done = 0.0; done < seconds; done += step) {
        services.device->advance(step);
        clock.advance(step);
        QCoreApplication::processEvents();
        QThread::msleep(static_cast<unsigned long>(step * 1000));
    }
}

// Moves the first bundled song whose audio file name matches out of the catalogue's list and hands
// it to the caller. Returns nullptr when no name matches.
std::unique_ptr<Song> bundledSong(const QString& audioFileName) {
    for (auto& song : SongCatalog::bundledSongs()) {
        if (song->audioFileName() == audioFileName) {
            return std::move(song);
        }
    }
    return nullptr;
}

// Between checks of `condition`, runs one 0.02 s playback step. After 10 seconds of real time it
// returns whether or not the condition became true, so the caller's later shots are taken either
// way.
void waitUntil(const std::function<bool()>& condition, testsupport::TestEngineServices& services,
               ManualAnimationClock& clock) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000) {
        play(services, clock, 0.02);
    }
}

// The camera gets a face image at a 33 ms frame interval, and the microphone gets a steady 400 Hz
// note, so the stage has a face and a voice to show. The shots build on each other in order: the
// engine's seek, pause and panel state carry from one to the next.
void singBundledSong() {
    testsupport::TestEngineServices services;
    services.camera.images = {QStringLiteral(VOCALYTE_TEST_FIXTURES_DIR "/faces/astronaut.jpg")};
    services.camera.options.frameInterval = std::chrono::milliseconds(33);
    services.device->setInputSignal(test::heldNote(400.0, sampleRate));
    VocalyteEngine engine(services.make());
    std::unique_ptr<Song> song = bundledSong(QStringLiteral("StarlightParade"));
    ManualAnimationClock clock(100.0);
    RenderCache cache;

    PerformanceView view([] {}, services.http, engine, *song, QStringLiteral("Mia"), Avatar::all()[4], [] {},
                         [](TurnResult) {}, clock, cache);
    view.resize(1280, 800);
    view.show();
    // Saved right after show, before the engine has started performing, so the preparing card is
    // captured rather than the stage.
    tools::GalleryApplication::save(view, QStringLiteral("performance-preparing"));

    // The stage shots need a running performance. The extra two seconds let the stage's animations
    // settle before the first one.
    waitUntil([&] { return engine.isPerforming(); }, services, clock);
    play(services, clock, 2.0);
    tools::GalleryApplication::save(view, QStringLiteral("performance-stage-start"));
    const performance::PerformanceStage& stage = view.stage();
    // Each focusWithKeyboard moves focus as the keyboard would, so the focus ring is drawn. Each
    // shot shows only the control focused just before it.
    tools::GalleryApplication::focusWithKeyboard(stage.controlBar().playPauseButton());
    tools::GalleryApplication::save(view, QStringLiteral("performance-keyboard-pause"));
    tools::GalleryApplication::focusWithKeyboard(stage.controlBar().scrubBar());
    tools::GalleryApplication::save(view, QStringLiteral("performance-keyboard-progress"));
    tools::GalleryApplication::focusWithKeyboard(stage.changeSongButton());
    tools::GalleryApplication::save(view, QStringLiteral("performance-keyboard-change-song"));
    tools::GalleryApplication::focusWithKeyboard(stage.endEarlyButton());
    tools::GalleryApplication::save(view, QStringLiteral("performance-keyboard-end-early"));

    const LyricLines& lines = engine.lyrics();
    engine.seek(lines[lines.size() / 2].time + 0.5);
    play(services, clock, 1.5);
    tools::GalleryApplication::save(view, QStringLiteral("performance-stage-middle"));
    // The smallest window gets half a second to lay out again. The view then goes back to 1280 ×
    // 800 so the later shots keep the gallery's size.
    view.resize(1152, 720);
    play(services, clock, 0.5);
    tools::GalleryApplication::save(view, QStringLiteral("performance-stage-middle-at-1152x720"));
    view.resize(1280, 800);

    // The pause is toggled back off after its shot, so the volume panel and end shots are taken
    // while playing.
    engine.togglePause();
    play(services, clock, 1.0);
    tools::GalleryApplication::save(view, QStringLiteral("performance-paused"));
    engine.togglePause();

    view.viewState().setShowVolumePanel(true);
    play(services, clock, 1.0);
    tools::GalleryApplication::save(view, QStringLiteral("performance-volume-panel"));
    // The slider is walked to only when the panel shows one, so this picture can be missing from
    // the output.
    if (stage.volumePanel().showsSlider()) {
        tools::GalleryApplication::focusWithKeyboard(stage.volumePanel());
        tools::GalleryApplication::save(view, QStringLiteral("performance-keyboard-volume-slider"));
    }
    view.viewState().setShowVolumePanel(false);

    // One second past the last lyric line's start time reaches the end-of-song state.
    engine.seek(lines.back().time + 1.0);
    play(services, clock, 1.5);
    tools::GalleryApplication::save(view, QStringLiteral("performance-stage-end"));
}

// No camera and no input device, plus a catalogue song with no bundled audio, bring up the
// playback warning banner instead of a normal start.
void singUnloadableCatalogueSong() {
    testsupport::TestEngineServices services;
    services.camera.cameraPresent->store(false);
    services.device->removeInputDevice();
    VocalyteEngine engine(services.make());
    Song song(Song::Fields{.title = QStringLiteral("Midnight Satellites"),
                           .artist = QStringLiteral("The Orbiters"),
                           .sourceKind = SourceKind::catalogue,
                           .catalogueId = QStringLiteral("1440857781")});
    ManualAnimationClock clock(100.0);
    RenderCache cache;
    // An empty singer name and std::nullopt for the avatar, unlike the bundled scene, which passes
    // a name and an avatar.
    PerformanceView view([] {}, services.http, engine, song, QString(), std::nullopt, [] {},
                         [](TurnResult) {}, clock, cache);
    view.resize(1280, 800);
    view.show();
    waitUntil([&] { return engine.isPerforming(); }, services, clock);
    play(services, clock, 1.5);
    tools::GalleryApplication::save(view, QStringLiteral("performance-warning-banner"));
    tools::GalleryApplication::focusWithKeyboard(view.stage().warningBanner());
    tools::GalleryApplication::save(view, QStringLiteral("performance-keyboard-banner-dismiss"));
}

} // namespace

// Without an output folder, the program renders nothing and exits with status 2.
int main(int argc, char** argv) {
    const tools::GalleryApplication app(
        argc, argv, {.defaultFolder = {}, .takesPixelRatio = true, .programStyle = false});
    if (!app.hasFolder()) {
        return 2;
    }
    // The two scenes run one after the other. Each builds its own services, engine and view, and
    // they are destroyed before the next begins.
    singBundledSong();
    singUnloadableCatalogueSong();
    return 0;
}
