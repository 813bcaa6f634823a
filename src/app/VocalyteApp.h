#pragma once

#include "engine/VocalyteEngine.h"
#include "ui/screens/songpick/SongPickServices.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QApplication;

namespace vocalyte {

class AnimationClock;
class RenderCache;
class GameWindow;
class SongStore;
class SoundManager;
namespace net {
class HttpSession;
}
namespace updates {
class Updater;
}

/// The application: the updater and the one song store of the process, shared by every game
/// window it opens.
class VocalyteApp : public QObject {
    Q_OBJECT
public:
    using EngineServicesFactory = std::function<VocalyteEngine::Services()>;

    /// `makeEngineServices` gives each new window's turn engine its devices and services; the updater
    /// reads the release feed and the song pickers the catalogue through `http`, and every window
    /// animates on `clock` and draws through `cache`; all must outlive the application object.
    VocalyteApp(std::unique_ptr<SongStore> songs, SoundManager& sounds, net::HttpSession& http,
                const AnimationClock& clock, RenderCache& cache, SongPickServices songPickServices,
                EngineServicesFactory makeEngineServices);
    ~VocalyteApp() override;

    /// Opens a new game window with its own game and engine.
    GameWindow* openWindow();
    updates::Updater& updater() { return *m_updater; }
    SongStore& songs() { return *m_songs; }

    /// Names the application as the program, which places the file of what it remembers; after the
    /// application is made.
    static void nameApplication();

    /// The program: opens the store, shows the first window and runs the main loop; returns the
    /// process exit status. While another program keeps the store busy, a notice window says so; a
    /// store that cannot be created stops the program with the fatal message on standard error and in
    /// that window, once the player quits.
    static int run(int argc, char** argv);

private:
    /// Names the application and gives it the program's icon, fonts and style.
    static void prepareApplication(QApplication& application);

    std::unique_ptr<updates::Updater> m_updater;
    std::unique_ptr<SongStore> m_songs;
    SoundManager& m_sounds;
    net::HttpSession& m_http;
    const AnimationClock& m_clock;
    RenderCache& m_cache;
    /// Shared by every window, so the catalogue consent is asked for once.
    SongPickServices m_songPickServices;
    EngineServicesFactory m_makeEngineServices;
    /// Every window opened; a closed window deletes itself.
    std::vector<QPointer<GameWindow>> m_windows;
};

} // namespace vocalyte
