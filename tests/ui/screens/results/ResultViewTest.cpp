/*
 * Exercises the screen shown after a turn: the score cue it plays, its five-second countdown to
 * the next screen, the clicks, taps and keys that move it on early, the lobby overlay that holds
 * the count, and where its pieces sit at several window sizes. Most tests use the fixture. Its
 * SetUp sings one turn of a three-singer, two-round battle, and showResult then finishes the next
 * turn and wraps a new ResultView in a BattleLobbyControl window. Time moves only through the
 * rig's manual clock, so each test sets or advances it to reach the moment it checks. Standalone
 * tests build their own rig and battle, and one checks SkewedBarShape alone.
 */
#include "ui/screens/result/ResultView.h"

#include "ScreenTestRig.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/lobby/BattleLobbyControl.h"
#include "ui/screens/lobby/LobbyButton.h"
#include "ui/screens/lobby/LobbyView.h"
#include "ui/screens/result/NextUpCard.h"
#include "ui/screens/result/ResultCountdown.h"
#include "ui/screens/result/ResultSingerCard.h"
#include "ui/screens/result/ScoreHeader.h"
#include "ui/screens/result/ScorePlate.h"
#include "ui/screens/result/SkewedBarShape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

using Screen = BattleController::Screen;
using testing::clickAt;
using testing::prepareBattle;
using testing::singTurns;

/// Three singers, two rounds; the second singer of round 1 has just sung.
struct ResultViewTest : ::testing::Test {
    // Declared first, so it is destroyed last, after the battle, control and view that use its
    // clock, sounds and cache.
    testing::ScreenTestRig rig;
    BattleController battle;
    std::unique_ptr<BattleLobbyControl> control;
    // Null until showResult runs; the fixture never deletes it, only hands it to the control.
    ResultView* view = nullptr;

    void SetUp() override {
        // Three singers over two rounds make six turns, so the turn finished by showResult is not
        // the last one.
        prepareBattle(battle, {"Nova", "Orion", "Lyra"}, 2);
        // One sung and advanced turn leaves Orion, the second singer, as the one whose result is
        // shown.
        singTurns(battle, {81});
    }

    // The fields run overall, pitch, expression; an overall of 88 is at least 75, so the first cue
    // played is highScore.
    void showResult(TurnResult result = {88, 76, 64}) {
        // The view is built after this, so the battle already holds the finished turn when the
        // view is created.
        battle.finishTurn(result);
        view = new ResultView(battle, rig.sounds(), rig.clock, rig.cache);
        // Windows in these tests show the control, which holds the view along with the lobby
        // button and lobby view.
        control =
            std::make_unique<BattleLobbyControl>(battle, view, true, rig.clickCue, rig.clock, rig.cache);
        testing::showWindow(*control, QSize(1280, 800));
    }

    /// Moves the clock on by `seconds`, running the countdown's steps that fall due.
    void wait(double seconds) { rig.clock.advance(seconds); }
};

// The cases sit on both sides of each boundary: 44 gives poor and 45 mid, 74 gives mid and 75
// high. So an overall below 45 is poor, 45 to 74 is mid, and 75 or more is high.
TEST_F(ResultViewTest, TheScoreChoosesTheCue) {
    const struct {
        qint64 overall;
        SoundEffect cue;
    } cases[] = {
        {44, SoundEffect::poorScore},
        {45, SoundEffect::midScore},
        {74, SoundEffect::midScore},
        {75, SoundEffect::highScore},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.overall);
        // A new rig for each case, so playedCues lists only the cue of this case's view.
        testing::ScreenTestRig sounds;
        BattleController result;
        prepareBattle(result, {"Nova", "Orion"}, 1);
        result.finishTurn({example.overall, 50, 50});
        ResultView screen(result, sounds.sounds(), sounds.clock, sounds.cache);
        testing::showWindow(screen, QSize(1280, 800));
        // The cue is already there once the window shows, without any move of the clock.
        EXPECT_EQ(sounds.playedCues(), std::vector<SoundEffect>{example.cue});
    }
}

TEST_F(ResultViewTest, CountsDownASecondAtATimeWithOneCueAtThreeAndMovesOnOnceAtZero) {
    showResult();
    QSignalSpy screens(&battle, &BattleController::screenChanged);
    const qint64 turn = battle.turnIndex();
    // The rig's clock starts at 100.0 and nothing has moved it yet, so later times are set
    // relative to this.
    const double start = rig.clock.now();
    const std::vector<QString> shown{"Next Up in 05\u2026", "Next Up in 04\u2026", "Next Up in 03\u2026",
                                     "Next Up in 02\u2026", "Next Up in 01\u2026"};
    // Each pass checks the count, then jumps to the next whole second. Pass 0 sees 5 and moves to
    // start+1, and pass 4 sees 1 and moves to start+5, where the screen changes.
    for (int second = 0; second < 5; ++second) {
        EXPECT_EQ(view->secondsRemaining(), 5 - second);
        EXPECT_EQ(view->nextUpCard()->text(), shown[static_cast<size_t>(second)]);
        EXPECT_EQ(battle.screen(), Screen::result);
        // During the pass that shows 4, the clock first stops at start+1.999, just short of the
        // count of 3, to prove the tick cue does not come early.
        if (second == 1) {
            rig.clock.set(start + 1.999);
            EXPECT_EQ(rig.playedCues(), std::vector<SoundEffect>{SoundEffect::highScore});
        }
        // For the pass that shows 4 this lands on start+2.0, the count of 3, and timerTick now
        // follows highScore.
        rig.clock.set(start + second + 1.0);
        if (second == 1) {
            EXPECT_EQ(rig.playedCues(),
                      (std::vector<SoundEffect>{SoundEffect::highScore, SoundEffect::timerTick}));
        }
    }
    // Reaching start+5 moves on to the next singer's round intro and advances the turn by exactly
    // one.
    EXPECT_EQ(battle.screen(), Screen::roundIntro);
    EXPECT_EQ(battle.turnIndex(), turn + 1);
    // Twenty more seconds bring no second screen change, no further advance and no cue beyond the
    // two already played.
    wait(20.0);
    EXPECT_EQ(screens.count(), 1);
    EXPECT_EQ(battle.turnIndex(), turn + 1);
    EXPECT_EQ(rig.playedCues().size(), 2u);
}

TEST_F(ResultViewTest, StandsStillWhileTheLobbyIsOpen) {
    showResult();
    // 1.3 s in, one whole second has passed, so the count reads 4.
    wait(1.3);
    ASSERT_EQ(view->secondsRemaining(), 4);
    battle.setLobbyPresented(true);
    // Ten seconds with the lobby open leave the count at 4, and the only cue is still the score
    // cue.
    wait(10.0);
    EXPECT_EQ(view->secondsRemaining(), 4);
    EXPECT_EQ(rig.playedCues().size(), 1u) << "no countdown cue while the count stands";

    view->advanceOnTap();
    EXPECT_EQ(battle.screen(), Screen::result) << "taps do nothing while the lobby is open";

    battle.setLobbyPresented(false);
    // The lobby closed 11.3 s after showing. One more second brings 3, a further 1.99 s (2.99 in
    // all) is still too soon, and one more (3.99) moves on.
    wait(1.0);
    EXPECT_EQ(view->secondsRemaining(), 3) << "the count goes on within a second";
    wait(1.99);
    EXPECT_EQ(battle.screen(), Screen::result);
    wait(1.0);
    EXPECT_EQ(battle.screen(), Screen::roundIntro) << "it moves on between 3 and 4 s after the lobby closed";
}

TEST_F(ResultViewTest, AClickMovesOnAtOnceAndTheCountdownNeverAgain) {
    showResult();
    wait(2.5);
    // Created after the click's setup, so it counts the advance from the click and any later one
    // from the countdown; exactly one is allowed.
    QSignalSpy turns(&battle, &BattleController::turnIndexChanged);
    // A point in the upper middle of the 1280×800 window, reached through the window as a real
    // click would be.
    clickAt(view, QPointF(640, 300));
    EXPECT_EQ(battle.screen(), Screen::roundIntro);
    // The countdown must be stopped as well, or it would advance the turn a second time during the
    // 30 s below.
    EXPECT_FALSE(view->countdown().isRunning());
    wait(30.0);
    EXPECT_EQ(turns.count(), 1);
}

TEST_F(ResultViewTest, ADoubleClickOnResumeOnlyClosesTheLobby) {
    showResult();
    battle.setLobbyPresented(true);
    // The lobby is opened a quarter second after the result shows, and the double-click follows at
    // once.
    wait(0.25);
    VocalytePrimaryButton* resume = control->lobbyView()->resumeButton();
    testing::doubleClickAt(resume, resume->buttonRect().center());
    // The first click of the pair presses Resume and closes the lobby; the second lands on the
    // result but leaves the screen unchanged.
    EXPECT_FALSE(battle.isLobbyPresented());
    EXPECT_EQ(battle.screen(), Screen::result) << "the second click falls through to the result";
}

TEST(ResultView, AClickBesideTheLobbyCapsuleMovesOnToo) {
    // The LOBBY button keeps a margin around its capsule for the glow; the screen shows through there.
    const struct {
        const char* click;
        QPointF releasedBelow;
    } cases[] = {
        {"released where pressed", {0, 0}},
        {"released further down the screen", {0, 200}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.click);
        testing::ScreenTestRig rig;
        BattleController battle;
        prepareBattle(battle, {"Nova", "Orion"}, 1);
        battle.finishTurn({70, 70, 70});
        BattleLobbyControl control(battle, new ResultView(battle, rig.sounds(), rig.clock, rig.cache), true,
                                   rig.clickCue, rig.clock, rig.cache);
        testing::showWindow(control, QSize(1280, 800));
        LobbyButton* button = control.lobbyButton();
        const QRectF capsule = button->capsuleRect();
        // Half a margin left of the capsule, at its vertical centre: inside the button's rect but
        // outside the capsule it draws.
        const QPointF beside(capsule.left() - LobbyButton::margin / 2.0, capsule.center().y());
        ASSERT_TRUE(QRectF(button->rect()).contains(beside));
        const QPoint pressed = button->mapTo(&control, beside.toPoint());
        // Press and release are sent apart so the second case can release 200 px below the press
        // and still count as a click.
        QTest::mousePress(control.windowHandle(), Qt::LeftButton, {}, pressed);
        QTest::mouseRelease(control.windowHandle(), Qt::LeftButton, {},
                            pressed + example.releasedBelow.toPoint());
        // In both cases the lobby stays shut and the result moves on.
        EXPECT_FALSE(battle.isLobbyPresented());
        EXPECT_EQ(battle.screen(), Screen::roundIntro);
    }
}

TEST_F(ResultViewTest, TheResultHasTheKeysAsSoonAsItShowsButTakesThemAfterAMoment) {
    showResult();
    // The view takes keyboard focus as soon as it shows.
    EXPECT_EQ(QApplication::focusWidget(), view);
    // A Space struck as the song ended was meant for the singing screen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // At 0.4 s Enter is still ignored; at 0.5 s it moves on. So the keys start to act somewhere
    // between 0.4 and 0.5 s after showing.
    wait(0.4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(battle.screen(), Screen::result);
    wait(0.1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(battle.screen(), Screen::roundIntro);
}

TEST_F(ResultViewTest, AKeyHeldDownFromBeforeDoesNotMoveOn) {
    showResult();
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // The last argument marks the press as auto-repeat, as from a key held down since before
        // the screen showed.
        QKeyEvent repeated(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(view, &repeated);
    }
    EXPECT_EQ(battle.screen(), Screen::result);
}

TEST_F(ResultViewTest, SpaceOrReturnMovesOnLikeAClick) {
    showResult();
    // Half a second clears the key delay seen in the focus test before Return is pressed.
    wait(0.5);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(battle.screen(), Screen::roundIntro);
}

TEST_F(ResultViewTest, LeavingForHomeFromTheLobbyEndsTheCountdown) {
    showResult();
    wait(1.0);
    battle.setLobbyPresented(true);
    // Confirming exit from the lobby goes home. The spies are made afterwards, so they catch only
    // what the countdown might still do.
    control->lobbyView()->confirmExit();
    ASSERT_EQ(battle.screen(), Screen::home);
    QSignalSpy screens(&battle, &BattleController::screenChanged);
    QSignalSpy turns(&battle, &BattleController::turnIndexChanged);
    wait(30.0);
    EXPECT_EQ(screens.count(), 0);
    EXPECT_EQ(turns.count(), 0);
    EXPECT_FALSE(view->countdown().isRunning());
}

TEST_F(ResultViewTest, AfterTheLastTurnTheCardAnnouncesTheFinalResults) {
    // Four more turns, plus the one showResult finishes, make six: the last turn of three singers
    // over two rounds.
    singTurns(battle, {60, 70, 80, 90});
    showResult({91, 90, 92});
    EXPECT_EQ(view->nextUpCard()->text(), QStringLiteral("Final results in 05\u2026"));
    // After 4 s the card reads 01; one more second goes to the winners screen rather than to a
    // round intro.
    wait(4.0);
    EXPECT_EQ(view->nextUpCard()->text(), QStringLiteral("Final results in 01\u2026"));
    wait(1.0);
    EXPECT_EQ(battle.screen(), Screen::winners);
}

TEST_F(ResultViewTest, ShowsTheTurnJustSung) {
    // The overall of 88 goes to the header, 76 to the Pitch plate and 64 to Facial Expression; the
    // card names Orion, the singer of this turn.
    showResult({88, 76, 64});
    EXPECT_EQ(view->pitchPlate()->label(), QStringLiteral("Pitch"));
    EXPECT_EQ(view->pitchPlate()->value(), 76);
    EXPECT_EQ(view->expressionPlate()->label(), QStringLiteral("Facial Expression"));
    EXPECT_EQ(view->expressionPlate()->value(), 64);
    EXPECT_EQ(view->scoreHeader()->overall(), 88);
    ASSERT_NE(view->singerCard(), nullptr);
    EXPECT_EQ(view->singerCard()->accessibleName(), QStringLiteral("Orion"));
}

TEST(ResultView, WithoutASingerTheCardIsLeftOut) {
    testing::ScreenTestRig rig;
    BattleController battle;
    // An unprepared battle has no singers, yet a turn can still be finished and a view built,
    // which then has no singer card.
    battle.finishTurn({50, 50, 50});
    ResultView view(battle, rig.sounds(), rig.clock, rig.cache);
    EXPECT_EQ(view.singerCard(), nullptr);
}

// Where a piece shows its own shape (card, plate, row), in the view's coordinates.
QRectF placed(QWidget* piece, const QRectF& inside) {
    // pos() is relative to the parent, so this gives view coordinates only for direct children of
    // the view.
    return inside.translated(piece->pos());
}

TEST_F(ResultViewTest, LaysOutWithoutOverlapsFromSmallToLargeWindows) {
    // Full marks make every figure three digits wide.
    showResult({100, 100, 100});
    for (QSize size : {QSize(1152, 720), QSize(1280, 800), QSize(1920, 1080), QSize(2560, 1600)}) {
        SCOPED_TRACE(size.width());
        // The pieces are read straight after resizing and checked against the whole window rect.
        control->resize(size);
        const QRectF window(QPointF(0, 0), size);
        const QRectF card = placed(view->singerCard(), view->singerCard()->cardRect());
        const QRectF header = placed(view->scoreHeader(), view->scoreHeader()->rowRect());
        const QRectF pitch = placed(view->pitchPlate(), view->pitchPlate()->plateRect());
        const QRectF expression = placed(view->expressionPlate(), view->expressionPlate()->plateRect());
        const QRectF next = placed(view->nextUpCard(), view->nextUpCard()->cardRect());
        for (const QRectF& piece : {card, header, pitch, expression, next}) {
            EXPECT_TRUE(window.contains(piece)) << piece.x() << "," << piece.y();
        }
        EXPECT_FALSE(card.intersects(header));
        EXPECT_FALSE(header.intersects(expression));
        EXPECT_FALSE(header.intersects(next));
        // Pieces sit on whole points, so distances hold to within one.
        EXPECT_NEAR(pitch.top(), 72.0, 1.0);
        EXPECT_NEAR(pitch.right(), size.width() - 90.0, 1.0);
        EXPECT_NEAR(expression.top(), pitch.bottom() + 20.0, 1.0);
        EXPECT_NEAR(next.right(), size.width() - 60.0, 1.0);
        EXPECT_NEAR(next.bottom(), size.height() - 52.0, 1.0);
        EXPECT_NEAR(header.top() - expression.bottom(), next.top() - header.bottom(), 2.0);
        EXPECT_NEAR(card.left(), 120.0, 1.0);
        EXPECT_NEAR(card.center().y(), size.height() / 2.0 + 70.0, 1.0);
    }
}

TEST(SkewedBarShape, LeansBothEndsToTheRight) {
    // A lean of 18 on rect (10,20,100,40): the top edge starts 18 in from the left, at (28,20),
    // and runs to (110,20). The bottom edge starts 18 in from the right, at (92,60), and runs to
    // (10,60). The fifth element closes back to the start.
    const QPainterPath bar = SkewedBarShape{18.0}.path(QRectF(10, 20, 100, 40));
    ASSERT_EQ(bar.elementCount(), 5);
    EXPECT_EQ(QPointF(bar.elementAt(0)), QPointF(28, 20));
    EXPECT_EQ(QPointF(bar.elementAt(1)), QPointF(110, 20));
    EXPECT_EQ(QPointF(bar.elementAt(2)), QPointF(92, 60));
    EXPECT_EQ(QPointF(bar.elementAt(3)), QPointF(10, 60));
    // (105,22) is near the top right and inside; (105,58) falls in the cut at the bottom right and
    // (12,22) in the cut at the top left.
    EXPECT_TRUE(bar.contains(QPointF(105, 22)));
    EXPECT_FALSE(bar.contains(QPointF(105, 58)));
    EXPECT_FALSE(bar.contains(QPointF(12, 22)));
}

TEST_F(ResultViewTest, ThePlatesAreLightAndTheSingerCardCyan) {
    showResult();
    const QImage screen = testing::grabbed(*control);
    // Points are multiplied by the image's device pixel ratio, so they land on the right pixel on
    // high-density displays.
    const qreal ratio = screen.devicePixelRatio();
    const QRectF plate = placed(view->pitchPlate(), view->pitchPlate()->plateRect());
    // Between the label and the figure: the plate's gradient, light blue-white.
    const QColor onPlate =
        screen.pixelColor((QPointF(plate.center().x(), plate.top() + 6) * ratio).toPoint());
    // The plate's colour is read 6 points below its top, at its horizontal centre.
    EXPECT_GT(onPlate.redF(), 0.8);
    EXPECT_GT(onPlate.blueF(), 0.95);
    const QRectF card = placed(view->singerCard(), view->singerCard()->cardRect());
    // The card's colour is read 12 points in from its bottom-left corner.
    const QColor onCard =
        screen.pixelColor((QPointF(card.left() + 12, card.bottom() - 12) * ratio).toPoint());
    EXPECT_TRUE(testing::near(onCard, QColor::fromRgbF(0.24f, 0.85f, 1.0f)));
}

} // namespace
} // namespace vocalyte
