/*
 * Builds each named screen for the focus tests behind the FocusScreen interface. make chooses
 * FlowScreen, SongPickScreen or SingingScreen by name, and each one owns the battle state and
 * services its view needs, together with the window. A test takes window(), calls arrive() to set
 * up the state the name stands for, polls isReady(), and then asks didMainAction() whether the
 * screen's main action has run. Each class judges its main action in its own way, from the
 * battle's screen, the lobby, the spin or the engine's pause.
 */
#include "FocusScreens.h"

#include "ScreenStage.h"
#include "SingingTurn.h"
#include "audio/SoundManager.h"
#include "engine/VocalyteEngine.h"
#include "game/BattleController.h"
#include "library/CatalogueSearcher.h"
#include "library/SongList.h"
#include "platform/files/FileReference.h"
#include "platform/music/CatalogueConsent.h"
#include "support/TestEngineServices.h"
#include "ui/screens/avatars/AvatarPickView.h"
#include "ui/screens/home/HomeView.h"
#include "ui/screens/lobby/BattleLobbyControl.h"
#include "ui/screens/lobby/LobbyView.h"
#include "ui/screens/performance/PerformanceView.h"
#include "ui/screens/result/ResultView.h"
#include "ui/screens/roundintro/RoundIntroView.h"
#include "ui/screens/setup/BattleSetupView.h"
#include "ui/screens/songpick/SongPickRig.h"
#include "ui/screens/songpick/SongPickView.h"
#include "ui/screens/turnorder/TurnOrderView.h"
#include "ui/screens/winners/WinnersView.h"
#include "vision/LandmarkEmotionAnalyzer.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <stdexcept>

namespace vocalyte::focus_testing {

namespace {

using stages::prepareSingers;
using Screen = BattleController::Screen;

/// The game-flow screens, the lobby and the turn result: a battle, a silent sound player and the screen.
class FlowScreen : public FocusScreen {
public:
    // An unknown name builds no window; make sees that through isBuilt and returns null.
    FlowScreen(const QString& name, const AnimationClock& clock, RenderCache& cache)
        : m_name(name) {
        if (name == u"home") {
            m_window = std::make_unique<HomeView>(m_battle, ClickCue(), clock, cache);
        } else if (name == u"setup") {
            m_window = std::make_unique<BattleSetupView>(m_battle, ClickCue(), clock, cache);
        } else if (name == u"avatars") {
            prepareSingers(m_battle, 3, 0);
            m_window = std::make_unique<AvatarPickView>(m_battle, ClickCue(), clock, cache);
        } else if (name == u"intro" || name == u"lobby" || name == u"exit") {
            prepareSingers(m_battle, 3, 2);
            // intro, lobby and exit share this build, a round intro inside the lobby control;
            // lobby and exit differ only in what arrive opens.
            m_window = std::make_unique<BattleLobbyControl>(
                m_battle, new RoundIntroView(m_battle, ClickCue(), clock, cache), true, ClickCue(), clock,
                cache);
        } else if (name == u"order") {
            prepareSingers(m_battle, 4, 0);
            m_window = std::make_unique<TurnOrderView>(m_battle, m_sounds, ClickCue(), clock, cache);
        } else if (name == u"result") {
            prepareSingers(m_battle, 3, 2);
            m_battle.finishTurn({88, 76, 64});
            m_window = std::make_unique<BattleLobbyControl>(
                m_battle, new ResultView(m_battle, m_sounds, clock, cache), true, ClickCue(), clock, cache);
        } else if (name == u"winners") {
            prepareSingers(m_battle, 3, 1);
            // Three turns finished and advanced, with first scores of 60, 67 and 74 for i of 0, 1
            // and 2.
            for (qint64 i = 0; i < 3; ++i) {
                m_battle.finishTurn({60 + 7 * i, 60, 60});
                m_battle.advanceTurn();
            }
            m_window = std::make_unique<WinnersView>(m_battle, ClickCue(), clock, cache);
        }
        // The battle's screen once the window is built; other screens detect their main action by
        // the battle leaving it.
        m_screen = m_battle.screen();
    }

    bool isBuilt() const { return m_window != nullptr; }
    QWidget& window() override { return *m_window; }

    // lobby and exit open the lobby over the intro, and exit also raises the exit question on top
    // of it.
    void arrive() override {
        if (m_name == u"lobby" || m_name == u"exit") {
            m_battle.setLobbyPresented(true);
        }
        if (m_name == u"exit") {
            lobby().setShowExitConfirm(true);
        }
    }

    // The lobby's main action closes it; the exit question's main action closes the question but
    // keeps the lobby open; the turn order's is the spin; every other screen's moves the battle
    // on.
    bool didMainAction() const override {
        if (m_name == u"lobby") {
            return !m_battle.isLobbyPresented();
        }
        if (m_name == u"exit") {
            return m_battle.isLobbyPresented() && !lobby().showsExitConfirm();
        }
        if (m_name == u"order") {
            return qobject_cast<TurnOrderView*>(m_window.get())->hasSpun();
        }
        return m_battle.screen() != m_screen;
    }

private:
    // Only valid while the window is a lobby control with its lobby view open, which holds for
    // exit once arrive has run.
    LobbyView& lobby() const { return *qobject_cast<BattleLobbyControl*>(m_window.get())->lobbyView(); }

    QString m_name;
    BattleController m_battle;
    QTemporaryDir m_noSounds;
    // Declared after m_noSounds so the empty temporary folder exists before resources are read
    // from its path.
    files::Resources m_resources{QStringList{m_noSounds.path()}};
    SoundManager m_sounds{
        std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>()), m_resources};
    // Overwritten by the constructor for every built screen.
    Screen m_screen = Screen::home;
    std::unique_ptr<QWidget> m_window;
};

/// The song picker over forty songs of every kind, in the lobby control as the program shows it, with a
/// catalogue that answers every search with two tracks.
class SongPickScreen : public FocusScreen {
public:
    SongPickScreen(const QString& name, const AnimationClock& clock, RenderCache& cache)
        : m_name(name) {
        // Forty songs give the list enough rows for Tab to have real stops.
        songpick_fixtures::fillLibrary(m_store, 40);
        prepareSingers(m_battle, 2, 1);
        // Setting the screen to song pick lets didMainAction notice the move to performing.
        m_battle.setScreen(Screen::songPick);
        auto settings = std::make_shared<QSettings>(m_settingsFolder.filePath(QStringLiteral("s.ini")),
                                                    QSettings::IniFormat);
        // The stored authorization, together with a consent request that always answers true, lets
        // catalogue searches run without prompting.
        settings->setValue(QStringLiteral("music/authorization"), QStringLiteral("authorized"));
        auto consent = std::make_shared<music::CatalogueConsent>(
            settings, []() -> QCoro::Task<bool> { co_return true; });
        m_picker = new SongPickView(
            m_battle, m_store.songStore(), std::make_unique<SongList>(m_store.songStore()),
            [this, consent] {
                return std::make_unique<CatalogueSearcher>(music::Catalogue(m_http, m_catalogue.url()),
                                                           consent);
            },
            m_files, m_http, clock, cache);
        m_window = std::make_unique<BattleLobbyControl>(m_battle, m_picker, false, ClickCue(), clock, cache);
    }

    ~SongPickScreen() override {
        // The flag is read while the window and picker still exist.
        const bool debouncing = m_picker->model().musicSearcher().hasDebounceTask();
        m_window.reset();
        if (debouncing) {
            QTest::qWait(static_cast<int>(
                (CatalogueSearcher::debounceDelay + std::chrono::milliseconds(100)).count()));
        }
    }

    QWidget& window() override { return *m_window; }

    void arrive() override {
        SongPickModel& model = m_picker->model();
        if (m_name == u"search") {
            model.selectTab(SongPickTab::search);
            model.setSearch(QStringLiteral("neon"));
        } else if (m_name == u"genres") {
            model.selectGenreTab();
        } else if (m_name == u"favorites") {
            model.selectTab(SongPickTab::favorites);
        }
    }

    bool isReady() const override {
        // Only the search case waits, until its results have arrived.
        return m_name != u"search" || !m_picker->model().musicSearcher().results().empty();
    }

    bool didMainAction() const override { return m_battle.screen() == Screen::performing; }

private:
    QString m_name;
    QTemporaryDir m_settingsFolder;
    songpick_fixtures::TemporaryStore m_store;
    songpick_fixtures::CatalogueStandIn m_catalogue;
    songpick_fixtures::ScriptedFilePicker m_files;
    net::HttpSession m_http;
    BattleController m_battle;
    SongPickView* m_picker;
    std::unique_ptr<QWidget> m_window;
};

/// An imported song whose audio file was deleted after it was imported: the turn goes on without a
/// backing track and warns.
std::unique_ptr<Song> songWithoutItsFile() {
    QTemporaryDir folder;
    // The file is created empty, since only its existence when the reference is made matters.
    const QString path = folder.filePath(QStringLiteral("Gone.wav"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write the song's audio file");
    }
    file.close();
    // The folder goes, and the file with it, as this returns.
    return std::make_unique<Song>(Song::Fields{.title = QStringLiteral("Gone"),
                                               .artist = QStringLiteral("Mia"),
                                               .audioFileName = QStringLiteral("Gone"),
                                               .audioFileExtension = QStringLiteral("wav"),
                                               .sourceKind = SourceKind::imported,
                                               .fileReference = files::FileReference::create(path)});
}

/// The singing screen, without a camera: on a bundled song, with the vocal-level panel open on it, or on
/// a song that cannot play, under its warning. The song moves on only as the simulated sound device does,
/// which the test leaves still.
class SingingScreen : public FocusScreen {
public:
    SingingScreen(const QString& name, const AnimationClock& clock, RenderCache& cache)
        : m_name(name) {
        // Camera access is denied, so the turn runs with no camera.
        m_services.camera.access =
            std::make_shared<camera::TestCameraAccess>(camera::AuthorizationStatus::denied);
        m_services.emotionAnalyzer = std::make_shared<LandmarkEmotionAnalyzer>();
        // Only the warning case gets a song whose file is gone; the other cases pass null.
        m_turn = std::make_unique<stages::SingingTurn>(m_services, clock, cache,
                                                       name == u"warning" ? songWithoutItsFile() : nullptr);
    }

    QWidget& window() override { return m_turn->view(); }
    bool isReady() const override {
        const VocalyteEngine& engine = m_turn->engine();
        // The warning case must also wait until the engine reports its playback warning, so the
        // banner is on screen.
        return engine.isPerforming() && (m_name != u"warning" || engine.playbackWarning().has_value());
    }
    void arrive() override {
        if (m_name == u"volume") {
            // Opening the volume panel through the view state, once the turn is shown.
            m_turn->view().viewState().setShowVolumePanel(true);
        }
    }
    // Pause is the main action here, so a paused engine means it ran.
    bool didMainAction() const override { return m_turn->engine().isPaused(); }

private:
    QString m_name;
    testsupport::TestEngineServices m_services;
    std::unique_ptr<stages::SingingTurn> m_turn;
};

} // namespace

QStringList FocusScreen::names() {
    // Sixteen names, each of which make accepts: four song-pick screens, three singing screens and
    // nine flow screens.
    return {QStringLiteral("home"),      QStringLiteral("setup"),   QStringLiteral("avatars"),
            QStringLiteral("intro"),     QStringLiteral("order"),   QStringLiteral("lobby"),
            QStringLiteral("exit"),      QStringLiteral("result"),  QStringLiteral("winners"),
            QStringLiteral("songpick"),  QStringLiteral("search"),  QStringLiteral("genres"),
            QStringLiteral("favorites"), QStringLiteral("singing"), QStringLiteral("volume"),
            QStringLiteral("warning")};
}

std::unique_ptr<FocusScreen> FocusScreen::make(const QString& name, const AnimationClock& clock,
                                               RenderCache& cache) {
    // Names are checked in this order, and anything not matched here falls through to FlowScreen.
    if (name == u"songpick" || name == u"search" || name == u"genres" || name == u"favorites") {
        return std::make_unique<SongPickScreen>(name, clock, cache);
    }
    if (name == u"singing" || name == u"volume" || name == u"warning") {
        return std::make_unique<SingingScreen>(name, clock, cache);
    }
    auto flow = std::make_unique<FlowScreen>(name, clock, cache);
    if (!flow->isBuilt()) {
        // A name that FlowScreen does not know gives null rather than a screen without a window.
        return nullptr;
    }
    return flow;
}

} // namespace vocalyte::focus_testing
