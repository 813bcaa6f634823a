// Renders the game-flow screens in chosen states into PNG files at 1280 × 800 points (and a few at the
// smallest window and at 2560 × 1600, and a few walked with the keyboard, showing their focus rings), so
// the look can be checked by eye. The pixel ratio is the screen's, as on a
// high-density display.  vocalyte_screen_gallery <output folder> [pixel ratio, 1 by default]

#include "GalleryApplication.h"
#include "audio/SoundManager.h"
#include "game/Avatar.h"
#include "game/BattleController.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/Resources.h"
#include "support/SimulatedAudioDevice.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/avatars/AvatarPickView.h"
#include "ui/screens/avatars/PlayerSlotCard.h"
#include "ui/screens/home/HomeView.h"
#include "ui/screens/roundintro/RoundIntroView.h"
#include "ui/screens/setup/BattleSetupView.h"
#include "ui/screens/setup/SpaceCounterRow.h"
#include "ui/screens/setup/StepButton.h"
#include "ui/screens/turnorder/TurnOrderView.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>

#include <memory>

using namespace vocalyte;

namespace {

const QSize screenSize(1280, 800);
const QSize largestSize(2560, 1600);

// Showing the screen and handling pending events lets the resize and layout settle before the
// grab. The same view is rendered several times, once at each size.
void render(QWidget& screen, const QString& name, QSize size = screenSize) {
    screen.resize(size);
    screen.show();
    QCoreApplication::processEvents();
    tools::GalleryApplication::save(screen, name);
}

const Avatar& avatar(int id) {
    // The id indexes Avatar::all() directly, so it must be below its size.
    return Avatar::all()[static_cast<size_t>(id)];
}

// A battle of `count` singers with names and avatars (but the singer at `withoutAvatar`), the order
// as the pick leaves it.
void prepareSingers(BattleController& battle, int count, const QStringList& names, int withoutAvatar = -1) {
    // The count is set before preparePlayers, and names and avatars are then set on the prepared
    // slots. names.value gives an empty name past the end of the list.
    battle.setPlayerCount(count);
    battle.preparePlayers();
    for (int i = 0; i < count; ++i) {
        battle.setName(names.value(i), i);
        if (i != withoutAvatar) {
            // (i * 5 + 3) % 12 spreads the picks: singers 0 to 4 get avatars 3, 8, 1, 6 and 11, so
            // Avatar::all() needs at least 12 entries.
            battle.setAvatar(avatar((i * 5 + 3) % 12), i);
        }
    }
}

struct Gallery {
    // Members are built in declaration order, so the temporary folder exists before resources
    // takes its path. The sounds play into a simulated device, with an empty folder as their
    // resources.
    QTemporaryDir noSounds;
    files::Resources resources{QStringList{noSounds.path()}};
    SoundManager sounds{std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>()),
                        resources};
    // A click cue that does nothing, handed to every screen.
    ClickCue cue = [] {};

    void home() {
        ManualAnimationClock clock;
        RenderCache cache;
        BattleController battle;
        HomeView view(battle, cue, clock, cache);
        render(view, QStringLiteral("home-t0"));
        // The clock is set, not advanced, so home-t3 and the renders after it all show the screen
        // three seconds in.
        clock.set(3.0);
        render(view, QStringLiteral("home-t3"));
        render(view, QStringLiteral("home-t3-at-1152x720"), QSize(1152, 720));
        render(view, QStringLiteral("home-t3-at-2560x1600"), largestSize);
        // Focus is given only after the view has been shown, since the screen takes the focus when
        // it appears.
        tools::GalleryApplication::focusWithKeyboard(view.playButton());
        render(view, QStringLiteral("home-keyboard"));
    }

    void setup() {
        ManualAnimationClock clock;
        RenderCache cache;
        BattleController battle;
        BattleSetupView view(battle, cue, clock, cache);
        render(view, QStringLiteral("setup"));
        // The counts change on the battle while the view exists, so this picture shows the view
        // after those changes.
        battle.setPlayerCount(5);
        battle.setRoundCount(1);
        tools::GalleryApplication::focusWithKeyboard(view.roundsRow().incrementButton());
        render(view, QStringLiteral("setup-5-singers-1-round-keyboard"));
        render(view, QStringLiteral("setup-at-1152x720"), QSize(1152, 720));
        render(view, QStringLiteral("setup-at-2560x1600"), largestSize);
    }

    void avatars() {
        ManualAnimationClock clock;
        RenderCache cache;
        {
            BattleController battle;
            battle.setPlayerCount(3);
            battle.preparePlayers();
            AvatarPickView view(battle, cue, clock, cache);
            render(view, QStringLiteral("avatars-fresh"));
        }
        {
            BattleController battle;
            battle.setPlayerCount(4);
            battle.preparePlayers();
            battle.setName(QStringLiteral("Alexandra the Great"), 0);
            battle.setAvatar(avatar(0), 0);
            // A name of blanks alone shows how a blank name is drawn in a filled slot.
            battle.setName(QStringLiteral("  "), 2);
            battle.setAvatar(avatar(4), 2);
            AvatarPickView view(battle, cue, clock, cache);
            // Slot 1 is selected before it gets its name and avatar, so the active slot is the one
            // that changes.
            view.selectSlot(1);
            battle.setName(QStringLiteral("Sam"), 1);
            battle.setAvatar(avatar(7), 1);
            render(view, QStringLiteral("avatars-slot2-active-at-1152x720"), QSize(1152, 720));
            // Once shown: the screen takes the focus when it appears.
            tools::GalleryApplication::focusWithKeyboard(*view.cards()[1]);
            render(view, QStringLiteral("avatars-slot2-active-keyboard"));
            tools::GalleryApplication::focusWithKeyboard(view.cards()[1]->nameField());
            render(view, QStringLiteral("avatars-slot2-name-keyboard"));
        }
        {
            BattleController battle;
            prepareSingers(battle, 5, {"Ana", "Ben", "Cleo", "Dev", "Eli"});
            AvatarPickView view(battle, cue, clock, cache);
            render(view, QStringLiteral("avatars-five-ready"));
            render(view, QStringLiteral("avatars-five-ready-at-2560x1600"), largestSize);
        }
    }

    void roundIntro() {
        ManualAnimationClock clock;
        RenderCache cache;
        {
            BattleController battle;
            battle.setRoundCount(3);
            prepareSingers(battle, 3, {"Ana", "Ben", "Cleo"});
            // startBattle follows prepareSingers, so the intro shows the first singer of a
            // three-round battle.
            battle.startBattle();
            RoundIntroView view(battle, cue, clock, cache);
            render(view, QStringLiteral("intro-first"));
            render(view, QStringLiteral("intro-first-at-1152x720"), QSize(1152, 720));
            render(view, QStringLiteral("intro-first-at-2560x1600"), largestSize);
            tools::GalleryApplication::focusWithKeyboard(view.pickSongButton());
            render(view, QStringLiteral("intro-first-keyboard"));
        }
        {
            BattleController battle;
            battle.setRoundCount(3);
            prepareSingers(battle, 3, {"Ana", "Maximiliana Rosalind", ""});
            battle.startBattle();
            // Each finishTurn with these three numbers, followed by advanceTurn, moves the intro
            // on to the next singer: first the long name, then the blank one.
            battle.finishTurn({70, 60, 80});
            battle.advanceTurn();
            RoundIntroView view(battle, cue, clock, cache);
            render(view, QStringLiteral("intro-next-long-name"));
            battle.finishTurn({70, 60, 80});
            battle.advanceTurn();
            render(view, QStringLiteral("intro-blank-name"));
        }
        {
            BattleController battle;
            // The battle is started with no singers prepared, which gives the intro with no one to
            // announce.
            battle.startBattle();
            RoundIntroView view(battle, cue, clock, cache);
            render(view, QStringLiteral("intro-no-singer"));
        }
    }

    void turnOrder() {
        const QStringList names{"Ana", "Benedikt Alexander", "", "Dev", "Eli"};
        for (int count : {2, 3, 4, 5}) {
            ManualAnimationClock clock;
            RenderCache cache;
            BattleController battle;
            // With three singers, the one at index 2 (also the blank name) is left without an
            // avatar.
            prepareSingers(battle, count, names, count == 3 ? 2 : -1);
            TurnOrderView view(battle, sounds, cue, clock, cache);
            render(view, QStringLiteral("order-%1-ready").arg(count));
            // spin is called with the clock where it stands. Setting it to 0.9 catches the reels
            // mid-spin; at 4.0, advanceReels brings them to their state for that time before the
            // render.
            view.spin();
            clock.set(0.9);
            render(view, QStringLiteral("order-%1-spinning").arg(count));
            clock.set(4.0);
            view.advanceReels();
            render(view, QStringLiteral("order-%1-spun").arg(count));
            if (count == 2) {
                tools::GalleryApplication::focusWithKeyboard(view.startButton());
                render(view, QStringLiteral("order-2-spun-keyboard"));
            }
            if (count == 5) {
                render(view, QStringLiteral("order-5-spun-at-1152x720"), QSize(1152, 720));
                render(view, QStringLiteral("order-5-spun-at-2560x1600"), largestSize);
            }
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    const tools::GalleryApplication app(
        argc, argv,
        {.defaultFolder = QStringLiteral("screen-gallery"), .takesPixelRatio = true, .programStyle = false});
    // Each screen method makes its own clock, cache and battle, so the screens do not affect one
    // another.
    Gallery gallery;
    gallery.home();
    gallery.setup();
    gallery.avatars();
    gallery.roundIntro();
    gallery.turnOrder();
    return 0;
}
