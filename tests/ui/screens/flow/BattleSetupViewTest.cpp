/*
 * Tests the battle setup screen: a title, a singers counter from 2 to 5, a rounds counter from 1
 * to 5, a back button and NEXT. The steps are driven by mouse, keyboard and accessibility actions.
 * Each test sets the controller's screen to setup and clears the journal, then builds its own
 * view, so counts set before construction are what the rows show. Assertions read both the rows
 * and the controller's counts, the journal of cues and screen changes, focus movement, and
 * rendered pixels at the sizes a window may take.
 */
#include "ui/screens/setup/BattleSetupView.h"

#include "FlowScreenTesting.h"
#include "ui/kit/BackButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/parts/TextLine.h"
#include "ui/screens/setup/SpaceCounterRow.h"

#include <QAccessible>
#include <QTest>

#include <cmath>

namespace vocalyte {
namespace {

using Screen = BattleController::Screen;

struct BattleSetupViewTest : testing::FlowScreenTest {
    void SetUp() override {
        battle.setScreen(Screen::setup);
        journal.clear();
    }

    // Clicks the centre of the step's square, the area that reacts.
    static void press(StepButton& step) { clickAt(step, step.squareRect()); }

    // The brightest pixel of a step button's chevron, drawn over black.
    static int chevronBrightness(StepButton& step) {
        const QImage image = rendered(step);
        // A 10 by 10 box centred on the square, where the chevron is drawn. The highest HSL
        // lightness there stands for the chevron's colour.
        QRectF chevron(0, 0, 10, 10);
        chevron.moveCenter(step.squareRect().center());
        int brightest = 0;
        for (int y = static_cast<int>(chevron.top()); y < chevron.bottom(); ++y) {
            for (int x = static_cast<int>(chevron.left()); x < chevron.right(); ++x) {
                brightest = std::max(brightest, image.pixelColor(x, y).lightness());
            }
        }
        return brightest;
    }
};

TEST_F(BattleSetupViewTest, ShowsTheTitleAndBothCountersFromTheController) {
    battle.setPlayerCount(3);
    battle.setRoundCount(4);
    // The view is built but never shown; its rows already take 3 and 4 from the controller.
    BattleSetupView view(battle, cue, clock, cache);
    EXPECT_EQ(view.title().text(), QStringLiteral("Ready to Battle ?"));
    EXPECT_EQ(view.singersRow().title(), QStringLiteral("Number of Singers"));
    EXPECT_EQ(view.roundsRow().title(), QStringLiteral("How many rounds"));
    EXPECT_EQ(view.singersRow().value(), 3);
    EXPECT_EQ(view.roundsRow().value(), 4);
}

TEST_F(BattleSetupViewTest, StepsStayWithinEachRange) {
    BattleSetupView view(battle, cue, clock, cache);
    showScreen(view);
    const struct {
        const char* row;
        SpaceCounterRow& counter;
        qint64 lower;
        qint64 upper;
    } rows[] = {{"singers", view.singersRow(), 2, 5}, {"rounds", view.roundsRow(), 1, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        for (qint64 expected = row.counter.value() + 1; expected <= row.upper; ++expected) {
            press(row.counter.incrementButton());
            EXPECT_EQ(row.counter.value(), expected);
        }
        EXPECT_FALSE(row.counter.incrementButton().isEnabled());
        press(row.counter.incrementButton());
        EXPECT_EQ(row.counter.value(), row.upper);
        for (qint64 expected = row.upper - 1; expected >= row.lower; --expected) {
            press(row.counter.decrementButton());
            EXPECT_EQ(row.counter.value(), expected);
        }
        EXPECT_FALSE(row.counter.decrementButton().isEnabled());
        row.counter.decrement();
        EXPECT_EQ(row.counter.value(), row.lower);
    }
    // Both counters end on their lower bounds in the controller, not only in the rows.
    EXPECT_EQ(battle.playerCount(), 2);
    EXPECT_EQ(battle.roundCount(), 1);
    EXPECT_TRUE(journal.isEmpty()) << "the steppers are silent";
}

TEST_F(BattleSetupViewTest, ADisabledStepIsDrawnAtThirtyPercent) {
    BattleSetupView view(battle, cue, clock, cache);
    showScreen(view);
    SpaceCounterRow& singers = view.singersRow();
    ASSERT_EQ(singers.value(), 2);
    // At 2 singers the decrement is disabled. A lit chevron above 240 and a dimmed one near 0.3 of
    // it, within 12, means about 77 for a lit 255.
    const int dimmed = chevronBrightness(singers.decrementButton());
    const int lit = chevronBrightness(singers.incrementButton());
    EXPECT_GT(lit, 240);
    EXPECT_NEAR(dimmed, 0.3 * lit, 12);
}

TEST_F(BattleSetupViewTest, ACountAboveTheRangeCanBeLoweredButNotRaised) {
    // 7 lies above the upper bound of 5. Increment is disabled, and a direct increment() leaves 7.
    // Each press lowers by one down to 2, and the sixth press stays at 2. Increment re-enables
    // only below 5, so it is still off at 6 and 5 and on at 4.
    battle.setPlayerCount(7);
    BattleSetupView view(battle, cue, clock, cache);
    showScreen(view);
    SpaceCounterRow& singers = view.singersRow();
    EXPECT_FALSE(singers.incrementButton().isEnabled());
    singers.increment();
    EXPECT_EQ(battle.playerCount(), 7);
    for (qint64 expected : {6, 5, 4, 3, 2, 2}) {
        press(singers.decrementButton());
        EXPECT_EQ(battle.playerCount(), expected);
        EXPECT_EQ(singers.incrementButton().isEnabled(), expected < 5);
    }
}

TEST_F(BattleSetupViewTest, RowsFollowCountsChangedElsewhere) {
    BattleSetupView view(battle, cue, clock, cache);
    // The view exists before the change, and the row and both buttons update from the controller's
    // signal alone.
    battle.setPlayerCount(5);
    EXPECT_EQ(view.singersRow().value(), 5);
    EXPECT_FALSE(view.singersRow().incrementButton().isEnabled());
    EXPECT_TRUE(view.singersRow().decrementButton().isEnabled());
}

TEST_F(BattleSetupViewTest, NextMakesTheChosenNumberOfBlankSingersAfterTheCue) {
    BattleSetupView view(battle, cue, clock, cache);
    showScreen(view);
    // Singers go from 2 to 3, and rounds from 2 to 4 after two presses.
    press(view.singersRow().incrementButton());
    for (int i = 0; i < 2; ++i) {
        press(view.roundsRow().incrementButton());
    }
    VocalytePrimaryButton& next = view.nextButton();
    EXPECT_EQ(next.title(), QStringLiteral("NEXT"));
    clickAt(next, next.buttonRect());
    // NEXT plays the cue first and then switches to avatars, leaving three players with empty
    // names and no avatars.
    EXPECT_EQ(journal, (QStringList{"cue", "avatars"}));
    EXPECT_EQ(battle.playerCount(), 3);
    EXPECT_EQ(battle.roundCount(), 4);
    ASSERT_EQ(battle.players().size(), 3u);
    for (const Player& player : battle.players()) {
        EXPECT_TRUE(player.name.isEmpty());
        EXPECT_FALSE(player.avatar.has_value());
    }
}

TEST_F(BattleSetupViewTest, BackGoesHomeSilentlyAndTheCountsWaitForTheNextVisit) {
    battle.setPlayerCount(4);
    battle.setRoundCount(3);
    {
        BattleSetupView view(battle, cue, clock, cache);
        showScreen(view);
        clickAt(view.backButton(), view.backButton().rect());
        EXPECT_EQ(journal, QStringList{"home"});
    }
    battle.setScreen(Screen::setup);
    BattleSetupView again(battle, cue, clock, cache);
    EXPECT_EQ(again.singersRow().value(), 4);
    EXPECT_EQ(again.roundsRow().value(), 3);
}

TEST_F(BattleSetupViewTest, KeyboardReachesEveryControlInReadingOrder) {
    BattleSetupView view(battle, cue, clock, cache);
    showScreen(view);
    // The view opens with NEXT focused, so the first Tab wraps around to back.
    ASSERT_TRUE(view.nextButton().hasFocus());
    const std::vector<QWidget*> expected{&view.backButton(), &view.singersRow().incrementButton(),
                                         &view.roundsRow().decrementButton(),
                                         &view.roundsRow().incrementButton(), &view.nextButton()};
    // The singers' decrement is disabled at 2 and so out of the chain.
    for (QWidget* widget : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), widget) << widget->accessibleName().toStdString();
    }
}

TEST_F(BattleSetupViewTest, SpaceAndArrowKeysStepTheFocusedCounter) {
    BattleSetupView view(battle, cue, clock, cache);
    showScreen(view);
    StepButton& more = view.roundsRow().incrementButton();
    more.setFocus(Qt::TabFocusReason);
    // Starting from 2 rounds, Space and Right each raise by one and Left lowers, even on the
    // increment button: 2, 3, 4, then 2 after two Lefts.
    QTest::keyClick(&more, Qt::Key_Space);
    EXPECT_EQ(battle.roundCount(), 3);
    QTest::keyClick(&more, Qt::Key_Right);
    EXPECT_EQ(battle.roundCount(), 4);
    QTest::keyClick(&more, Qt::Key_Left);
    QTest::keyClick(&more, Qt::Key_Left);
    EXPECT_EQ(battle.roundCount(), 2);
}

TEST_F(BattleSetupViewTest, TheFocusStaysInTheRowWhenAnArrowReachesTheEndOfTheRange) {
    BattleSetupView view(battle, cue, clock, cache);
    showScreen(view);
    const struct {
        const char* name;
        SpaceCounterRow& row;
        bool raising;
        Qt::Key key;
        qint64 start;
        qint64 end;
    } cases[] = {{"space up the singers", view.singersRow(), true, Qt::Key_Space, 3, 5},
                 {"arrow up the rounds", view.roundsRow(), true, Qt::Key_Up, 4, 5},
                 {"space down the rounds", view.roundsRow(), false, Qt::Key_Space, 3, 1},
                 {"arrow down the singers", view.singersRow(), false, Qt::Key_Down, 4, 2}};
    for (const auto& step : cases) {
        SCOPED_TRACE(step.name);
        // Both counts are reset to 3 on each case, so the untouched counter can be checked against
        // 3.
        battle.setPlayerCount(3);
        battle.setRoundCount(3);
        // Compares addresses to tell which row this case drives.
        const bool singers = &step.row == &view.singersRow();
        if (singers) {
            battle.setPlayerCount(step.start);
        } else {
            battle.setRoundCount(step.start);
        }
        SpaceCounterRow& other = singers ? view.roundsRow() : view.singersRow();
        StepButton& arrow = step.raising ? step.row.incrementButton() : step.row.decrementButton();
        StepButton& opposite = step.raising ? step.row.decrementButton() : step.row.incrementButton();
        arrow.setFocus(Qt::TabFocusReason);
        // The loop only counts presses; each key goes to whatever holds focus, which stays on the
        // stepping button until the bound.
        for (qint64 value = step.start; value != step.end; value += step.raising ? 1 : -1) {
            QTest::keyClick(QApplication::focusWidget(), step.key);
        }
        EXPECT_EQ(step.row.value(), step.end);
        EXPECT_FALSE(arrow.isEnabled());
        // Once the bound disables the button, focus passes to the opposite button in the same row.
        EXPECT_TRUE(opposite.hasFocus()) << "not the next control";
        // One arrow key more goes nowhere: neither past the end nor into the other counter.
        QTest::keyClick(QApplication::focusWidget(), step.raising ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(step.row.value(), step.end);
        EXPECT_EQ(other.value(), 3);
    }
}

TEST_F(BattleSetupViewTest, FocusRingsShowOnlyOnceTheKeyboardWalksTheScreen) {
    BattleSetupView view(battle, cue, clock, cache);
    showScreen(view);
    VocalytePrimaryButton& next = view.nextButton();
    // Just outside the button's left edge, where the ring runs.
    const QRectF button = next.buttonRect();
    // Sampled 4 left of the button rect at its vertical centre. The colour test allows 24 per
    // channel around the accent blue.
    const QPoint ringPoint(static_cast<int>(button.left() - 4), static_cast<int>(button.center().y()));
    auto isRing = [](QColor color) {
        const QColor ring = Color::accentBlue();
        return std::abs(color.red() - ring.red()) < 24 && std::abs(color.green() - ring.green()) < 24 &&
               std::abs(color.blue() - ring.blue()) < 24;
    };
    ASSERT_TRUE(next.hasFocus());
    // Focus from opening the screen shows no ring. Backtab then Tab returns to NEXT and draws one,
    // and moving on to back clears it from NEXT.
    EXPECT_FALSE(isRing(rendered(next).pixelColor(ringPoint))) << "the first focus alone shows no ring";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(next.hasFocus());
    EXPECT_TRUE(isRing(rendered(next).pixelColor(ringPoint)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(view.backButton().hasFocus());
    EXPECT_FALSE(isRing(rendered(next).pixelColor(ringPoint)));
    const QImage back = rendered(view.backButton());
    const int middle = back.height() / 2;
    bool ringed = false;
    // Back's ring is searched along its middle row in the left half only.
    for (int x = 0; x < back.width() / 2 && !ringed; ++x) {
        ringed = isRing(back.pixelColor(x, middle));
    }
    EXPECT_TRUE(ringed) << "the back button shows its ring too";
}

TEST_F(BattleSetupViewTest, TheBackChevronIsDrawnSemibold) {
    BattleSetupView view(battle, cue, clock, cache);
    showScreen(view);
    const QImage image = rendered(view.backButton());
    // The chevron's two arms, each about half its height at 45 degrees: its ink over their length is
    // the line's width.
    double ink = 0.0;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double lightness = image.pixelColor(x, y).lightnessF();
            ink += lightness;
            if (lightness > 0.5) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GT(bottom, top);
    const double armsLength = std::sqrt(2.0) * (bottom - top + 1);
    EXPECT_GT(ink / armsLength, 1.8) << "a semibold line at the title-2 size";
}

TEST_F(BattleSetupViewTest, AssistiveTechnologySeesButtonsAndCanPressThem) {
    BattleSetupView view(battle, cue, clock, cache);
    showScreen(view);
    const struct {
        QWidget& control;
        const char* name;
        bool pressable;
    } controls[] = {{view.backButton(), "Back", true},
                    {view.singersRow().decrementButton(), "Decrease Number of Singers", false},
                    {view.singersRow().incrementButton(), "Increase Number of Singers", true},
                    {view.roundsRow().decrementButton(), "Decrease How many rounds", true},
                    {view.roundsRow().incrementButton(), "Increase How many rounds", true},
                    {view.nextButton(), "NEXT", true}};
    for (const auto& control : controls) {
        SCOPED_TRACE(control.name);
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&control.control);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->role(), QAccessible::Button);
        EXPECT_EQ(element->text(QAccessible::Name), QString::fromUtf8(control.name));
        ASSERT_NE(element->actionInterface(), nullptr);
        EXPECT_EQ(
            element->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
            control.pressable);
    }
    // Pressing through accessibility raises singers to 3. NEXT's press action then gives the same
    // cue and avatars entries as a click.
    QAccessible::queryAccessibleInterface(&view.singersRow().incrementButton())
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(battle.playerCount(), 3);
    QAccessible::queryAccessibleInterface(&view.nextButton())
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(journal, (QStringList{"cue", "avatars"}));
}

TEST_F(BattleSetupViewTest, ADoubleClickPressesTwiceOnlyWhereItsFirstClickLanded) {
    BattleSetupView view(battle, cue, clock, cache);
    showScreen(view);
    StepButton& more = view.roundsRow().incrementButton();
    const QPointF arrow = more.squareRect().center();
    // A press, release, double-click and release on the same button step twice, from 2 to 4
    // rounds.
    sendMouse(more, QEvent::MouseButtonPress, arrow, 1000);
    sendMouse(more, QEvent::MouseButtonRelease, arrow, 1060);
    sendMouse(more, QEvent::MouseButtonDblClick, arrow, 1150);
    sendMouse(more, QEvent::MouseButtonRelease, arrow, 1210);
    EXPECT_EQ(battle.roundCount(), 4) << "two steps";

    // The second click of a double click whose first one pressed a button of the screen before.
    VocalytePrimaryButton& next = view.nextButton();
    const QPointF centre = next.buttonRect().center();
    // A double-click on NEXT with no press before it on NEXT records nothing. A later double-click
    // on the stepper, with no press of its own before it, is also ignored, so rounds stay at 4.
    sendMouse(next, QEvent::MouseButtonDblClick, centre, 2150);
    sendMouse(next, QEvent::MouseButtonRelease, centre, 2210);
    sendMouse(more, QEvent::MouseButtonDblClick, arrow, 9150);
    sendMouse(more, QEvent::MouseButtonRelease, arrow, 9210);
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(battle.roundCount(), 4);
}

TEST_F(BattleSetupViewTest, FitsTheSmallestWindowWithTheControlsInOrder) {
    BattleSetupView view(battle, cue, clock, cache);
    // The same view is reshown at each size. The gaps must be 44 from the title to singers, 32
    // between the rows and 44 to NEXT, all within 1. The singers box stays 580 wide, and NEXT must
    // end within the window.
    for (QSize size : {QSize(1152, 690), QSize(2560, 1600)}) {
        SCOPED_TRACE(size.height());
        showScreen(view, size);
        const QRectF title = mapped(view.title(), view.title().textRect(), view);
        const QRectF singers = mapped(view.singersRow(), view.singersRow().box(), view);
        const QRectF rounds = mapped(view.roundsRow(), view.roundsRow().box(), view);
        const QRectF next = mapped(view.nextButton(), view.nextButton().buttonRect(), view);
        EXPECT_GE(title.top(), 0.0);
        EXPECT_NEAR(singers.top() - title.bottom(), 44, 1);
        EXPECT_NEAR(rounds.top() - singers.bottom(), 32, 1);
        EXPECT_NEAR(next.top() - rounds.bottom(), 44, 1);
        EXPECT_LE(next.bottom(), size.height());
        EXPECT_NEAR(singers.width(), 580, 1);
    }
}

} // namespace
} // namespace vocalyte
