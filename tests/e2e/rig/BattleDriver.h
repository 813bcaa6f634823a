#pragma once

#include "game/BattleController.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vocalyte {
class ContentView;
class GameWindow;
} // namespace vocalyte

namespace vocalyte::e2e {

class CuedSinger;

/// One singer of the battle: a name, and the voice sung into the microphone on the singer's turn
/// (48 kHz, song time 0 at the first sample).
struct BattleSinger {
    QString name;
    std::shared_ptr<const std::vector<float>> voice;
};

/// What one sung turn cost: the song time sung, the processor time of the whole process meanwhile (all
/// threads), and the longest wait between two paints of the window.
struct SungTurnCost {
    double sungSeconds = 0.0;
    double processorSeconds = 0.0;
    double largestFrameGap = 0.0;
};

/// Plays a battle in one game window the way a person does, by mouse clicks and key presses on the
/// screens' own widgets. Each step starts on its screen and ends once the next screen is shown; a step
/// that cannot go on says why in failure() and leaves the rest undone.
class BattleDriver {
public:
    using Screen = BattleController::Screen;
    /// Told each time a screen is ready to be acted on, with a short name for it.
    using ScreenObserver = std::function<void(const QString& name)>;

    BattleDriver(GameWindow& window, CuedSinger& microphone, ScreenObserver observer);

    ContentView& view() const;
    BattleController& battle() const;
    const std::vector<SungTurnCost>& turnCosts() const { return m_turnCosts; }
    QString failure() const { return m_failure; }
    bool failed() const { return !m_failure.isEmpty(); }

    /// From the home screen: PLAY, one round for `singers` names with the first free avatars, the reels
    /// spun, and on to the first round's intro.
    void startBattle(const std::vector<QString>& names, qint64 rounds);
    /// From the round intro: picks the song titled `title`, has the singer whose turn it is sing into the
    /// microphone, ends the turn after `sungSeconds` of the song and leaves the turn's result.
    void playTurn(const QString& title, const std::vector<BattleSinger>& singers, double sungSeconds);
    /// From the round intro: "Pick a Song".
    void openSongPicker();
    /// From the round intro: picks the song titled `title` and waits until its track plays on the singing
    /// screen.
    void startTurn(const QString& title);
    /// On the winners screen: back to the home screen.
    void leaveWinners();

    /// Waits until the game shows `screen`; false (with a failure) when it does not in time.
    bool waitForScreen(Screen screen, int timeoutMs = 20000);
    /// Called with the song-pick screen shown: selects the song with this title and starts its turn.
    void pickSong(const QString& title);
    /// Called with the song-pick screen shown: ADD SONG, and the file at `path` chosen in the file dialog
    /// by typing its name; waits until the import has ended.
    void importSong(const QString& path);
    /// Called with the song-pick screen shown: opens Your Songs and gives the titles it lists.
    QStringList yourSongs();
    /// Called with the singing screen shown: waits until the song has played `sungSeconds`, then ends the
    /// turn early.
    void singUntil(const BattleSinger& singer, double sungSeconds);

private:
    void fail(const QString& why);
    void setUpBattle(qint64 rounds);
    void pickAvatars(const std::vector<QString>& names);
    void spinTheReels();
    void endTurnEarly();

    GameWindow& m_window;
    CuedSinger& m_microphone;
    ScreenObserver m_observer;
    QString m_failure;
    std::vector<SungTurnCost> m_turnCosts;
};

} // namespace vocalyte::e2e
