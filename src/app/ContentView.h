#pragma once

#include "engine/VocalyteEngine.h"
#include "game/BattleController.h"
#include "ui/kit/ClickCue.h"
#include "ui/screens/songpick/SongPickServices.h"

#include <QWidget>

class QStackedLayout;

namespace vocalyte {

class AnimationClock;
class RenderCache;
class Song;
class SongStore;
class SoundManager;
namespace net {
class HttpSession;
}

/// The root view of a game window: owns the window's game controller, shows one screen for the
/// controller's screen (built afresh on every change), syncs the bundled songs when first shown,
/// and drives the background music and looping cues as the screen changes.
class ContentView : public QWidget {
    Q_OBJECT
public:
    /// Screens load remote artwork through `http`, animate on `clock` and draw through `cache`, which must
    /// outlive the view.
    ContentView(SongStore& songs, SoundManager& sounds, net::HttpSession& http, const AnimationClock& clock,
                RenderCache& cache, VocalyteEngine::Services engineServices,
                SongPickServices songPickServices, QWidget* parent = nullptr);

    /// Screens use the controller and the engine, so they go first.
    ~ContentView() override;

    BattleController& battle() { return m_battle; }
    VocalyteEngine& engine() { return m_engine; }
    /// The screen shown now.
    QWidget* currentScreen() const { return m_screen; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onScreenChanged();
    void playSoundsFor(BattleController::Screen screen);
    void showScreen();
    QWidget* buildScreen();
    QWidget* buildSongPickScreen();
    QWidget* buildPerformingScreen();
    QWidget* withLobby(QWidget* screen, bool showButton);
    QString currentPlayerName() const;
    void cancelTurn();

    SongStore& m_songs;
    SoundManager& m_sounds;
    net::HttpSession& m_http;
    const AnimationClock& m_clock;
    RenderCache& m_cache;
    SongPickServices m_songPickServices;
    /// The primary buttons' cue: the button sound.
    ClickCue m_clickCue;
    BattleController m_battle;
    VocalyteEngine m_engine;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_screen = nullptr;
    bool m_hasAppeared = false;
};

} // namespace vocalyte
