/*
 * Drives the avatar-pick screen through the shared flow-screen fixture. It uses simulated clicks,
 * key presses and accessibility actions, then checks the battle controller's player list, the
 * widgets' state and their rendered pixels. Each test gets a freshly built view for three prepared
 * singers, shown on screen, with the journal emptied beforehand, so journal checks see only what
 * the test caused. Cards choose the active slot whose name field takes typing, and tiles write
 * that slot's avatar. Tiles held by other slots are disabled, dimmed and badged. Layout and
 * contrast tests render the view at several window sizes.
 */
#include "ui/screens/avatars/AvatarPickView.h"

#include "FlowScreenTesting.h"
#include "game/Avatar.h"
#include "support/TextContrast.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SelectingChip.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/avatars/AvatarSection.h"
#include "ui/screens/avatars/AvatarTile.h"
#include "ui/screens/avatars/OutlineButton.h"
#include "ui/screens/avatars/PlayerSlotCard.h"
#include "ui/screens/parts/TextLine.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace vocalyte {
namespace {

using Screen = BattleController::Screen;

// Index into Avatar::all(), with no bounds check. Tile indices in the avatar section match these
// ids, so pressing tile(8) is expected to store avatar(8).
const Avatar& avatar(int id) {
    return Avatar::all()[static_cast<size_t>(id)];
}

struct AvatarPickViewTest : testing::FlowScreenTest {
    void SetUp() override {
        // The controller is set up before the view exists, and the journal is cleared after that,
        // so the view starts with three blank slots and its journal holds none of this setup.
        battle.setPlayerCount(3);
        battle.preparePlayers();
        journal.clear();
        view = std::make_unique<AvatarPickView>(battle, cue, clock, cache);
        showScreen(*view);
    }

    // Both helpers index without bounds checks; slots run from 0 to cards().size() - 1.
    PlayerSlotCard& card(int slot) const { return *view->cards()[static_cast<size_t>(slot)]; }
    AvatarTile& tile(int id) const { return *view->avatarSection().tiles()[static_cast<size_t>(id)]; }
    // Clicks land inside the tile's face or the card's disc, the regions these tests treat as
    // clickable.
    void press(AvatarTile& target) const { clickAt(target, target.tileRect()); }
    void press(PlayerSlotCard& target) const { clickAt(target, target.discRect()); }
    // Null whenever focus sits on something other than a line edit, such as the view itself after
    // Escape.
    QLineEdit* focusedField() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    // Slot s is activated, typed "P" followed by s + 1, and given tile s. For example, slot 2
    // becomes "P3" with avatar 2. No two slots share a tile, so no press lands on a taken tile.
    void fillEverySlot() {
        for (int slot = 0; slot < 3; ++slot) {
            press(card(slot));
            QTest::keyClicks(focusedField(), QStringLiteral("P%1").arg(slot + 1));
            press(tile(slot));
        }
    }

    std::unique_ptr<AvatarPickView> view;
};

// The first card is active and shows its field, but focus stays off it. The chip and hint say
// whose turn it is and why start is disabled. An inactive blank card shows the placeholder "NAME"
// as its label.
TEST_F(AvatarPickViewTest, OpensOnTheFirstSlotWithoutFocusingItsField) {
    ASSERT_EQ(view->cards().size(), 3u);
    EXPECT_EQ(view->activeSlot(), 0);
    EXPECT_TRUE(card(0).isActive());
    EXPECT_TRUE(card(0).nameField().isVisible());
    EXPECT_FALSE(card(1).nameField().isVisible());
    EXPECT_FALSE(card(0).nameField().hasFocus());
    EXPECT_EQ(card(0).nameField().placeholderText(), QStringLiteral("NAME"));
    EXPECT_EQ(view->avatarSection().chip().text(), QStringLiteral("\u2022 P1 SELECTING"));
    EXPECT_TRUE(view->hint().isVisible());
    EXPECT_EQ(view->hint().text(), QStringLiteral("Every player needs a name and an avatar to start"));
    EXPECT_FALSE(view->startButton().isEnabled());
    EXPECT_EQ(card(1).nameLabel(), QStringLiteral("NAME"));
}

// Each keystroke emits playersChanged with the name as typed: four characters give four snapshots,
// and the leading and trailing spaces are kept, not trimmed.
TEST_F(AvatarPickViewTest, TypingStoresEveryKeystrokeExactlyAsTyped) {
    QStringList stored;
    QObject::connect(&battle, &BattleController::playersChanged, [&] { stored << battle.players()[0].name; });
    press(card(0));
    ASSERT_EQ(focusedField(), &card(0).nameField());
    QTest::keyClicks(focusedField(), QStringLiteral(" Al "));
    EXPECT_EQ(stored, (QStringList{" ", " A", " Al", " Al "}));
    QTest::keyClick(focusedField(), Qt::Key_Backspace);
    EXPECT_EQ(battle.players()[0].name, QStringLiteral(" Al"));
    QTest::keyClick(focusedField(), Qt::Key_Return);
    EXPECT_EQ(battle.players()[0].name, QStringLiteral(" Al")) << "submitting does nothing";
}

TEST_F(AvatarPickViewTest, InactiveCardsShowTheNameInCapitalsAndBlankNamesAsTyped) {
    press(card(0));
    // A single key event carries the whole text "zoë" as Key_unknown, so the accented letter
    // arrives without depending on a keyboard layout.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("zo\u00eb"));
    QCoreApplication::sendEvent(focusedField(), &accented);
    press(card(1));
    QTest::keyClicks(focusedField(), QStringLiteral("   "));
    press(card(2));
    // Capitals appear only once the card is inactive, and only on the label; the stored name keeps
    // its case.
    EXPECT_EQ(card(0).nameLabel(), QStringLiteral("ZO\u00cb"));
    EXPECT_EQ(card(1).nameLabel(), QStringLiteral("   ")) << "spaces are a name on the card";
    EXPECT_EQ(battle.players()[1].name, QStringLiteral("   "));
}

TEST_F(AvatarPickViewTest, AVeryLongNameIsKeptWholeAndShownWithinTheCard) {
    const QString name(300, u'W');
    press(card(0));
    QTest::keyClicks(focusedField(), name);
    EXPECT_EQ(battle.players()[0].name, name);
    // The field stays at most 80 wide while holding all 300 characters.
    EXPECT_LE(card(0).nameField().width(), 80);
    press(card(1));
    // The inactive card's label is cut short within its 80 points: the card's right half stays clear.
    const QImage image = rendered(card(0));
    const QRectF body = card(0).bodyRect();
    EXPECT_LT(
        image.pixelColor(QPoint(static_cast<int>(body.right()) + 4, static_cast<int>(body.bottom()) - 14))
            .lightness(),
        40);
}

TEST_F(AvatarPickViewTest, ClickingACardMakesItActiveMovesTheChipAndFocusesItsField) {
    press(card(2));
    EXPECT_EQ(view->activeSlot(), 2);
    EXPECT_TRUE(card(2).isActive());
    EXPECT_FALSE(card(0).isActive());
    EXPECT_FALSE(card(0).nameField().isVisible());
    EXPECT_EQ(view->avatarSection().chip().text(), QStringLiteral("\u2022 P3 SELECTING"));
    EXPECT_EQ(focusedField(), &card(2).nameField());
    // A second press on the already active card keeps slot 2. The empty journal shows that card
    // presses play no cue.
    press(card(2));
    EXPECT_EQ(view->activeSlot(), 2) << "the active card may be clicked again";
    EXPECT_TRUE(journal.isEmpty()) << "cards are silent";
}

TEST_F(AvatarPickViewTest, TypingWithNoFieldFocusedGoesToTheActiveName) {
    // At first focus rests on the view itself. Keys typed there go to the active slot's name and
    // move focus into its field. A key typed on a focused tile also appends, so "Mo" then "x"
    // gives "Mox".
    ASSERT_EQ(QApplication::focusWidget(), view.get());
    QTest::keyClicks(view.get(), QStringLiteral("Mo"));
    EXPECT_EQ(battle.players()[0].name, QStringLiteral("Mo"));
    EXPECT_EQ(focusedField(), &card(0).nameField());

    tile(3).setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&tile(3), QStringLiteral("x"));
    EXPECT_EQ(battle.players()[0].name, QStringLiteral("Mox"));
}

TEST_F(AvatarPickViewTest, EscapeLeavesTheNameFieldAndTypingThenReturnsToIt) {
    press(card(1));
    QTest::keyClicks(focusedField(), QStringLiteral("Jo"));
    // Escape hands focus back to the view without changing the active slot or the name. The next
    // key then re-enters the field and appends to it, so "Jo" then "e" gives "Joe".
    QTest::keyClick(focusedField(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), view.get());
    EXPECT_EQ(view->activeSlot(), 1);
    EXPECT_EQ(battle.players()[1].name, QStringLiteral("Jo")) << "the name stays as typed";
    QTest::keyClicks(view.get(), QStringLiteral("e"));
    EXPECT_EQ(battle.players()[1].name, QStringLiteral("Joe"));
    EXPECT_EQ(focusedField(), &card(1).nameField());
}

TEST_F(AvatarPickViewTest, TheSecondClickOfADoubleClickThatOpenedTheScreenPicksNothing) {
    // A double click on the setup's NEXT: its second click lands here, on whatever lies beneath.
    const QPointF centre = tile(8).tileRect().center();
    // Only a double-click and a release arrive, with no press before them on this screen, so no
    // avatar is stored.
    sendMouse(tile(8), QEvent::MouseButtonDblClick, centre, 1150);
    sendMouse(tile(8), QEvent::MouseButtonRelease, centre, 1210);
    EXPECT_FALSE(battle.players()[0].avatar.has_value());
    // A full press and release afterwards picks avatar 8 normally.
    press(tile(8));
    EXPECT_EQ(battle.players()[0].avatar, avatar(8)) << "a click of its own still picks";
}

TEST_F(AvatarPickViewTest, AnAvatarHeldByAnotherSingerIsTakenDimmedAndIgnoresClicks) {
    press(tile(0));
    EXPECT_EQ(battle.players()[0].avatar, avatar(0));
    EXPECT_TRUE(tile(0).isSelected());
    // A tile held only by the active slot is selected, not taken.
    EXPECT_FALSE(tile(0).takenBy().has_value()) << "the active singer's own avatar is not taken";

    press(card(1));
    // takenBy reports the 0-based slot, while the accessible value names the 1-based player. Here
    // slot 0 gives "Taken by player 1". The disabled tile ignores slot 1's press.
    EXPECT_EQ(tile(0).takenBy(), 0);
    EXPECT_FALSE(tile(0).isEnabled());
    EXPECT_EQ(tile(0).accessibleValue(), QStringLiteral("Taken by player 1"));
    press(tile(0));
    EXPECT_FALSE(battle.players()[1].avatar.has_value());

    press(tile(1));
    press(card(0));
    EXPECT_EQ(tile(1).takenBy(), 1);
    EXPECT_EQ(tile(1).accessibleValue(), QStringLiteral("Taken by player 2"));
    // Back on slot 0, its own tile 0 is enabled again, and slot 1's tile 1 is taken by "player 2".
    // A free tile has an empty accessible value.
    EXPECT_TRUE(tile(0).isEnabled());
    EXPECT_TRUE(tile(2).accessibleValue().isEmpty());
}

TEST_F(AvatarPickViewTest, TheLowestOtherSlotIsNamedWhenTwoHoldTheSameAvatar) {
    // setAvatar writes the controller directly, so two slots can hold avatar 5. With slot 0
    // active, takenBy names slot 1, the lowest other holder. Once slot 1 is active, its own hold
    // is left out, so slot 2 is named and the tile shows as selected.
    battle.setAvatar(avatar(5), 1);
    battle.setAvatar(avatar(5), 2);
    EXPECT_EQ(view->takenBy(avatar(5)), 1);
    press(card(1));
    EXPECT_EQ(view->takenBy(avatar(5)), 2);
    EXPECT_TRUE(tile(5).isSelected());
}

TEST_F(AvatarPickViewTest, ChoosingAnotherAvatarFreesTheOldOne) {
    press(tile(4));
    press(tile(6));
    EXPECT_EQ(battle.players()[0].avatar, avatar(6));
    press(card(1));
    // Slot 0 moved from tile 4 to tile 6, so from slot 1 only tile 6 is blocked, and tile 4 can be
    // taken.
    EXPECT_TRUE(tile(4).isEnabled());
    EXPECT_FALSE(tile(6).isEnabled());
    press(tile(4));
    EXPECT_EQ(battle.players()[1].avatar, avatar(4));
}

TEST_F(AvatarPickViewTest, TheActiveSingersOwnTileCanBeChosenAgain) {
    press(tile(2));
    int writes = 0;
    // The listener is connected after the first press, so it counts only the second press.
    // Choosing the same tile again still produces exactly one write.
    QObject::connect(&battle, &BattleController::playersChanged, [&] { ++writes; });
    press(tile(2));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(battle.players()[0].avatar, avatar(2));
}

TEST_F(AvatarPickViewTest, TakenTilesAreDrawnAtAThirdWithTheHoldersBadge) {
    // The brightest pixel of the avatar itself, clear of the outline and the badge.
    auto faceBrightness = [](AvatarTile& target) {
        const QImage image = rendered(target, 1.0, Qt::black);
        const QRectF face = target.tileRect();
        int brightest = 0;
        for (int y = static_cast<int>(face.top()) + 20; y < face.bottom() - 30; ++y) {
            for (int x = static_cast<int>(face.left()) + 20; x < face.right() - 20; ++x) {
                brightest = std::max(brightest, image.pixelColor(x, y).value());
            }
        }
        return brightest;
    };
    press(tile(0));
    const int own = faceBrightness(tile(0));
    EXPECT_TRUE(tile(0).badgeRect().isEmpty());
    press(card(1));
    // A taken face is expected near 0.35 of its own brightness, within 12; for example, 200 when
    // own gives about 70. The badge sits inside the face, 8 in from its right and bottom edges.
    EXPECT_NEAR(faceBrightness(tile(0)), 0.35 * own, 12);
    EXPECT_TRUE(tile(0).tileRect().contains(tile(0).badgeRect()));
    EXPECT_NEAR(tile(0).tileRect().right() - tile(0).badgeRect().right(), 8.0, 0.01);
    EXPECT_NEAR(tile(0).tileRect().bottom() - tile(0).badgeRect().bottom(), 8.0, 0.01);
}

TEST_F(AvatarPickViewTest, TheSelectedTileIsOutlinedInTheAccentBlue) {
    press(tile(3));
    const QImage image = rendered(tile(3), 1.0, Qt::black);
    const QRectF face = tile(3).tileRect();
    // Samples the middle of the face's top edge, where the outline runs, and compares the red and
    // blue channels with the accent blue within 0.1.
    const QColor edge = image.pixelColor(QPointF(face.center().x(), face.top()).toPoint());
    EXPECT_NEAR(edge.redF(), Color::accentBlue().redF(), 0.1);
    EXPECT_NEAR(edge.blueF(), Color::accentBlue().blueF(), 0.1);
}

TEST_F(AvatarPickViewTest, StartEnablesAsSoonAsTheLastSingerIsReady) {
    press(card(0));
    QTest::keyClicks(focusedField(), QStringLiteral("Ann"));
    press(tile(0));
    press(card(1));
    // Slot 1's name is typed as whitespace only.
    QTest::keyClicks(focusedField(), QStringLiteral(" \t"));
    press(tile(1));
    press(card(2));
    QTest::keyClicks(focusedField(), QStringLiteral("Cy"));
    press(tile(2));
    EXPECT_FALSE(view->startButton().isEnabled()) << "a name of blanks is no name";
    EXPECT_TRUE(view->hint().isVisible());
    // Calling startBattle directly while a name is blank leaves the screen on avatars.
    view->startBattle();
    EXPECT_EQ(battle.screen(), Screen::avatars);

    press(card(1));
    // Adding a visible character to slot 1 makes every slot ready. Start enables and the hint
    // hides without any further press.
    QTest::keyClicks(focusedField(), QStringLiteral("B"));
    EXPECT_TRUE(view->startButton().isEnabled());
    EXPECT_FALSE(view->hint().isVisible());

    journal.clear();
    VocalytePrimaryButton& start = view->startButton();
    EXPECT_EQ(start.title(), QStringLiteral("START THE BATTLE"));
    clickAt(start, start.buttonRect());
    // A working start gives the journal a cue and then "order".
    EXPECT_EQ(journal, (QStringList{"cue", "order"}));
}

TEST_F(AvatarPickViewTest, ADisabledStartIgnoresClicksAndPlaysNoCue) {
    // The disabled start records nothing: no cue and no screen change.
    clickAt(view->startButton(), view->startButton().buttonRect());
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(battle.screen(), Screen::avatars);
}

TEST_F(AvatarPickViewTest, BackReturnsToTheSetupSilently) {
    EXPECT_EQ(view->backButton().title(), QStringLiteral("BACK"));
    clickAt(view->backButton(), view->backButton().frameRect());
    // Back records only the screen change, with no cue.
    EXPECT_EQ(journal, QStringList{"setup"});
}

TEST_F(AvatarPickViewTest, BackKeepsItsClicksWhereTheStartButtonsGlowReachesOverIt) {
    OutlineButton& back = view->backButton();
    const QRectF frame = back.frameRect();
    // A 2 by 2 click 3 points inside the frame's right edge still reaches back and lands on setup.
    clickAt(back, QRectF(frame.right() - 3, frame.center().y(), 2, 2));
    EXPECT_EQ(battle.screen(), Screen::setup);
}

TEST_F(AvatarPickViewTest, SlotsWithoutASingerGetNoCard) {
    // Raising the count to 5 without preparing players keeps 3 cards, while lowering it to 2 drops
    // to 2 cards. So the card count follows the smaller of the two in these cases.
    battle.setPlayerCount(5);
    EXPECT_EQ(view->cards().size(), 3u);
    battle.setPlayerCount(2);
    EXPECT_EQ(view->cards().size(), 2u);
}

TEST_F(AvatarPickViewTest, TabWalksCardsFieldTilesAndButtonsAndArrowsMoveOverFreeTiles) {
    press(tile(1));
    press(card(1));
    ASSERT_EQ(focusedField(), &card(1).nameField());
    // Tab leaves the field for the next card, then for the first tile. Right skips tile 1, which
    // slot 0 holds, and lands on tile 2. Down moves from tile 2 to tile 8, and Space picks it for
    // the active slot 1.
    QTest::keyClick(focusedField(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &card(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &tile(0));
    // Tile 1 is held by P1: the arrows pass over it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), &tile(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), &tile(8));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(battle.players()[1].avatar, avatar(8));
}

TEST_F(AvatarPickViewTest, TilesTellAssistiveTechnologyTheirNameAndHolder) {
    // Slot 0 holds tile 7. Seen from slot 2, that tile reports its avatar name, the holder and a
    // disabled state, while the free tile 8 has no value. The press action on tile 8 writes slot
    // 2's avatar just as a click would.
    press(tile(7));
    press(card(2));
    QAccessibleInterface* taken = QAccessible::queryAccessibleInterface(&tile(7));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->text(QAccessible::Name), QStringLiteral("Panda"));
    EXPECT_EQ(taken->text(QAccessible::Value), QStringLiteral("Taken by player 1"));
    EXPECT_TRUE(taken->state().disabled);
    QAccessibleInterface* free = QAccessible::queryAccessibleInterface(&tile(8));
    EXPECT_EQ(free->text(QAccessible::Name), QStringLiteral("Frog"));
    EXPECT_TRUE(free->text(QAccessible::Value).isEmpty());
    free->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(battle.players()[2].avatar, avatar(8));
}

TEST_F(AvatarPickViewTest, FiveSingersFitTheSmallestWindowWithoutOverlap) {
    battle.setPlayerCount(5);
    battle.preparePlayers();
    // A separate five-singer view is built after preparePlayers, so five cards exist. The
    // fixture's three-card view is left unused here.
    AvatarPickView five(battle, cue, clock, cache);
    for (QSize size : {QSize(1152, 690), QSize(1280, 800), QSize(2560, 1600)}) {
        SCOPED_TRACE(size.height());
        showScreen(five, size);
        ASSERT_EQ(five.cards().size(), 5u);
        // The cards' extent is the union of the first and last card bodies, mapped into the view.
        // It must sit above the section, the section above the hint and the hint above start.
        // Start must end 32 or more above the window bottom, with 0.5 tolerance. The section stays
        // 748 wide and the cards centred at every size.
        const QRectF cards = mapped(*five.cards()[0], five.cards()[0]->bodyRect(), five)
                                 .united(mapped(*five.cards()[4], five.cards()[4]->bodyRect(), five));
        const QRectF section = mapped(five.avatarSection(), five.avatarSection().box(), five);
        const QRectF hint = mapped(five.hint(), five.hint().textRect(), five);
        const QRectF start = mapped(five.startButton(), five.startButton().buttonRect(), five);
        EXPECT_GE(cards.top(), 0.0);
        EXPECT_LT(cards.bottom(), section.top());
        EXPECT_LT(section.bottom(), hint.top());
        EXPECT_LT(hint.bottom(), start.top());
        EXPECT_LE(start.bottom(), size.height() - 32.0 + 0.5);
        EXPECT_NEAR(section.width(), 748, 1);
        EXPECT_NEAR(cards.center().x(), size.width() / 2.0, 1);
    }
}

TEST_F(AvatarPickViewTest, TheHintReadsOverTheLightMoon) {
    TextLine& hint = view->hint();
    // The hint must have a plate for the measurement below to mean anything.
    ASSERT_TRUE(hint.style().plate.has_value());
    for (const QSize size : {QSize(1152, 720), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        showScreen(*view, size);
        ASSERT_TRUE(hint.isVisible());
        const QPointF at = hint.mapTo(view.get(), QPoint(0, 0));
        // What lies behind the words: the screen without them, then the hint's own plate.
        auto* hidden = new QGraphicsOpacityEffect(&hint);
        hidden->setOpacity(0.0);
        hint.setGraphicsEffect(hidden);
        const QImage scene = rendered(*view);
        hint.setGraphicsEffect(nullptr);
        const QImage behind = testsupport::withPlate(scene, shapes::capsule(hint.plateRect().translated(at)),
                                                     hint.style().plate->color);
        // 4.5 is the WCAG contrast ratio for normal text, measured over the text rect against the
        // scene with the plate added.
        EXPECT_GE(testsupport::contrastBehind(behind, hint.textRect().translated(at), hint.style().color),
                  4.5);
        // The plate drawn is the plate measured.
        const QPoint plateEnd = (hint.plateRect().translated(at).topLeft() + QPointF(8, 10)).toPoint();
        const QColor drawn = rendered(*view).pixelColor(plateEnd);
        const QColor measured = behind.pixelColor(plateEnd);
        EXPECT_NEAR(drawn.red(), measured.red(), 3);
        EXPECT_NEAR(drawn.green(), measured.green(), 3);
        EXPECT_NEAR(drawn.blue(), measured.blue(), 3);
    }
}

} // namespace
} // namespace vocalyte
