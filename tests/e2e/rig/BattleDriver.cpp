/*
 * BattleDriver walks one game window through a battle by clicking and typing the way a player
 * would. Each step waits until the battle controller reports the expected screen, finds that
 * screen's widget, presses its controls, and hands named moments to the observer so the caller can
 * take pictures or marks. Only the first failure is kept. Once it is set, waitForScreen returns
 * false at once, so any later step that begins by waiting for a screen does nothing. startBattle
 * starts from home, while playTurn, startTurn and openSongPicker start from a round intro;
 * singUntil keeps a processor and frame-gap cost for each sung turn.
 */
#include "rig/BattleDriver.h"

#include "app/ContentView.h"
#include "app/GameWindow.h"
#include "engine/VocalyteEngine.h"
#include "library/Song.h"
#include "rig/CuedSinger.h"
#include "rig/FrameGapMeter.h"
#include "rig/ProcessUsage.h"
#include "ui/kit/VocalyteDarkButton.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/avatars/AvatarPickView.h"
#include "ui/screens/avatars/AvatarSection.h"
#include "ui/screens/avatars/AvatarTile.h"
#include "ui/screens/avatars/PlayerSlotCard.h"
#include "ui/screens/home/HomeView.h"
#include "ui/screens/performance/CapsuleButton.h"
#include "ui/screens/result/ResultView.h"
#include "ui/screens/roundintro/RoundIntroView.h"
#include "ui/screens/setup/BattleSetupView.h"
#include "ui/screens/setup/SpaceCounterRow.h"
#include "ui/screens/setup/StepButton.h"
#include "ui/screens/songpick/AddSongButton.h"
#include "ui/screens/songpick/LibraryPane.h"
#include "ui/screens/songpick/SidebarTabButton.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickSidebar.h"
#include "ui/screens/songpick/SongPickView.h"
#include "ui/screens/songpick/TopSongTile.h"
#include "ui/screens/turnorder/SpinButton.h"
#include "ui/screens/turnorder/TurnOrderView.h"
#include "ui/screens/winners/WinnersView.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include <algorithm>

namespace vocalyte::e2e {

namespace {

// Events are processed after each click so that any screen change it causes is handled before the
// next lookup.
void clickAt(QWidget& widget, QPointF position) {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, position.toPoint());
    QCoreApplication::processEvents();
}

// Clicks the middle of the button's drawn rectangle, which need not be the middle of the widget.
void press(VocalytePrimaryButton& button) {
    clickAt(button, button.buttonRect().center());
}

/// Sets a counter to `value` with its arrows.
void count(SpaceCounterRow& row, qint64 value) {
    // The value is read again before every press, and there are at most ten presses, so a counter
    // that never reaches `value` stops instead of looping; going from 2 to 5 takes three
    // increments.
    for (int presses = 0; presses < 10 && row.value() != value; ++presses) {
        StepButton& step = row.value() > value ? row.decrementButton() : row.incrementButton();
        clickAt(step, step.squareRect().center());
    }
}

} // namespace

BattleDriver::BattleDriver(GameWindow& window, CuedSinger& microphone, ScreenObserver observer)
    : m_window(window)
    , m_microphone(microphone)
    , m_observer(std::move(observer)) {}

ContentView& BattleDriver::view() const {
    return m_window.contentView();
}

BattleController& BattleDriver::battle() const {
    return view().battle();
}

// Later messages often follow from the first one, so keeping only the first leaves the cause
// visible.
void BattleDriver::fail(const QString& why) {
    if (m_failure.isEmpty()) {
        m_failure = why;
    }
}

// Processes pending events so that currentScreen reflects the latest switch. Returns the screen
// itself when it is a T, otherwise its first T descendant, and null when no screen is shown.
template <typename T>
T* shownScreen(ContentView& view) {
    QCoreApplication::processEvents();
    QWidget* screen = view.currentScreen();
    if (auto* shown = qobject_cast<T*>(screen)) {
        return shown;
    }
    return screen ? screen->findChild<T*>() : nullptr;
}

bool BattleDriver::waitForScreen(Screen screen, int timeoutMs) {
    if (failed()) {
        return false;
    }
    // The message gives both screens as their enum integers.
    if (!QTest::qWaitFor([&] { return battle().screen() == screen; }, timeoutMs)) {
        fail(QStringLiteral("the game stayed on screen %1 instead of showing %2")
                 .arg(static_cast<int>(battle().screen()))
                 .arg(static_cast<int>(screen)));
        return false;
    }
    // Lets the new screen lay itself out and paint before it is looked at or pressed.
    QTest::qWait(400);
    return true;
}

// Goes home, setup, avatars, turn order, round intro, and stops at the first screen that never
// comes. The result of the final wait is not returned; a miss there is recorded as the failure.
void BattleDriver::startBattle(const std::vector<QString>& names, qint64 rounds) {
    if (!waitForScreen(Screen::home)) {
        return;
    }
    m_observer(QStringLiteral("home"));
    press(shownScreen<HomeView>(view())->playButton());
    if (!waitForScreen(Screen::setup)) {
        return;
    }
    auto* setup = shownScreen<BattleSetupView>(view());
    // Singers are counted before rounds, both with the arrow buttons.
    count(setup->singersRow(), static_cast<qint64>(names.size()));
    count(setup->roundsRow(), rounds);
    m_observer(QStringLiteral("setup"));
    press(setup->nextButton());
    if (!waitForScreen(Screen::avatars)) {
        return;
    }
    pickAvatars(names);
    if (!waitForScreen(Screen::order)) {
        return;
    }
    spinTheReels();
    waitForScreen(Screen::roundIntro);
}

// Slot i gets name i and avatar tile i, so every singer gets a different tile. Names beyond the
// number of cards are ignored.
void BattleDriver::pickAvatars(const std::vector<QString>& names) {
    auto* avatars = shownScreen<AvatarPickView>(view());
    for (std::size_t slot = 0; slot < names.size() && slot < avatars->cards().size(); ++slot) {
        PlayerSlotCard* card = avatars->cards()[slot];
        clickAt(*card, card->bodyRect().center());
        QLineEdit& field = card->nameField();
        // Ctrl+A selects any text already in the field, so the typed name replaces it.
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&field, names[slot]);
        AvatarTile* tile = avatars->avatarSection().tiles()[slot];
        clickAt(*tile, tile->tileRect().center());
    }
    m_observer(QStringLiteral("avatars"));
    if (!avatars->startButton().isEnabled()) {
        fail(QStringLiteral("START stayed disabled after naming the singers and picking their avatars"));
        return;
    }
    press(avatars->startButton());
}

// The start button becoming visible is taken to mean the reels have stopped; the extra 300 ms lets
// the stopped reels paint before the picture.
void BattleDriver::spinTheReels() {
    auto* order = shownScreen<TurnOrderView>(view());
    m_observer(QStringLiteral("turn-order"));
    SpinButton& spin = order->spinButton();
    clickAt(spin, QRectF(spin.rect()).center());
    if (!QTest::qWaitFor([order] { return order->startButton().isVisible(); }, 30000)) {
        fail(QStringLiteral("the reels never stopped"));
        return;
    }
    QTest::qWait(300);
    m_observer(QStringLiteral("turn-order-spun"));
    press(order->startButton());
}

// The controller decides who sings, so the voice is chosen by matching the current player's name
// against `singers`. A missing player or an unknown name fails the turn.
void BattleDriver::playTurn(const QString& title, const std::vector<BattleSinger>& singers,
                            double sungSeconds) {
    if (!waitForScreen(Screen::roundIntro)) {
        return;
    }
    const auto player = battle().currentPlayer();
    const auto singer = std::find_if(singers.begin(), singers.end(), [&](const BattleSinger& candidate) {
        return player && candidate.name == player->name;
    });
    if (singer == singers.end()) {
        fail(QStringLiteral("the round intro calls a singer the test does not know"));
        return;
    }
    startTurn(title);
    if (failed()) {
        return;
    }
    singUntil(*singer, sungSeconds);
    if (!waitForScreen(Screen::result, 30000)) {
        return;
    }
    m_observer(QStringLiteral("result"));
    auto* result = shownScreen<ResultView>(view());
    clickAt(*result, QRectF(result->rect()).center());
    // Any screen other than the result counts as moving on.
    if (!QTest::qWaitFor([this] { return battle().screen() != Screen::result; }, 10000)) {
        fail(QStringLiteral("a tap on the turn's result did not move the game on"));
    }
}

void BattleDriver::openSongPicker() {
    if (!waitForScreen(Screen::roundIntro)) {
        return;
    }
    m_observer(QStringLiteral("round-intro"));
    press(shownScreen<RoundIntroView>(view())->pickSongButton());
    if (waitForScreen(Screen::songPick)) {
        m_observer(QStringLiteral("song-pick"));
    }
}

// Reaching the performing screen is not enough: the engine must also report that it is performing
// with more than 0.2 s elapsed, so the track is really running before singing starts.
void BattleDriver::startTurn(const QString& title) {
    openSongPicker();
    if (failed()) {
        return;
    }
    pickSong(title);
    if (!waitForScreen(Screen::performing)) {
        return;
    }
    VocalyteEngine& engine = view().engine();
    if (!QTest::qWaitFor([&] { return engine.isPerforming() && engine.elapsed() > 0.2; }, 30000)) {
        fail(QStringLiteral("the turn never started playing"));
    }
}

// Switches to the discover tab only when it is not already active.
void BattleDriver::pickSong(const QString& title) {
    auto* picker = shownScreen<SongPickView>(view());
    if (picker->model().activeTab() != SongPickTab::discover) {
        SidebarTabButton& discover = picker->sidebar().tabButton(SongPickTab::discover);
        clickAt(discover, QRectF(discover.rect()).center());
    }
    TopSongTile* tile = nullptr;
    // The discover pane's tiles show every song of a small library.
    if (!QTest::qWaitFor(
            [&] {
                // Polls until a visible tile with this title exists; when several match, the last
                // one found is kept.
                for (TopSongTile* candidate : picker->findChildren<TopSongTile*>()) {
                    if (candidate->song() && candidate->song()->title() == title && candidate->isVisible()) {
                        tile = candidate;
                    }
                }
                return tile != nullptr;
            },
            5000)) {
        fail(QStringLiteral("the song picker shows no tile of %1").arg(title));
        return;
    }
    // Scrolls the tile into view and waits briefly so the click lands on a tile that is on screen.
    picker->scrollArea().ensureWidgetVisible(tile);
    QTest::qWait(100);
    clickAt(*tile, QRectF(tile->rect()).center());
}

// Clicks ADD SONG, waits for a visible file dialog, and types the path into its field named
// fileNameEdit. It then waits up to 20 s until the picker shows no file picker and no import is
// running.
void BattleDriver::importSong(const QString& path) {
    auto* picker = shownScreen<SongPickView>(view());
    AddSongButton& add = picker->sidebar().addSongButton();
    clickAt(add, QRectF(add.rect()).center());
    QFileDialog* dialog = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (auto* shown = qobject_cast<QFileDialog*>(widget); shown && shown->isVisible()) {
                        dialog = shown;
                    }
                }
                return dialog != nullptr;
            },
            10000)) {
        fail(QStringLiteral("ADD SONG showed no file dialog"));
        return;
    }
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) {
        fail(QStringLiteral("the file dialog has no file name field"));
        return;
    }
    QTest::qWait(300);
    m_observer(QStringLiteral("file-dialog"));
    QTest::keyClicks(name, path);
    QTest::keyClick(name, Qt::Key_Return);
    if (!QTest::qWaitFor(
            [&] { return !picker->model().showingFilePicker() && !picker->model().isImporting(); }, 20000)) {
        fail(QStringLiteral("the import never ended"));
    }
}

// Returns the titles in list order. On failure the list is empty, which only failed() tells apart
// from an empty library.
QStringList BattleDriver::yourSongs() {
    auto* picker = shownScreen<SongPickView>(view());
    SidebarTabButton& tab = picker->sidebar().tabButton(SongPickTab::yourSongs);
    clickAt(tab, QRectF(tab.rect()).center());
    QStringList titles;
    LibraryPane* pane = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                for (LibraryPane* candidate : picker->findChildren<LibraryPane*>()) {
                    // `pane` keeps its last visible candidate across polls, so once a pane is
                    // found the wait ends.
                    pane = candidate->isVisible() ? candidate : pane;
                }
                return pane != nullptr;
            },
            5000)) {
        fail(QStringLiteral("Your Songs did not open"));
        return titles;
    }
    QTest::qWait(300);
    m_observer(QStringLiteral("your-songs"));
    for (const Song* song : pane->songList().songs()) {
        titles.append(song->title());
    }
    return titles;
}

// songStart is moved back by the engine's elapsed time so the voice lines up with the track; with
// 0.3 s elapsed, the singer starts 0.3 s into its voice. With sungSeconds 25, the picture is taken
// at 12.5 s and the wait gives up after 55 000 ms.
void BattleDriver::singUntil(const BattleSinger& singer, double sungSeconds) {
    VocalyteEngine& engine = view().engine();
    const auto songStart = CuedSinger::Clock::now() - std::chrono::duration_cast<CuedSinger::Clock::duration>(
                                                          std::chrono::duration<double>(engine.elapsed()));
    m_microphone.sing(singer.voice, songStart);
    FrameGapMeter frames(m_window);
    frames.start();
    const double processorAtStart = processorSeconds();
    const double songAtStart = engine.elapsed();
    bool pictured = false;
    const bool sung = QTest::qWaitFor(
        [&] {
            if (!pictured && engine.elapsed() >= sungSeconds / 2) {
                pictured = true;
                // The picture holds up the main thread; that wait is the test's, not the program's.
                frames.stop();
                m_observer(QStringLiteral("singing"));
                frames.start();
            }
            return engine.elapsed() >= sungSeconds || engine.didFinish();
        },
        static_cast<int>(sungSeconds * 1000) + 30000);
    if (!sung) {
        fail(QStringLiteral("the song stopped playing at %1 s").arg(engine.elapsed()));
    }
    frames.stop();
    // Sung time is measured from songAtStart, not from zero, so it counts only the part this
    // driver sang.
    m_turnCosts.push_back(
        {engine.elapsed() - songAtStart, processorSeconds() - processorAtStart, frames.largestGap()});
    // The turn is ended early once enough has been sung, so it reaches its result without playing
    // the whole song; the microphone goes quiet only afterwards.
    endTurnEarly();
    m_microphone.hush();
}

void BattleDriver::endTurnEarly() {
    // Uses the first visible capsule titled END EARLY on the current screen.
    for (auto* button : view().currentScreen()->findChildren<performance::CapsuleButton*>()) {
        if (button->title() == QStringLiteral("END EARLY") && button->isVisible()) {
            clickAt(*button, QRectF(button->rect()).center());
            return;
        }
    }
    fail(QStringLiteral("the singing screen shows no END EARLY"));
}

// Pictures the winners screen, presses its back-to-home button, and marks "home-again" only if
// home is reached.
void BattleDriver::leaveWinners() {
    if (!waitForScreen(Screen::winners)) {
        return;
    }
    m_observer(QStringLiteral("winners"));
    VocalyteDarkButton* home = shownScreen<WinnersView>(view())->backToHomeButton();
    clickAt(*home, home->buttonRect().center());
    if (waitForScreen(Screen::home)) {
        m_observer(QStringLiteral("home-again"));
    }
}

} // namespace vocalyte::e2e
