/*
 * Tests the battle lobby, starting with the round and turn counters read straight from a
 * BattleController. A fixture then wraps a plain QWidget screen in a BattleLobbyControl and drives
 * opening, closing, the exit question, focus and accessible text through clicks and key events.
 * Its event filter counts mouse releases that reach the screen underneath, so tests can show that
 * the lobby took a click. The lobby is opened through its button, through openLobby, or by setting
 * the battle's flag, and the rig's clock is advanced by hand to end the fades. The last two tests
 * run the hover spring and the red glow on standalone buttons.
 */
#include "ScreenTestRig.h"
#include "ui/kit/Palette.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/VocalyteGlassButton.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/lobby/BattleLobbyControl.h"
#include "ui/screens/lobby/DestructiveButton.h"
#include "ui/screens/lobby/ExitConfirmation.h"
#include "ui/screens/lobby/HoverSpringButton.h"
#include "ui/screens/lobby/LobbyButton.h"
#include "ui/screens/lobby/LobbyCounters.h"
#include "ui/screens/lobby/LobbyPanel.h"
#include "ui/screens/lobby/LobbyView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

using testing::clickAt;
using testing::prepareBattle;
using testing::singTurns;

// Round is turnsSung / singers + 1 and turn is turnsSung % singers + 1: 6 turns among 4 singers
// give round 2 and turn 3, and 2 turns in a 1-round battle give 2 / 1, so the round is not
// clamped.
TEST(LobbyCounters, ReadTheRoundAndTheTurnOfTheRound) {
    const struct {
        const char* battle;
        int singers;
        qint64 rounds;
        int turnsSung;
        const char* round;
        const char* turn;
    } cases[] = {
        {"round 2 of 3, third of four singing", 4, 3, 6, "2 / 3", "3 / 4"},
        {"first turn", 2, 2, 0, "1 / 2", "1 / 2"},
        {"past the last turn", 2, 1, 2, "2 / 1", "1 / 2"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.battle);
        BattleController battle;
        QStringList names;
        for (int i = 0; i < example.singers; ++i) {
            names << QStringLiteral("S%1").arg(i + 1);
        }
        prepareBattle(battle, names, example.rounds);
        // Every sung turn scores 50; only the number of turns matters here.
        singTurns(battle, std::vector<qint64>(static_cast<size_t>(example.turnsSung), 50));
        EXPECT_EQ(lobby::roundCounter(battle), QString::fromLatin1(example.round));
        EXPECT_EQ(lobby::turnCounter(battle), QString::fromLatin1(example.turn));
    }
}

TEST(LobbyCounters, AnEmptyOrderReadsOneOfOne) {
    BattleController battle;
    // With no players prepared, the turn counter still reads 1 / 1.
    EXPECT_EQ(lobby::turnCounter(battle), QStringLiteral("1 / 1"));
}

// Four singers, three rounds and six sung turns put the lobby at round 2, turn 3, with the third
// singer singing.
struct LobbyTest : ::testing::Test {
    testing::ScreenTestRig rig;
    BattleController battle;
    QWidget* screen = new QWidget;
    int screenClicks = 0;
    std::unique_ptr<BattleLobbyControl> control;

    void SetUp() override {
        prepareBattle(battle, {"Nova", "Orion", "Lyra", "Vega"}, 3);
        singTurns(battle, {70, 75, 90, 60, 82, 64});
        battle.setScreen(BattleController::Screen::roundIntro);
        // The filter is installed before the control is built, so every release that reaches the
        // screen is counted.
        screen->installEventFilter(&screenWatcher);
        makeControl(true);
    }

    void makeControl(bool showButton) {
        control = std::make_unique<BattleLobbyControl>(battle, screen, showButton, rig.clickCue, rig.clock,
                                                       rig.cache);
        testing::showWindow(*control, QSize(1280, 800));
    }

    LobbyView* lobby() const { return control->lobbyView(); }

    /// Lets the fades of 0.2 s end.
    void settle() { rig.clock.advance(0.25); }

    struct ScreenWatcher : QObject {
        int* clicks;
        explicit ScreenWatcher(int* counter)
            : clicks(counter) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MouseButtonRelease) {
                ++*clicks;
            }
            // Returning false lets the event go on to the screen; the filter only counts.
            return false;
        }
    } screenWatcher{&screenClicks};
};

TEST_F(LobbyTest, TheLobbyButtonSitsInTheTopTrailingCornerAndOpensTheLobby) {
    LobbyButton* button = control->lobbyButton();
    ASSERT_NE(button, nullptr);
    // capsuleRect is in the button's coordinates, so it is shifted by pos to window coordinates
    // and compared with a 16 px top and a 20 px right margin.
    const QRectF capsule = button->capsuleRect().translated(button->pos());
    EXPECT_NEAR(capsule.top(), 16.0, 1.0);
    EXPECT_NEAR(capsule.right(), 1280.0 - 20.0, 1.0);
    EXPECT_EQ(lobby(), nullptr);

    clickAt(button, button->capsuleRect().center());
    EXPECT_TRUE(battle.isLobbyPresented());
    ASSERT_NE(lobby(), nullptr);
    EXPECT_TRUE(lobby()->isVisible());
    EXPECT_EQ(rig.clicks, 0) << "only the primary button plays the click cue";
    settle();
    EXPECT_FALSE(button->isVisible()) << "the button fades out while the lobby is open";
}

TEST_F(LobbyTest, ResumePlaysTheCueAndClosesTheLobby) {
    control->openLobby();
    settle();
    QPointer<LobbyView> open = lobby();
    VocalytePrimaryButton* resume = open->resumeButton();
    clickAt(resume, resume->buttonRect().center());
    EXPECT_EQ(rig.clicks, 1);
    EXPECT_FALSE(battle.isLobbyPresented());
    EXPECT_EQ(lobby(), nullptr);
    settle();
    QApplication::processEvents();
    // Deferred deletions are sent explicitly because processEvents may not deliver them; the
    // QPointer then shows whether the faded lobby was deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull()) << "the lobby goes once it has faded out";
    EXPECT_TRUE(control->lobbyButton()->isVisible());
}

TEST_F(LobbyTest, AClickBesideThePanelResumesAndNeverReachesTheScreen) {
    control->openLobby();
    settle();
    const QRectF panel = lobby()->panelRect();
    // 40 pixels inside the panel's top-left corner is on the panel itself.
    clickAt(lobby(), QPointF(panel.left() + 40, panel.top() + 40));
    EXPECT_TRUE(battle.isLobbyPresented()) << "a click on the panel itself does nothing";
    // (20, 700) is left of a 560-wide centred panel, whose left edge is at 360 in a 1280 window.
    clickAt(lobby(), QPointF(20, 700));
    EXPECT_FALSE(battle.isLobbyPresented());
    EXPECT_EQ(screenClicks, 0);
}

TEST_F(LobbyTest, ExitToHomeAsksFirstAndOnlyTheRedButtonLeaves) {
    control->openLobby();
    settle();
    VocalyteGlassButton* exit = lobby()->exitButton();
    clickAt(exit, QRectF(exit->rect()).center());
    EXPECT_TRUE(lobby()->showsExitConfirm());
    EXPECT_EQ(battle.screen(), BattleController::Screen::roundIntro);
    settle();

    ExitConfirmation* question = lobby()->exitConfirmation();
    VocalyteGlassButton* keepPlaying = question->keepPlayingButton();
    clickAt(keepPlaying, QRectF(keepPlaying->rect()).center());
    EXPECT_FALSE(lobby()->showsExitConfirm());
    EXPECT_TRUE(battle.isLobbyPresented());
    settle();

    clickAt(exit, QRectF(exit->rect()).center());
    settle();
    // (10, 10) in the question's coordinates lies on its veil, outside the card.
    clickAt(question, QPointF(10, 10));
    EXPECT_FALSE(lobby()->showsExitConfirm()) << "a click on the veil keeps playing";
    settle();

    clickAt(exit, QRectF(exit->rect()).center());
    settle();
    DestructiveButton* leave = question->exitButton();
    clickAt(leave, leave->capsuleRect().center());
    EXPECT_EQ(battle.screen(), BattleController::Screen::home);
    // Leaving clears the players as well as returning home.
    EXPECT_TRUE(battle.players().empty());
    EXPECT_FALSE(battle.isLobbyPresented());
    EXPECT_EQ(rig.clicks, 0) << "the glass and red buttons are silent";
}

TEST_F(LobbyTest, ADoubleClickOpensOnceAndTheSecondClickUndoesNothing) {
    // The second click lands on whatever the first one brought up: the lobby's backdrop, or the question's
    // veil.
    LobbyButton* button = control->lobbyButton();
    // Both clicks land at the same point, so the second must not close what the first opened.
    testing::doubleClickAt(button, button->capsuleRect().center());
    ASSERT_TRUE(battle.isLobbyPresented()) << "the lobby stays open";
    settle();

    VocalyteGlassButton* exit = lobby()->exitButton();
    testing::doubleClickAt(exit, QRectF(exit->rect()).center());
    EXPECT_TRUE(lobby()->showsExitConfirm()) << "the question stays";
    EXPECT_EQ(screenClicks, 0);
}

TEST_F(LobbyTest, ThePanelAndTheQuestionTakeTheirWholeWidthsCentred) {
    control->openLobby();
    settle();
    lobby()->setShowExitConfirm(true);
    settle();
    // At a small and a large window the panel stays 560 wide and the card 440, both centred, and
    // at 720 high the panel still starts at least 28 from the top.
    for (QSize size : {QSize(1152, 720), QSize(2560, 1600)}) {
        SCOPED_TRACE(size.width());
        control->resize(size);
        const QRectF panel = lobby()->panelRect();
        const QRectF card = lobby()->exitConfirmation()->cardRect();
        EXPECT_NEAR(panel.width(), 560.0, 1.0);
        EXPECT_NEAR(card.width(), 440.0, 1.0);
        for (const QRectF& piece : {panel, card}) {
            EXPECT_NEAR(piece.center().x(), size.width() / 2.0, 1.0);
            EXPECT_NEAR(piece.center().y(), size.height() / 2.0, 1.0);
            EXPECT_GE(piece.top(), 28.0) << "the panel keeps clear of the window's edges";
        }
    }
}

TEST_F(LobbyTest, AHeldKeyPressesOnlyTheButtonItWentDownOn) {
    control->openLobby();
    settle();
    lobby()->exitButton()->setFocus();
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(lobby()->showsExitConfirm());
    for (int repeat = 0; repeat < 3; ++repeat) {
        // The final true marks the event as an auto-repeat; sent to whatever has focus now, it
        // must press nothing, so the question stays and the battle stays on the round intro.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(QApplication::focusWidget(), &repeated);
        EXPECT_TRUE(lobby()->showsExitConfirm()) << "repeat " << repeat;
    }
    EXPECT_EQ(battle.screen(), BattleController::Screen::roundIntro);
}

TEST_F(LobbyTest, EscapeClosesTheQuestionThenTheLobby) {
    control->openLobby();
    settle();
    lobby()->setShowExitConfirm(true);
    settle();
    // The first Escape closes only the question, and the second then closes the lobby.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(lobby()->showsExitConfirm());
    EXPECT_TRUE(battle.isLobbyPresented());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(battle.isLobbyPresented());
}

TEST_F(LobbyTest, TabStaysWithinTheLobbyAndReturnPressesTheFocusedButton) {
    control->openLobby();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), lobby()->resumeButton());
    // Tab and Backtab cycle between the two lobby buttons only, wrapping at either end.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), lobby()->exitButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), lobby()->resumeButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), lobby()->exitButton());

    // Return presses the exit button, and focus then moves to the question's keep-playing button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(lobby()->showsExitConfirm());
    EXPECT_EQ(QApplication::focusWidget(), lobby()->exitConfirmation()->keepPlayingButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), lobby()->exitConfirmation()->exitButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(battle.screen(), BattleController::Screen::home);
}

TEST_F(LobbyTest, EachOpeningStartsWithoutTheQuestion) {
    control->openLobby();
    settle();
    // The question is left showing while the lobby is closed through the flag; the next opening
    // must start without it.
    lobby()->setShowExitConfirm(true);
    battle.setLobbyPresented(false);
    settle();
    control->openLobby();
    settle();
    EXPECT_FALSE(lobby()->showsExitConfirm());
    EXPECT_FALSE(lobby()->exitConfirmation()->isVisible());
}

TEST_F(LobbyTest, WithoutTheButtonTheLobbyStillFollowsTheFlag) {
    control.reset();
    screen = new QWidget;
    makeControl(false);
    EXPECT_EQ(control->lobbyButton(), nullptr);
    // With no button, setting the battle's flag alone brings up the lobby.
    battle.setLobbyPresented(true);
    ASSERT_NE(lobby(), nullptr);
    EXPECT_TRUE(lobby()->isVisible());
}

TEST_F(LobbyTest, ALobbyOpenWhenTheScreenIsBuiltShowsAtOnce) {
    control.reset();
    battle.setLobbyPresented(true);
    screen = new QWidget;
    makeControl(true);
    ASSERT_NE(lobby(), nullptr);
    EXPECT_TRUE(lobby()->isVisible());
    // Checked without advancing the clock: a lobby already open at build time shows at once, and
    // the button is already hidden.
    EXPECT_FALSE(control->lobbyButton()->isVisible());
}

TEST_F(LobbyTest, AScreenReaderHearsTheCountersAndEachSingersStatus) {
    control->openLobby();
    settle();
    EXPECT_EQ(lobby()->panel()->accessibleName(), QStringLiteral("BATTLE LOBBY"));
    // Nova's 70 and 82 average 76; Orion's 75 and 64 average 69.5, shown as 70; the third singer
    // is singing and the fourth is up next.
    EXPECT_EQ(
        lobby()->panel()->accessibleDescription(),
        QStringLiteral("ROUND 2 / 3, TURN 3 / 4\n1. Nova, average 76, done\n2. Orion, average 70, done\n"
                       "3. Lyra, average 90, SINGING\n4. Vega, average 60, UP NEXT"));
    battle.finishTurn({50, 50, 50});
    battle.advanceTurn();
    // After the finished turn and the advance, Lyra's average falls from 90 to 70, Lyra is done,
    // and Vega sings turn 4 / 4.
    EXPECT_EQ(
        lobby()->panel()->accessibleDescription(),
        QStringLiteral("ROUND 2 / 3, TURN 4 / 4\n1. Nova, average 76, done\n2. Orion, average 70, done\n"
                       "3. Lyra, average 70, done\n4. Vega, average 60, SINGING"));
}

// The colour of the place circle of the row of `place` (from 1), beside its number.
QColor placeCircleColor(LobbyView* lobby, int place) {
    // Grabs the panel and samples 20 pixels in from the row's left edge at its vertical centre,
    // scaled by the grab's pixel ratio to index the image.
    LobbyPanel* panel = lobby->panel();
    const QImage picture = testing::grabbed(*panel);
    const QRectF row = panel->rowRect(place - 1);
    const QPointF beside(row.left() + 14 + 6, row.center().y());
    return picture.pixelColor((beside * picture.devicePixelRatio()).toPoint());
}

TEST_F(LobbyTest, TheSingingRowIsHighlighted) {
    control->openLobby();
    settle();
    // Turn 3 of 4: the third singer sings.
    const QColor singing = placeCircleColor(lobby(), 3);
    const QColor waiting = placeCircleColor(lobby(), 4);
    EXPECT_GT(singing.blueF(), 0.75);
    EXPECT_GT(singing.greenF(), 0.6);
    EXPECT_LT(waiting.greenF(), 0.4) << "others have the dark panel blue";
}

TEST(LobbyButtons, HoverSpringsTheLookAndOnlyTheCapsuleCounts) {
    testing::ScreenTestRig rig;
    int pressed = 0;
    LobbyButton lobbyButton([&] { ++pressed; }, rig.clock, rig.cache);
    DestructiveButton redButton(
        QStringLiteral("Exit to Home"), QStringLiteral("house.fill"), [&] { ++pressed; }, rig.clock,
        rig.cache);
    // Each of the two buttons goes through the same checks: the margin does not hover, the capsule
    // does, the spring peaks above 1 and settles at 1, leaving returns it to 0, and only a click
    // inside the capsule counts.
    for (HoverSpringButton* button : std::initializer_list<HoverSpringButton*>{&lobbyButton, &redButton}) {
        SCOPED_TRACE(button->metaObject()->className());
        testing::showWindow(*button, button->sizeHint());
        auto moveTo = [&](QPointF at) {
            QMouseEvent move(QEvent::MouseMove, at, button->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(button, &move);
        };
        moveTo(QPointF(2, 2));
        EXPECT_FALSE(button->isHovered()) << "the margin around the capsule is not the button";
        moveTo(button->capsuleRect().center());
        EXPECT_TRUE(button->isHovered());
        qreal highest = 0.0;
        // 60 frames of 1/60 s make one second of the spring, sampled every frame to catch its
        // peak.
        for (int frame = 0; frame < 60; ++frame) {
            rig.clock.advance(1.0 / 60.0);
            highest = std::max(highest, button->hoverAmount());
        }
        EXPECT_GT(highest, 1.0) << "the spring overshoots a little";
        EXPECT_NEAR(button->hoverAmount(), 1.0, 1e-3);
        moveTo(QPointF(2, 2));
        rig.clock.advance(2.0);
        EXPECT_NEAR(button->hoverAmount(), 0.0, 1e-3);
        clickAt(button, QPointF(2, 2));
        EXPECT_EQ(pressed, 0);
        clickAt(button, button->capsuleRect().center());
        EXPECT_EQ(pressed, 1);
        // Resets the count and hides the button so the next button starts from zero and is the
        // only window shown.
        pressed = 0;
        button->hide();
    }
}

// The widest the red glow reaches below the capsule: the row of the last pixel with some red.
int glowReach(DestructiveButton& button) {
    // Scans the column through the capsule's centre from top to bottom and keeps the last row
    // whose alpha is above 8, giving the lowest visible glow pixel in device pixels.
    const QImage picture = testing::grabbed(button);
    const int column = static_cast<int>(button.capsuleRect().center().x() * picture.devicePixelRatio());
    int last = 0;
    for (int y = 0; y < picture.height(); ++y) {
        if (qAlpha(picture.pixel(column, y)) > 8) {
            last = y;
        }
    }
    return last;
}

TEST(LobbyButtons, TheRedButtonsGlowWidensWhileHovered) {
    testing::ScreenTestRig rig;
    DestructiveButton button(
        QStringLiteral("Exit to Home"), QStringLiteral("house.fill"), [] {}, rig.clock, rig.cache);
    testing::showWindow(button, button.sizeHint());
    const int resting = glowReach(button);
    button.setHovered(true);
    // Three seconds on the clock let the hover animation finish before the glow is measured again.
    rig.clock.advance(3.0);
    EXPECT_GT(glowReach(button), resting);
}

} // namespace
} // namespace vocalyte
