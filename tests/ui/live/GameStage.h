#pragma once

#include "app/ContentView.h"
#include "audio/SoundManager.h"
#include "game/BattleController.h"
#include "library/SongStore.h"
#include "platform/files/Resources.h"
#include "support/TestEngineServices.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace vocalyte::stages {

/// The whole game in a real window of 1280 × 800: the root view on the test backends (a simulated sound
/// device, a temporary song store that fills with the bundled songs, no camera, no catalogue, no sounds),
/// with three named singers with avatars in a battle of two rounds. It moves on only when told to, one
/// frame at a time of a manual clock, so that a test can stop any animation where it wants.
class GameStage {
public:
    using Screen = BattleController::Screen;

    explicit GameStage(ManualAnimationClock& clock, RenderCache& cache);
    ~GameStage();

    /// Shows the window and waits until the X server shows it; false if it never does.
    bool show();
    ContentView& window() { return *m_view; }
    BattleController& battle() { return m_view->battle(); }
    /// The shown screen as a `T`, or the `T` inside it; null when it holds none.
    template <typename T>
    T* screenAs() const {
        QWidget* screen = m_view->currentScreen();
        if (auto* shown = qobject_cast<T*>(screen)) {
            return shown;
        }
        return screen->findChild<T*>();
    }

    /// Moves the game to `screen` as the screens do, with what the controller needs for it: the singing
    /// screen gets a bundled song, the result screen a finished turn.
    void goTo(Screen screen);
    /// The bundled song the singing screen sings.
    Song* song() const;

    /// Frames of a sixtieth of a second until the clock shows `time`, the last one landing on it.
    void runUntil(double time);
    void runFor(double seconds) { runUntil(m_clock.now() + seconds); }
    /// Frames until `condition` holds, for at most a minute of wall time (a turn is prepared in real
    /// time); whether it holds.
    bool runUntilHolds(const std::function<bool()>& condition);

private:
    /// One frame: the clock and the sound device move on to `time`, the window's ticker ticks and the
    /// events are handled.
    void frameAt(double time);

    ManualAnimationClock& m_clock;
    QTemporaryDir m_folder;
    files::Resources m_noSounds{QStringList{m_folder.path()}};
    SoundManager m_sounds{
        std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>()), m_noSounds};
    testsupport::TestEngineServices m_services;
    std::unique_ptr<SongStore> m_store;
    std::unique_ptr<ContentView> m_view;
};

} // namespace vocalyte::stages
