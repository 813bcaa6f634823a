/*
 * Tests the end of a battle: how rankByAverageScore orders players, the medal and text colours,
 * the standings board's spoken description, and WinnersView with its podium blocks, rows for
 * fourth and fifth place and two buttons. The fixture prepares a one-round battle from the given
 * names and scores, builds the view and shows it. board() and boardColor reach into the view's
 * StandingsBoard, mapping points of the unscaled board through its position and scale into grabbed
 * pixels. Time moves only through the rig's manual clock, which starts at 100.
 */
#include "ui/screens/winners/WinnersView.h"

#include "ScreenTestRig.h"
#include "support/TextContrast.h"
#include "ui/kit/KeyGrace.h"
#include "ui/kit/Palette.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/VocalyteDarkButton.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/winners/Standings.h"
#include "ui/screens/winners/StandingsBoard.h"
#include "ui/screens/winners/WinnersTitle.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

using Screen = BattleController::Screen;
using testing::clickAt;
using testing::prepareBattle;
using testing::singTurns;

// Display names in the given order, so rankings compare as string lists.
QStringList names(const std::vector<Player>& players) {
    QStringList listed;
    for (const Player& player : players) {
        listed << player.displayName();
    }
    return listed;
}

// With one round each singer has one score, so the average is that score. Ties keep setup order:
// 85, 70, 85 ranks P1, P3, P2.
TEST(Standings, RankByAverageKeepingTiesInSetupOrder) {
    const struct {
        const char* battle;
        std::vector<qint64> overalls;
        QStringList ranked;
    } cases[] = {
        {"clear winner in the middle", {80, 92, 75}, {"P2", "P1", "P3"}},
        {"first and third tied", {85, 70, 85}, {"P1", "P3", "P2"}},
        {"all tied", {50, 50, 50}, {"P1", "P2", "P3"}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.battle);
        BattleController battle;
        prepareBattle(battle, {"P1", "P2", "P3"}, 1);
        singTurns(battle, example.overalls);
        EXPECT_EQ(names(rankByAverageScore(battle.players())), example.ranked);
    }
}

TEST(Standings, TiesFollowTheSetupOrderNotTheSingingOrder) {
    BattleController battle;
    prepareBattle(battle, {"P1", "P2", "P3"}, 1);
    battle.shuffleOrder();
    // Reshuffles until the singing order differs from setup order, so a tie can only match setup
    // order if the ranking ignores singing order.
    while (battle.order() == std::vector<qint64>{0, 1, 2}) {
        battle.shuffleOrder();
    }
    singTurns(battle, {60, 60, 60});
    EXPECT_EQ(names(rankByAverageScore(battle.players())), (QStringList{"P1", "P2", "P3"}));
}

TEST(Standings, MedalsAndTheirWriting) {
    // Second place has a colour of its own, but its text is white; first and third write in their
    // medal colour.
    EXPECT_EQ(medalColor(1), Color::gold());
    EXPECT_EQ(medalColor(2), QColor::fromRgbF(0.72f, 0.78f, 0.95f));
    EXPECT_EQ(medalColor(3), Color::bronze());
    EXPECT_EQ(podiumTextColor(1), Color::gold());
    EXPECT_EQ(podiumTextColor(2), QColor(Qt::white));
    EXPECT_EQ(podiumTextColor(3), Color::bronze());
}

TEST(Standings, AScreenReaderHearsEveryPlaceWithItsScore) {
    RenderCache cache;
    const struct {
        const char* battle;
        QStringList singers;
        std::vector<qint64> overalls;
        const char* heard;
    } cases[] = {
        {"a tie", {"P1", "P2", "P3"}, {85, 70, 85}, "1. P1, Score 85\n2. P3, Score 85\n3. P2, Score 70"},
        {"one never sang", {"P1", "P2", "P3"}, {40, 60}, "1. P2, Score 60\n2. P1, Score 40\n3. P3, Score 0"},
        {"five singers",
         {"P1", "P2", "P3", "P4", "P5"},
         {85, 70, 85, 40, 55},
         "1. P1, Score 85\n2. P3, Score 85\n3. P2, Score 70\n4. P5, Score 55\n5. P4, Score 40"},
    };
    // In "one never sang" only two turns are sung, so P3 has no score and is heard last with Score
    // 0. Each place is one line of "n. name, Score s".
    for (const auto& example : cases) {
        SCOPED_TRACE(example.battle);
        BattleController battle;
        prepareBattle(battle, example.singers, 1);
        singTurns(battle, example.overalls);
        const StandingsBoard board(rankByAverageScore(battle.players()), cache);
        EXPECT_EQ(board.accessibleDescription(), QString::fromUtf8(example.heard));
    }
}

struct WinnersViewTest : ::testing::Test {
    testing::ScreenTestRig rig;
    BattleController battle;
    std::unique_ptr<WinnersView> view;

    void show(const QStringList& singers, const std::vector<qint64>& overalls,
              QSize size = QSize(1280, 800)) {
        // A test that calls show twice sends the battle home between calls.
        prepareBattle(battle, singers, 1);
        singTurns(battle, overalls);
        view = std::make_unique<WinnersView>(battle, rig.clickCue, rig.clock, rig.cache);
        testing::showWindow(*view, size);
    }

    // Dereferences standings() without a check, so it is only usable after show.
    StandingsBoard& board() const { return *view->standings(); }
    /// The colour of the screen at a point of the unscaled board.
    QColor boardColor(QPointF onBoard) const {
        const QImage screen = testing::grabbed(*view);
        // Board point to view point: the board widget's position, plus the board rect's top-left
        // inside it, plus the point times the board's scale. The result is then multiplied by the
        // image's pixel ratio.
        const QPointF at = board().pos() + board().boardRect().topLeft() + onBoard * board().scale();
        return screen.pixelColor((at * screen.devicePixelRatio()).toPoint());
    }
};

TEST_F(WinnersViewTest, TheWinnerStandsInTheMiddleOnTheTallestGoldBlock) {
    show({"P1", "P2", "P3"}, {80, 92, 75});
    const QSizeF size = board().naturalSize();
    const QRectF first = board().blockRect(1);
    const QRectF second = board().blockRect(2);
    const QRectF third = board().blockRect(3);
    // Blocks are 570, 470 and 410 high and 150 wide, 12 apart, ordered second, first, third from
    // the left; with three singers there is no fourth row.
    EXPECT_EQ(first.height(), 570.0);
    EXPECT_EQ(second.height(), 470.0);
    EXPECT_EQ(third.height(), 410.0);
    EXPECT_LT(second.left(), first.left());
    EXPECT_LT(first.left(), third.left());
    for (const QRectF& block : {first, second, third}) {
        EXPECT_EQ(block.bottom(), size.height()) << "blocks stand on the bottom edge";
        EXPECT_EQ(block.width(), 150.0);
    }
    EXPECT_EQ(first.left() - second.right(), 12.0);
    EXPECT_EQ(board().rowRect(4), QRectF());
    EXPECT_TRUE(testing::near(boardColor(first.center()), Color::gold()));
    EXPECT_TRUE(testing::near(boardColor(second.center()), medalColor(2)));
    EXPECT_TRUE(testing::near(boardColor(third.center()), Color::bronze()));
}

TEST_F(WinnersViewTest, TwoSingersGetTheSecondAndFirstColumnsOnly) {
    show({"P1", "P2"}, {64, 71});
    // With two singers the third block is empty, and the pair is centred: the midpoint of
    // second.left and first.right is half the board width.
    EXPECT_TRUE(board().blockRect(3).isEmpty());
    const QRectF first = board().blockRect(1);
    const QRectF second = board().blockRect(2);
    EXPECT_LT(second.left(), first.left());
    EXPECT_EQ(first.bottom(), second.bottom());
    EXPECT_NEAR((second.left() + first.right()) / 2.0, StandingsBoard::boardWidth / 2.0, 1e-9);
}

TEST_F(WinnersViewTest, FurtherPlacesGetRowsOverTheLowerPodium) {
    show({"P1", "P2", "P3", "P4", "P5"}, {85, 70, 85, 40, 55});
    const QSizeF size = board().naturalSize();
    const QRectF fourth = board().rowRect(4);
    const QRectF fifth = board().rowRect(5);
    // The fifth row ends 48 above the board's bottom and 16 below the fourth, and both are inset 6
    // on each side, so they are the board width less 12.
    EXPECT_EQ(fifth.bottom(), size.height() - 48.0);
    EXPECT_EQ(fifth.top() - fourth.bottom(), 16.0);
    EXPECT_EQ(fourth.left(), 6.0);
    EXPECT_EQ(fourth.width(), StandingsBoard::boardWidth - 12.0);
    EXPECT_GT(fourth.top(), board().blockRect(3).top()) << "the rows lie over the lower part of the blocks";
    EXPECT_EQ(board().rowRect(6), QRectF());
    // The tie at 85 keeps P1 before P3; 55 ranks P5 above P4's 40.
    EXPECT_EQ(names(rankByAverageScore(battle.players())), (QStringList{"P1", "P3", "P2", "P5", "P4"}));
}

TEST_F(WinnersViewTest, StartNewRoundPlaysTheCueAndStartsARematch) {
    show({"P1", "P2", "P3"}, {80, 92, 75});
    // The rematch must keep this singing order.
    const std::vector<qint64> order = battle.order();
    VocalytePrimaryButton* start = view->startNewRoundButton();
    clickAt(start, start->buttonRect().center());
    // One click cue from the button. Then round 1 begins with the same players, their avatars kept
    // and their scores cleared.
    EXPECT_EQ(rig.clicks, 1);
    EXPECT_EQ(battle.screen(), Screen::roundIntro);
    EXPECT_EQ(battle.currentRound(), 1);
    EXPECT_EQ(battle.order(), order);
    ASSERT_EQ(battle.players().size(), 3u);
    for (const Player& player : battle.players()) {
        EXPECT_TRUE(player.scores.empty());
        EXPECT_TRUE(player.avatar.has_value());
    }
}

TEST_F(WinnersViewTest, BackToHomeLeavesSilently) {
    show({"P1", "P2"}, {80, 92});
    VocalyteDarkButton* back = view->backToHomeButton();
    clickAt(back, back->buttonRect().center());
    // No click cue is played, and the battle drops its players.
    EXPECT_EQ(rig.clicks, 0);
    EXPECT_EQ(battle.screen(), Screen::home);
    EXPECT_TRUE(battle.players().empty());
}

TEST_F(WinnersViewTest, ReturnStartsANewRoundOnceTheStandingsHaveBeenOnShowForAMoment) {
    show({"P1", "P2"}, {80, 92});
    // Start New Round holds focus as soon as the screen shows.
    EXPECT_EQ(QApplication::focusWidget(), view->startNewRoundButton());
    // The second of two quick presses that left the last result must not clear every score.
    for (const double after : {0.0, 0.3, 0.49}) {
        SCOPED_TRACE(after);
        // Set from the clock's start of 100, so these are 0, 0.3 and 0.49 s after showing; Space
        // and Return are both ignored at each.
        rig.clock.set(100.0 + after);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(battle.screen(), Screen::winners);
    }
    EXPECT_EQ(rig.clicks, 0);
    // Each player still holds one score, so no rematch cleared them.
    EXPECT_EQ(battle.players().front().scores.size(), 1u);
    // At 0.5 s Return acts, so the keys start to work at half a second.
    rig.clock.set(100.5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(battle.screen(), Screen::roundIntro);
    EXPECT_EQ(rig.clicks, 1);
}

TEST_F(WinnersViewTest, AKeyHeldFromTheResultDoesNotStartANewRound) {
    show({"P1", "P2"}, {80, 92});
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent repeated(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        // Sent to whichever widget has focus, the Start New Round button, as auto-repeat presses.
        QApplication::sendEvent(QApplication::focusWidget(), &repeated);
    }
    EXPECT_EQ(battle.screen(), Screen::winners);
    EXPECT_EQ(rig.clicks, 0);
}

TEST_F(WinnersViewTest, TabReachesBothButtonsAndSpacePressesThem) {
    show({"P1", "P2"}, {80, 92});
    // Moves the clock past the key delay before any key is sent.
    rig.clock.advance(KeyGrace::seconds);
    view->backToHomeButton()->setFocus();
    QTest::keyClick(view->backToHomeButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view->startNewRoundButton());
    QTest::keyClick(view->startNewRoundButton(), Qt::Key_Space);
    EXPECT_EQ(battle.screen(), Screen::roundIntro);
}

TEST_F(WinnersViewTest, SmallWindowsDrawThePodiumSmallerBesideTheButtons) {
    show({"P1", "P2", "P3", "P4", "P5"}, {85, 70, 85, 40, 55});
    for (QSize size : {QSize(1152, 720), QSize(1280, 800), QSize(1440, 900), QSize(2560, 1600)}) {
        SCOPED_TRACE(size.width());
        view->resize(size);
        // Start's right edge stays left of the board, and the board keeps inside the top, 56 from
        // the right and flush with the bottom.
        const QRectF standings = board().boardRect().translated(board().pos());
        const QRectF start =
            view->startNewRoundButton()->buttonRect().translated(view->startNewRoundButton()->pos());
        EXPECT_LT(start.right(), standings.left());
        EXPECT_GE(standings.top(), 0.0);
        EXPECT_NEAR(standings.right(), size.width() - 56.0, 1.0);
        EXPECT_NEAR(standings.bottom(), size.height(), 1.0);
        // From a height of 800 up, the board is drawn unscaled.
        if (size.height() >= 800) {
            EXPECT_EQ(board().scale(), 1.0);
        }
    }
}

TEST_F(WinnersViewTest, TheTitleColumnIsCentredAtTheLeft) {
    show({"P1", "P2"}, {80, 92});
    const QRectF title = view->title()->textRect().translated(view->title()->pos());
    const QRectF back = view->backToHomeButton()->buttonRect().translated(view->backToHomeButton()->pos());
    // Title and Back both start 72 from the left, 40 apart, and their column is centred at y 400,
    // half the 800 height.
    EXPECT_NEAR(title.left(), 72.0, 1.0);
    EXPECT_NEAR(back.left(), 72.0, 1.0);
    EXPECT_LE(title.width(), WinnersTitle::widest);
    EXPECT_NEAR(back.top() - title.bottom(), 40.0, 1.0);
    EXPECT_NEAR((title.top() + back.bottom()) / 2.0, 400.0, 1.0);
}

TEST_F(WinnersViewTest, TheFourthAndFifthRowsReadOverTheBlocks) {
    for (const QSize size : {QSize(1152, 720), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        // Clears the battle from the previous size's pass before show prepares it again.
        battle.exitToHome();
        show({"P1", "P2", "P3", "P4", "P5"}, {85, 70, 85, 40, 55}, size);
        // The same podium without the rows: the same three singers with the same scores.
        BattleController podiumOnly;
        prepareBattle(podiumOnly, {"P1", "P2", "P3"}, 1);
        singTurns(podiumOnly, {85, 70, 85});
        WinnersView podium(podiumOnly, rig.clickCue, rig.clock, rig.cache);
        testing::showWindow(podium, size);
        QImage behind = testing::grabbed(podium);

        const qreal scale = board().scale();
        const QPointF origin = board().pos() + board().boardRect().topLeft();
        for (const int place : {4, 5}) {
            SCOPED_TRACE(place);
            const QRectF onBoard = board().rowRect(place);
            const QRectF row(origin + onBoard.topLeft() * scale, onBoard.size() * scale);
            // The row's own backing, as it lays it: its material, then the faint white.
            const QPainterPath shape = shapes::continuousRoundedRect(row, 18.0 * scale);
            // The row's backing is painted onto that background in the same two layers the row
            // lays.
            behind = testsupport::withPlate(behind, shape, StandingsBoard::rowMaterial());
            behind = testsupport::withPlate(behind, shape, Color::withOpacity(Qt::white, 0.08));
            // The text area is inset 24 by 16 at board scale, and white text there must reach a
            // contrast of 4.5 against what lies behind it.
            const QRectF texts = row.adjusted(24.0 * scale, 16.0 * scale, -24.0 * scale, -16.0 * scale);
            EXPECT_GE(testsupport::contrastBehind(behind, texts, Qt::white), 4.5);
        }
    }
}

} // namespace
} // namespace vocalyte
