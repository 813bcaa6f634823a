/*
 * Shows one battle screen at a time in a stacked layout. The screen is rebuilt from the battle
 * controller's current screen whenever that changes, and the music and loops are switched to
 * match. Each screen gets the shared clock, render cache and click cue. Round intro, song pick and
 * result screens are wrapped in a lobby control. Bundled songs are synced and music started on the
 * first show only. A performance with no selected song, or one that is cancelled, sends the battle
 * back to song pick.
 */
#include "app/ContentView.h"

#include "app/NoSongPlaceholder.h"
#include "audio/SoundManager.h"
#include "library/Song.h"
#include "library/SongCatalog.h"
#include "library/SongList.h"
#include "library/SongStore.h"
#include "platform/text/Whitespace.h"
#include "ui/screens/avatars/AvatarPickView.h"
#include "ui/screens/home/HomeView.h"
#include "ui/screens/lobby/BattleLobbyControl.h"
#include "ui/screens/performance/PerformanceView.h"
#include "ui/screens/result/ResultView.h"
#include "ui/screens/roundintro/RoundIntroView.h"
#include "ui/screens/setup/BattleSetupView.h"
#include "ui/screens/songpick/SongPickView.h"
#include "ui/screens/turnorder/TurnOrderView.h"
#include "ui/screens/winners/WinnersView.h"

#include <QStackedLayout>

namespace vocalyte {

using Screen = BattleController::Screen;

namespace {

constexpr float backgroundMusicVolume = 0.45f;
constexpr float leaderboardVolume = 0.6f;
constexpr float clickVolume = 0.9f;

} // namespace

ContentView::ContentView(SongStore& songs, SoundManager& sounds, net::HttpSession& http,
                         const AnimationClock& clock, RenderCache& cache,
                         VocalyteEngine::Services engineServices, SongPickServices songPickServices,
                         QWidget* parent)
    : QWidget(parent)
    , m_songs(songs)
    , m_sounds(sounds)
    , m_http(http)
    , m_clock(clock)
    , m_cache(cache)
    , m_songPickServices(std::move(songPickServices))
    , m_clickCue([&sounds] { sounds.playSFX(SoundEffect::buzzButton, clickVolume); })
    , m_engine(std::move(engineServices))
    , m_stack(new QStackedLayout(this)) {
    // Connected before the first build, so the opening screen comes from the controller's initial
    // screen value.
    connect(&m_battle, &BattleController::screenChanged, this, &ContentView::onScreenChanged);
    showScreen();
}

// Child screens hold references to members such as m_battle and m_engine. The QWidget base would
// delete them only after those members are destroyed, so they are deleted here first.
ContentView::~ContentView() {
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void ContentView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // showEvent runs on every show, for example after a hide, but syncing songs and starting music
    // happen once.
    if (m_hasAppeared) {
        return;
    }
    m_hasAppeared = true;
    SongCatalog::syncBundledSongs(m_songs);
    m_sounds.playBGM(backgroundMusicVolume);
}

void ContentView::onScreenChanged() {
    playSoundsFor(m_battle.screen());
    showScreen();
}

// Performing silences everything. Winners swaps the background music for the leaderboard loop.
// Every other screen stops any loop and plays background music.
void ContentView::playSoundsFor(Screen screen) {
    switch (screen) {
    case Screen::performing:
        m_sounds.stopAll();
        break;
    case Screen::winners:
        m_sounds.stopBGM();
        m_sounds.playLoop(SoundEffect::finalLeaderboard, leaderboardVolume);
        break;
    default:
        m_sounds.stopLoop();
        m_sounds.playBGM(backgroundMusicVolume);
        break;
    }
}

void ContentView::showScreen() {
    // The new screen is made current before the old one is removed, so the stack never shows an
    // empty page. The old one is freed with deleteLater, because the change may have been
    // triggered from inside its own handler.
    QWidget* previous = m_screen;
    m_screen = buildScreen();
    m_stack->addWidget(m_screen);
    m_stack->setCurrentWidget(m_screen);
    if (previous) {
        m_stack->removeWidget(previous);
        previous->deleteLater();
    }
}

QWidget* ContentView::buildScreen() {
    switch (m_battle.screen()) {
    case Screen::home:
        return new HomeView(m_battle, m_clickCue, m_clock, m_cache);
    case Screen::setup:
        return new BattleSetupView(m_battle, m_clickCue, m_clock, m_cache);
    case Screen::avatars:
        return new AvatarPickView(m_battle, m_clickCue, m_clock, m_cache);
    case Screen::order:
        return new TurnOrderView(m_battle, m_sounds, m_clickCue, m_clock, m_cache);
    case Screen::roundIntro:
        return withLobby(new RoundIntroView(m_battle, m_clickCue, m_clock, m_cache), true);
    case Screen::songPick:
        return withLobby(buildSongPickScreen(), false);
    case Screen::performing:
        return buildPerformingScreen();
    case Screen::result:
        return withLobby(new ResultView(m_battle, m_sounds, m_clock, m_cache), true);
    case Screen::winners:
        return new WinnersView(m_battle, m_clickCue, m_clock, m_cache);
    }
    // Reached only for a screen value outside the listed cases.
    return nullptr;
}

// The lobby button is shown for round intro and result but not for song pick.
QWidget* ContentView::withLobby(QWidget* screen, bool showButton) {
    return new BattleLobbyControl(m_battle, screen, showButton, m_clickCue, m_clock, m_cache);
}

// Each visit builds a fresh SongList. filePicker and http are dereferenced here, so they must be
// set.
QWidget* ContentView::buildSongPickScreen() {
    return new SongPickView(m_battle, m_songs, std::make_unique<SongList>(m_songs),
                            m_songPickServices.makeSearcher, *m_songPickServices.filePicker,
                            *m_songPickServices.http, m_clock, m_cache);
}

QWidget* ContentView::buildPerformingScreen() {
    Song* song = m_battle.selectedSong();
    if (!song) {
        // The check skips a redundant setScreen when the battle is already on song pick.
        return new NoSongPlaceholder([this] {
            if (m_battle.screen() != Screen::songPick) {
                m_battle.setScreen(Screen::songPick);
            }
        });
    }
    // With no current player the name is empty and the avatar is nullopt.
    const auto player = m_battle.currentPlayer();
    return new PerformanceView([this] { m_sounds.stopAll(); }, m_http, m_engine, *song, currentPlayerName(),
                               player ? player->avatar : std::nullopt, [this] { cancelTurn(); },
                               [this](const TurnResult& result) { m_battle.finishTurn(result); }, m_clock,
                               m_cache);
}

QString ContentView::currentPlayerName() const {
    const auto player = m_battle.currentPlayer();
    return player ? player->displayName() : QString();
}

// The selection is cleared before setScreen, because the screen change rebuilds song pick
// synchronously through screenChanged.
void ContentView::cancelTurn() {
    if (m_battle.selectedSong()) {
        m_battle.setSelectedSong(nullptr);
    }
    if (m_battle.screen() != Screen::songPick) {
        m_battle.setScreen(Screen::songPick);
    }
}

} // namespace vocalyte
