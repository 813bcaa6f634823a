/*
 * Runs the program. run sets up the application and opens the song store, with a notice window
 * drawn on its own clock and cache. Only once the store opens does it build ProgramServices and a
 * VocalyteApp, which opens the first game window. VocalyteApp owns the store and the updater, asks
 * its factory for fresh engine services for each window, and tracks windows through QPointers that
 * go null as closed windows delete themselves. The exit status is failure whenever the loop ends
 * without an app.
 */
#include "app/VocalyteApp.h"

#include "app/GameWindow.h"
#include "app/ProgramServices.h"
#include "app/QuietLogging.h"
#include "app/StoreOpening.h"
#include "app/TerminationRequests.h"
#include "library/SongStore.h"
#include "platform/media/MetadataReader.h"
#include "platform/store/SongDatabase.h"
#include "platform/updates/Updater.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/GameStyle.h"
#include "ui/kit/RenderCache.h"

#include <QApplication>
#include <QIcon>
#include <QVersionNumber>

#include <cstdio>
#include <utility>

namespace vocalyte {

VocalyteApp::VocalyteApp(std::unique_ptr<SongStore> songs, SoundManager& sounds, net::HttpSession& http,
                         const AnimationClock& clock, RenderCache& cache, SongPickServices songPickServices,
                         EngineServicesFactory makeEngineServices)
    : m_updater(std::make_unique<updates::Updater>(
          http, updates::UpdateFeed{QUrl(QStringLiteral(VOCALYTE_RELEASE_FEED_URL))},
          QVersionNumber::fromString(QStringLiteral(VOCALYTE_VERSION))))
    , m_songs(std::move(songs))
    , m_sounds(sounds)
    , m_http(http)
    , m_clock(clock)
    , m_cache(cache)
    , m_songPickServices(std::move(songPickServices))
    , m_makeEngineServices(std::move(makeEngineServices)) {
    m_updater->start();
}

VocalyteApp::~VocalyteApp() {
    // The windows' engines use the devices and sounds handed in, which end after the application.
    for (const QPointer<GameWindow>& window : m_windows) {
        delete window.data();
    }
}

GameWindow* VocalyteApp::openWindow() {
    auto* window = new GameWindow(*m_songs, m_sounds, m_http, m_clock, m_cache, *m_updater,
                                  m_makeEngineServices(), m_songPickServices, [this] { openWindow(); });
    // Windows already closed are pruned on each open, so the list does not grow as windows come
    // and go.
    std::erase_if(m_windows, [](const QPointer<GameWindow>& closed) { return closed.isNull(); });
    m_windows.emplace_back(window);
    window->show();
    return window;
}

void VocalyteApp::nameApplication() {
    QApplication::setOrganizationName(QStringLiteral("Vocalyte"));
    QApplication::setApplicationName(QStringLiteral("Vocalyte"));
}

void VocalyteApp::prepareApplication(QApplication& application) {
    nameApplication();
    QApplication::setApplicationVersion(QStringLiteral(VOCALYTE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("io.github.vocalyte.Vocalyte"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/desktop/io.github.vocalyte.Vocalyte.svg")));
    fonts::load();
    // The application waits for its worker threads when it ends; an import reading a file must not
    // keep it from ending.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &media::cancelReadsInProgress);
    GameStyle::install();
}

int VocalyteApp::run(int argc, char** argv) {
    silenceLibraryDiagnostics();
    QApplication application(argc, argv);
    prepareApplication(application);
    const TerminationRequests terminationRequests;

    // The notice window of the store's opening draws with a clock and pictures of its own: the program's
    // services are made only once the store is open.
    const SteadyAnimationClock noticeClock;
    RenderCache noticeCache;
    // Locals are destroyed in reverse order: opening first, then app with its windows, then
    // services, so no window outlives the services it uses.
    std::unique_ptr<ProgramServices> services;
    std::unique_ptr<VocalyteApp> app;
    StoreOpening opening(store::SongDatabase::defaultPath(), StoreOpening::Timing{}, noticeClock,
                         noticeCache);
    bool reported = false;
    // Prints the fatal message at most once, whether failed fires or the loop ends without an app;
    // std::exchange sets the flag and returns its old value.
    const auto reportFailure = [&] {
        if (!std::exchange(reported, true)) {
            std::fprintf(stderr, "%s\n", qPrintable(opening.fatalMessage()));
        }
    };
    // The receiver context is opening itself, so this connection ends with it.
    QObject::connect(&opening, &StoreOpening::opened, &opening, [&] {
        services = std::make_unique<ProgramServices>(ProgramServices::Cameras::system());
        app = std::make_unique<VocalyteApp>(opening.takeStore(), services->sounds(), services->http(),
                                            services->clock(), services->renderCache(),
                                            services->songPickServices(),
                                            [&services] { return services->engineServices(); });
        app->openWindow();
    });
    QObject::connect(&opening, &StoreOpening::failed, &opening, reportFailure);
    QObject::connect(&opening, &StoreOpening::quitRequested, &application, &QCoreApplication::quit);
    opening.start();
    const int status = application.exec();
    // Without an app the store never opened, because it failed or the player quit while waiting.
    // Either way the message is printed and the status is failure.
    if (!app) {
        reportFailure();
        return EXIT_FAILURE;
    }
    return status;
}

} // namespace vocalyte
