// Renders the battle lobby, the turn result and the winners screens in chosen states, some walked with
// the keyboard to a control, into PNG files, so their look can be checked by eye.
//   vocalyte_screen_gallery_results <output folder> [width height]
// Without a size, every state is rendered at 1152x720 (the smallest window), 1280x800 and 2560x1600.
// Run with QT_SCALE_FACTOR=1.5 or 2 for pictures at those pixel ratios.

#include "GalleryApplication.h"
#include "audio/SoundManager.h"
#include "game/Avatar.h"
#include "game/BattleController.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/Resources.h"
#include "support/SimulatedAudioDevice.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/VocalyteDarkButton.h"
#include "ui/kit/VocalyteGlassButton.h"
#include "ui/screens/lobby/BattleLobbyControl.h"
#include "ui/screens/lobby/DestructiveButton.h"
#include "ui/screens/lobby/ExitConfirmation.h"
#include "ui/screens/lobby/LobbyButton.h"
#include "ui/screens/lobby/LobbyView.h"
#include "ui/screens/result/ResultView.h"
#include "ui/screens/winners/WinnersView.h"

#include <QApplication>
#include <QPixmap>

#include <vector>

using namespace vocalyte;

namespace {

// Read by save() for both the window size and the file name. main sets it once per gallery size
// before each round of screens.
QSize windowSize(1280, 800);

// Saves `screen` as it shows, walked with the keyboard to `focused` when one is given.
void save(QWidget& screen, const QString& name, QWidget* focused = nullptr) {
    // The screen is resized before it is shown, so its first layout already has the gallery size.
    // The file name carries the size, for example "lobby-open-1280x800".
    screen.resize(windowSize);
    screen.show();
    QApplication::processEvents();
    if (focused != nullptr) {
        tools::GalleryApplication::focusWithKeyboard(*focused);
    }
    tools::GalleryApplication::save(
        screen, QStringLiteral("%1-%2x%3").arg(name).arg(windowSize.width()).arg(windowSize.height()));
    // Hidden after saving, so only one screen is visible at a time while the next is built.
    screen.hide();
}

// A battle of the named singers, in setup order, singing in that order.
void prepare(BattleController& battle, const QStringList& names, qint64 rounds) {
    // Avatars are picked at (i × 5 + 1) mod 12: singers 0 to 4 get 1, 6, 11, 4 and 9. Because 5
    // and 12 share no factor, the first twelve singers all get different indices.
    battle.setPlayerCount(names.size());
    battle.setRoundCount(rounds);
    battle.preparePlayers();
    for (qint64 i = 0; i < names.size(); ++i) {
        battle.setName(names[i], i);
        battle.setAvatar(Avatar::all()[static_cast<std::size_t>((i * 5 + 1) % 12)], i);
    }
    battle.startBattle();
}

// Sings `turns` turns with the given overall scores, one after the other.
void sing(BattleController& battle, const std::vector<qint64>& overalls) {
    // Each value is one whole turn: it is used for all three score parts, and the battle then
    // moves on to the next singer.
    for (qint64 overall : overalls) {
        battle.finishTurn({overall, overall, overall});
        battle.advanceTurn();
    }
}

void results(SoundManager& sounds, ManualAnimationClock& clock, RenderCache& cache) {
    {
        BattleController battle;
        prepare(battle, {QStringLiteral("Nova"), QStringLiteral("Orion"), QStringLiteral("Lyra")}, 2);
        sing(battle, {81});
        // The second turn is finished but not advanced, so the result screen shows it with the
        // third singer next up. The clock's two seconds let the screen's animations play out.
        battle.finishTurn({88, 76, 64});
        ResultView screen(battle, sounds, clock, cache);
        clock.advance(2.0);
        save(screen, QStringLiteral("result-next-up"));
    }
    {
        BattleController battle;
        // With two singers and one round, the second turn is the battle's last, so its result is
        // the final one.
        prepare(battle, {QStringLiteral("Nova"), QStringLiteral("Orion")}, 1);
        sing(battle, {81});
        battle.finishTurn({42, 38, 57});
        ResultView screen(battle, sounds, clock, cache);
        save(screen, QStringLiteral("result-final"));
    }
    {
        // The count stands at 03 while the lobby is open over it.
        BattleController battle;
        prepare(battle, {QStringLiteral("Nova"), QStringLiteral("Orion"), QStringLiteral("Lyra")}, 2);
        sing(battle, {81});
        battle.finishTurn({100, 100, 100});
        // The result screen is created with new and handed to the lobby control. Three shots of
        // the same state follow: unfocused, with the content focused, and with the lobby button
        // focused.
        BattleLobbyControl control(
            battle, new ResultView(battle, sounds, clock, cache), true, [] {}, clock, cache);
        save(control, QStringLiteral("result-shown"));
        save(control, QStringLiteral("result-shown-keyboard"), control.content());
        save(control, QStringLiteral("result-lobby-button-keyboard"), control.lobbyButton());
        clock.advance(2.0);
        save(control, QStringLiteral("result-counting-down"));
        // The lobby is presented after the countdown has run two seconds. Three more seconds then
        // pass with the lobby open, to show that the count does not move on under it.
        battle.setLobbyPresented(true);
        clock.advance(3.0);
        save(control, QStringLiteral("result-lobby-open-count-stands"));
    }
}

void lobby(SoundManager& sounds, ManualAnimationClock& clock, RenderCache& cache) {
    BattleController battle;
    prepare(battle,
            {QStringLiteral("Nova"), QStringLiteral("Orion"), QStringLiteral("Lyra"), QStringLiteral("Vega")},
            3);
    // Four singers over three rounds: seven turns are sung and advanced, and an eighth is finished
    // and left on the result screen.
    sing(battle, {70, 75, 90, 60, 82, 64, 91});
    battle.finishTurn({77, 70, 80});
    {
        BattleLobbyControl control(
            battle, new ResultView(battle, sounds, clock, cache), true, [] {}, clock, cache);
        save(control, QStringLiteral("result-with-lobby-button"));
        // Only half a second passes after presenting the lobby, and again after asking for the
        // exit confirmation, before each shot.
        battle.setLobbyPresented(true);
        clock.advance(0.5);
        save(control, QStringLiteral("lobby-open"));
        save(control, QStringLiteral("lobby-open-keyboard"), control.lobbyView()->exitButton());
        control.lobbyView()->setShowExitConfirm(true);
        clock.advance(0.5);
        save(control, QStringLiteral("lobby-exit-confirmation"));
        ExitConfirmation& question = *control.lobbyView()->exitConfirmation();
        save(control, QStringLiteral("lobby-exit-confirmation-keyboard"), question.keepPlayingButton());
        save(control, QStringLiteral("lobby-exit-confirmation-red-keyboard"), question.exitButton());
    }
    // Five singers, one with a long name, after two turns, with the lobby presented before the
    // control exists. The control wraps an empty QWidget, so the lobby is pictured on its own.
    BattleController five;
    prepare(five,
            {QStringLiteral("Nova"), QStringLiteral("Orion the Magnificent Voice"), QStringLiteral("Lyra"),
             QStringLiteral("Vega"), QStringLiteral("Sirius")},
            2);
    sing(five, {70, 75});
    five.setLobbyPresented(true);
    BattleLobbyControl control(
        five, new QWidget, false, [] {}, clock, cache);
    save(control, QStringLiteral("lobby-five-singers"));
}

void winners(ManualAnimationClock& clock, RenderCache& cache) {
    // Each board is one battle of a single round in which every singer sings once, with the listed
    // overall scores. The five-singer board has two singers tied at 85.
    const struct {
        const char* name;
        QStringList singers;
        std::vector<qint64> overalls;
    } boards[] = {
        {"winners-three", {"P1", "P2", "P3"}, {80, 92, 75}},
        {"winners-two", {"Nova", "Orion"}, {64, 71}},
        {"winners-five-tie", {"Nova", "Orion", "Lyra", "Vega", "Sirius"}, {85, 70, 85, 40, 55}},
        {"winners-four-long-names",
         {"Orion the Magnificent Voice", "Nova", "Lyra", "Vega of the Stars"},
         {61, 92, 75, 0}},
    };
    for (const auto& board : boards) {
        BattleController battle;
        prepare(battle, board.singers, 1);
        sing(battle, board.overalls);
        WinnersView screen(
            battle, [] {}, clock, cache);
        // One second on the clock before each shot.
        clock.advance(1.0);
        save(screen, QString::fromLatin1(board.name));
    }
    // A separate two-singer battle is built for the keyboard shot, and it is saved without
    // advancing the clock first.
    BattleController battle;
    prepare(battle, {QStringLiteral("Nova"), QStringLiteral("Orion")}, 1);
    sing(battle, {64, 71});
    WinnersView screen(
        battle, [] {}, clock, cache);
    save(screen, QStringLiteral("winners-keyboard"), screen.backToHomeButton());
}

} // namespace

int main(int argc, char** argv) {
    const tools::GalleryApplication app(
        argc, argv,
        {.defaultFolder = QStringLiteral("screen-gallery"), .takesPixelRatio = false, .programStyle = false});
    // Only when both a width and a height follow the folder (argv[1]) does the gallery use them. A
    // value that is not a number is read as 0.
    if (argc > 3) {
        windowSize = QSize(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
    }

    // The sounds play into a simulated device, unheard.
    auto engine = std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>());
    const files::Resources resources(files::Resources::programRoots());
    SoundManager sounds(engine, resources);
    ManualAnimationClock clock(100.0);
    RenderCache cache;
    // Without a given size, every screen is rendered at each of the three sizes in turn. The
    // sounds, clock and cache are shared across all of them.
    std::vector<QSize> sizes{QSize(1152, 720), QSize(1280, 800), QSize(2560, 1600)};
    if (argc > 3) {
        sizes = {windowSize};
    }
    for (QSize size : sizes) {
        windowSize = size;
        results(sounds, clock, cache);
        lobby(sounds, clock, cache);
        winners(clock, cache);
    }
    return 0;
}
