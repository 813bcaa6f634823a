/*
 * Tests the turn-order screen. A capsule holds one reel per singer, up to five. SPIN shuffles the
 * battle's order, and the reels then stop one after another at 1.5 + 0.4·i seconds, each on its
 * singer. A spin sound runs until the last reel stops, or until the screen is left or destroyed.
 * The fixture puts the clock at 100, so a spin pressed right after open starts there and `at`
 * takes times measured from it. open readies singers, moves the battle to the order screen, clears
 * the journal and shows a fresh view. The view lives in a unique_ptr, so tests can destroy it or
 * swap in a new one.
 */
#include "ui/screens/turnorder/TurnOrderView.h"

#include "FlowScreenTesting.h"
#include "platform/audio/CuePlayer.h"
#include "ui/kit/BackButton.h"
#include "ui/kit/KeyGrace.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/parts/TextLine.h"
#include "ui/screens/turnorder/NumberBadge.h"
#include "ui/screens/turnorder/ReelCapsule.h"
#include "ui/screens/turnorder/ReelNameLabel.h"
#include "ui/screens/turnorder/SlotReelView.h"
#include "ui/screens/turnorder/SpinButton.h"

#include <QKeyEvent>
#include <QTest>

#include <algorithm>

namespace vocalyte {
namespace {

using Screen = BattleController::Screen;

struct TurnOrderViewTest : testing::FlowScreenTest {
    // The clock starts at 100 rather than 0, so every time in the tests is an offset from there.
    void SetUp() override { clock.set(100.0); }

    /// A turn-order screen for `singers` ready singers, shown.
    TurnOrderView& open(int singers) {
        prepareReadySingers(singers);
        battle.setScreen(Screen::order);
        journal.clear();
        // The view reads the sound manager, cue, clock and cache from the fixture, so it must be
        // destroyed before them; it is declared after them.
        view = std::make_unique<TurnOrderView>(battle, *sounds, cue, clock, cache);
        showScreen(*view);
        return *view;
    }

    void pressSpin() {
        // The spin button shows only before the first spin; after it, spin again takes its place.
        SpinButton& spin = view->spinButton().isVisible() ? view->spinButton() : view->spinAgainButton();
        clickAt(spin, spin.labelRect());
    }

    /// Moves the clock to `seconds` after the spin started at 100 and lets the reels catch up.
    void at(double seconds) {
        clock.set(100.0 + seconds);
        // advanceReels is called the way a frame would, so each reel's stop at this time is
        // handled.
        view->advanceReels();
    }

    bool spinSoundPlays() const {
        // The sound manager has no spin player once the spin sound has been stopped.
        return sounds->spinPlayer() != nullptr && sounds->spinPlayer()->isPlaying();
    }

    const Player& singerAt(qint64 index) const { return battle.players()[static_cast<size_t>(index)]; }

    std::unique_ptr<TurnOrderView> view;
};

// Counts below two use the two-reel capsule, and counts above five use the five-reel one. The
// ratios and centres follow the capsule picture, and the centres are fractions of the frame's
// width.
TEST(TurnOrderViewTables, CapsulePictureRatioAndReelCentresFollowTheNumberOfSingers) {
    const struct {
        qsizetype singers;
        const char* image;
        double ratio;
        std::vector<double> centres;
    } rows[] = {
        {0, "capsule-2", 778.0 / 491.0, {0.34, 0.66}},
        {1, "capsule-2", 778.0 / 491.0, {0.34, 0.66}},
        {2, "capsule-2", 1.584521384928717, {0.34, 0.66}},
        {3, "capsule-3", 1.9939024390243902, {0.262, 0.5, 0.738}},
        {4, "capsule-4", 2.529652351738241, {0.21, 0.403, 0.596, 0.79}},
        {5, "capsule-5", 2.94908350305499, {0.177, 0.339, 0.5, 0.661, 0.823}},
        {7, "capsule-5", 1448.0 / 491.0, {0.177, 0.339, 0.5, 0.661, 0.823}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.singers);
        EXPECT_EQ(TurnOrderView::capsuleImageName(row.singers), QString::fromLatin1(row.image));
        EXPECT_DOUBLE_EQ(TurnOrderView::capsuleAspectRatio(row.singers), row.ratio);
        EXPECT_EQ(TurnOrderView::reelCenters(row.singers), row.centres);
    }
}

// Reels stop at 1.5, 1.9, 2.3, 2.7 and 3.1 seconds. The expected counts match 12 per second with
// the fraction cut off: 1.9 × 12 = 22.8 gives 22, where rounding would give 23.
TEST(TurnOrderViewTables, LongerSpinsCarryMoreFillersTruncatedNotRounded) {
    const int expected[] = {18, 22, 27, 32, 37};
    for (int reel = 0; reel < 5; ++reel) {
        EXPECT_EQ(SlotReelView::fillerCount(1.5 + 0.4 * reel), expected[reel]) << reel;
    }
}

// Scale goes from 1.15 to 0.7 and opacity from 1 to 0.4 between distance 0 and 1; the sign does
// not matter and distances beyond 1 are capped.
TEST(TurnOrderViewTables, ItemsShrinkAndFadeWithTheirDistanceFromTheCentreLine) {
    const struct {
        double distance;
        double scale;
        double opacity;
    } rows[] = {{0.0, 1.15, 1.0}, {0.5, 0.925, 0.7}, {-0.5, 0.925, 0.7}, {1.0, 0.7, 0.4}, {3.0, 0.7, 0.4}};
    for (const auto& row : rows) {
        const auto [scale, opacity] = SlotReelView::itemLook(row.distance);
        EXPECT_DOUBLE_EQ(scale, row.scale) << row.distance;
        EXPECT_DOUBLE_EQ(opacity, row.opacity) << row.distance;
    }
}

TEST_F(TurnOrderViewTest, TheCapsuleHasOneReelPerSingerAtItsFractions) {
    for (int singers : {2, 5}) {
        SCOPED_TRACE(singers);
        TurnOrderView& screen = open(singers);
        ReelCapsule& capsule = screen.capsule();
        const QRectF frame = capsule.capsuleFrame();
        EXPECT_EQ(capsule.imageName(), QStringLiteral("capsule-%1").arg(singers));
        EXPECT_DOUBLE_EQ(frame.height(), 300.0);
        // The frame is 300 high, so its width is 300 times the picture's ratio: 475.36 for two
        // singers and 884.73 for five.
        EXPECT_NEAR(frame.width(), singers == 2 ? 475.36 : 884.73, 0.01);
        ASSERT_EQ(screen.reels().size(), static_cast<size_t>(singers));
        const auto centres = TurnOrderView::reelCenters(singers);
        for (size_t i = 0; i < capsule.slots().size(); ++i) {
            const ReelCapsule::Slot& slot = capsule.slots()[i];
            const QRectF reel = slot.reel->geometry();
            EXPECT_NEAR(reel.center().x(), frame.left() + centres[i] * frame.width(), 1.0);
            // Within the frame, each reel sits 126 points below the top, its name 216 and its
            // badge 15, and the badges number the places from 1.
            EXPECT_NEAR(reel.center().y(), frame.top() + 126, 1.0);
            EXPECT_EQ(reel.size(), QSizeF(128, 150));
            EXPECT_NEAR(slot.name->geometry().center().y(), frame.top() + 216, 1.0);
            EXPECT_NEAR(slot.badge->geometry().center().y(), frame.top() + 15, 1.0);
            EXPECT_EQ(slot.badge->number(), static_cast<int>(i) + 1);
        }
    }
}

TEST_F(TurnOrderViewTest, BeforeTheFirstSpinEachReelShowsTheSingerOfItsPlace) {
    battle.setPlayerCount(3);
    battle.preparePlayers();
    battle.setName(QStringLiteral("ann"), 0);
    battle.setName(QStringLiteral("  "), 1);
    battle.setName(QStringLiteral("Cy"), 2);
    // The view is built but not shown, so this checks its first state before any spin.
    view = std::make_unique<TurnOrderView>(battle, *sounds, cue, clock, cache);
    const auto reels = view->reels();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(reels[static_cast<size_t>(i)]->reelItems().size(), 1u);
        EXPECT_EQ(reels[static_cast<size_t>(i)]->reelItems().front().id, singerAt(i).id);
    }
    const QStringList names{view->reelName(0), view->reelName(1), view->reelName(2), view->reelName(3)};
    // Names appear upper-cased, and a blank name reads "SINGER". Asking for a fourth reel of three
    // singers gives an empty name.
    EXPECT_EQ(names, (QStringList{"ANN", "SINGER", "CY", ""}));
    EXPECT_EQ(view->capsule().slots()[1].name->text(), QStringLiteral("SINGER"));
    EXPECT_TRUE(view->spinButton().isVisibleTo(view.get()));
    EXPECT_FALSE(view->startButton().isVisibleTo(view.get()));
    EXPECT_FALSE(view->shufflingText().isVisibleTo(view.get()));
}

class SpinOfEveryReel : public TurnOrderViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpinOfEveryReel, ReelsStopOneAfterAnotherOnTheShuffledOrder) {
    const int singers = GetParam();
    open(singers);
    // The order before the spin is kept to check that the spin rearranges the singers without
    // losing or adding any.
    const auto before = battle.order();
    pressSpin();

    auto order = battle.order();
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), before.begin(), before.end()));
    EXPECT_TRUE(view->isSpinning());
    EXPECT_TRUE(spinSoundPlays());
    EXPECT_FLOAT_EQ(sounds->spinPlayer()->volume(), 0.8f);
    EXPECT_TRUE(view->shufflingText().isVisible());
    EXPECT_EQ(view->shufflingText().text(), QStringLiteral("SHUFFLING REELS\u2026"));
    EXPECT_FALSE(view->spinButton().isVisible());
    EXPECT_FALSE(view->startButton().isVisible());
    for (const ReelCapsule::Slot& slot : view->capsule().slots()) {
        EXPECT_TRUE(slot.name->isConcealed());
    }
    // SPIN writes nothing to the journal; no cue and no screen change.
    EXPECT_TRUE(journal.isEmpty()) << "SPIN is silent but for the spin sound";

    const auto reels = view->reels();
    for (int reel = 0; reel < singers; ++reel) {
        SCOPED_TRACE(reel);
        const double stop = 1.5 + 0.4 * reel;
        // Each reel holds its fillers plus two more items: for the reel stopping at 2.3 s, that is
        // 27 + 2 = 29.
        EXPECT_EQ(reels[static_cast<size_t>(reel)]->reelItems().size(),
                  static_cast<size_t>(SlotReelView::fillerCount(stop) + 2));
        // Just before its stop the reel is still turning and its finish is pending. At the stop it
        // collapses to a single item, the singer at its place in the new order.
        at(stop - 0.01);
        EXPECT_EQ(view->finishedReelsCount(), reel);
        EXPECT_TRUE(reels[static_cast<size_t>(reel)]->isFinishPending());
        at(stop);
        EXPECT_EQ(view->finishedReelsCount(), reel + 1);
        ASSERT_EQ(reels[static_cast<size_t>(reel)]->reelItems().size(), 1u);
        EXPECT_EQ(reels[static_cast<size_t>(reel)]->reelItems().front().id,
                  singerAt(order[static_cast<size_t>(reel)]).id);
        // The spin sound carries on until the last reel stops.
        EXPECT_EQ(spinSoundPlays(), reel < singers - 1);
    }

    EXPECT_FALSE(view->isSpinning());
    EXPECT_EQ(sounds->spinPlayer(), nullptr);
    EXPECT_TRUE(view->spinAgainButton().isVisible());
    EXPECT_TRUE(view->startButton().isVisible());
    EXPECT_FALSE(view->shufflingText().isVisible());
    for (int reel = 0; reel < singers; ++reel) {
        const ReelCapsule::Slot& slot = view->capsule().slots()[static_cast<size_t>(reel)];
        EXPECT_FALSE(slot.name->isConcealed());
        EXPECT_EQ(slot.name->text(), singerAt(order[static_cast<size_t>(reel)]).name.toUpper());
        EXPECT_EQ(slot.badge->number(), reel + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(TwoToFiveSingers, SpinOfEveryReel, ::testing::Values(2, 3, 5));

TEST_F(TurnOrderViewTest, TheStripScrollsOnAnEaseOutCurveAndComesToRestOnItsLastItem) {
    open(4);
    pressSpin();
    SlotReelView& reel = *view->reels()[2];
    const qreal centre = reel.centreOffset();
    EXPECT_DOUBLE_EQ(centre, 27.0);
    // Travel is one item height per item after the first: for the reel stopping at 2.3 s, 28
    // items.
    const qreal travel = (reel.reelItems().size() - 1) * SlotReelView::itemHeight;
    EXPECT_DOUBLE_EQ(reel.scrollOffset(), centre);
    // Half way through, an ease-out curve has already covered more than half the travel.
    at(reel.spinDuration() / 2.0);
    const qreal halfway = centre - reel.scrollOffset();
    EXPECT_GT(halfway, travel / 2.0) << "ease-out covers most of the way early";
    EXPECT_LT(halfway, travel);
    // The clock is moved without calling advanceReels, so the offset is read just before the reel
    // finishes, near the last item.
    clock.set(100.0 + reel.spinDuration() - 1e-9);
    EXPECT_NEAR(reel.scrollOffset(), centre - travel, 1e-3);
    at(reel.spinDuration());
    // At the end the strip collapses to its target item, so the offset returns to the centre
    // value.
    EXPECT_DOUBLE_EQ(reel.scrollOffset(), centre) << "collapsed to the target, centred";
}

TEST_F(TurnOrderViewTest, SpinAgainStartsEachReelFromTheSingerItShows) {
    open(3);
    pressSpin();
    // By 5 seconds all three reels have stopped, since the last stops at 2.3.
    at(5.0);
    std::vector<QUuid> shown;
    for (SlotReelView* reel : view->reels()) {
        shown.push_back(reel->reelItems().front().id);
    }
    EXPECT_EQ(view->spinAgainButton().title(), QStringLiteral("SPIN AGAIN"));
    // The second spin starts at 200, so by 205 it is past its last stop at 202.3.
    clock.set(200.0);
    pressSpin();
    EXPECT_EQ(view->finishedReelsCount(), 0);
    EXPECT_TRUE(view->isSpinning());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(view->reels()[i]->reelItems().front().id, shown[i]);
    }
    clock.set(205.0);
    view->advanceReels();
    EXPECT_FALSE(view->isSpinning());
    EXPECT_EQ(view->finishedReelsCount(), 3);
}

TEST_F(TurnOrderViewTest, StartBattlePlaysTheCueAndBeginsRoundOne) {
    open(2);
    pressSpin();
    at(3.0);
    VocalytePrimaryButton& start = view->startButton();
    EXPECT_EQ(start.title(), QStringLiteral("START BATTLE"));
    clickAt(start, start.buttonRect());
    EXPECT_EQ(journal, (QStringList{"cue", "roundIntro"}));
    EXPECT_EQ(battle.currentRound(), 1);
    EXPECT_EQ(battle.turnIndex(), 0);
}

TEST_F(TurnOrderViewTest, SpinAgainKeepsItsClicksWhereStartsGlowReachesOverIt) {
    open(2);
    pressSpin();
    at(3.0);
    SpinButton& again = view->spinAgainButton();
    const QRectF label = again.labelRect();
    // The click lands 3 points inside the right edge of the label's rectangle. The test's name
    // places it where the start button's glow overlaps, and the click must still go to spin again,
    // not start.
    clickAt(again, QRectF(label.right() - 3, label.center().y(), 2, 2));
    EXPECT_TRUE(view->isSpinning());
    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(TurnOrderViewTest, BackDuringASpinGivesFreshSingersAndSilencesTheReels) {
    open(3);
    pressSpin();
    at(1.6);
    // Leaving journals only "avatars", with no cue, and the singers come back with no names or
    // avatars.
    clickAt(view->backButton(), view->backButton().rect());
    EXPECT_EQ(journal, QStringList{"avatars"});
    for (const Player& player : battle.players()) {
        EXPECT_TRUE(player.name.isEmpty());
        EXPECT_FALSE(player.avatar.has_value());
    }
    // Hiding the view is what leaving the screen does, and the spin sound must stop with it.
    view->hide();
    EXPECT_EQ(sounds->spinPlayer(), nullptr) << "leaving stops the spin sound";
    EXPECT_FALSE(view->isSpinning());
    const int finishedBeforeLeaving = view->finishedReelsCount();
    // Once the screen is left, no further reel may finish, however far the clock moves.
    at(10.0);
    EXPECT_EQ(view->finishedReelsCount(), finishedBeforeLeaving);
    for (SlotReelView* reel : view->reels()) {
        EXPECT_FALSE(reel->isFinishPending());
    }
}

TEST_F(TurnOrderViewTest, FinishesPendingWhenTheScreenWasLeftDoNotTouchTheNextVisit) {
    open(3);
    pressSpin();
    at(0.5);
    // The old view is kept alive after leaving, with the reel stops it had scheduled still in
    // place.
    std::unique_ptr<TurnOrderView> left = std::move(view);
    left->back();
    left->hide();

    // The singers are picked again and the screen is entered anew, its reels spinning.
    prepareReadySingers(3);
    battle.setScreen(Screen::order);
    view = std::make_unique<TurnOrderView>(battle, *sounds, cue, clock, cache);
    showScreen(*view);
    pressSpin();

    // The old screen's reels would have stopped now; the new spin is not theirs to end.
    clock.set(100.0 + 2.4);
    left->advanceReels();
    view->advanceReels();
    EXPECT_TRUE(view->isSpinning());
    EXPECT_TRUE(spinSoundPlays());
    EXPECT_EQ(left->finishedReelsCount(), 0);
    left.reset();
    // Destroying the old view must leave the new view's spin sound playing.
    EXPECT_TRUE(spinSoundPlays());

    // At 102.8 the new spin reaches its last stop and releases the spin sound.
    clock.set(100.0 + 0.5 + 2.3);
    view->advanceReels();
    EXPECT_FALSE(view->isSpinning());
    EXPECT_EQ(view->finishedReelsCount(), 3);
    EXPECT_EQ(sounds->spinPlayer(), nullptr);
}

// A minimised window takes no frames; its reels still stop on time and the spin sound with them.
TEST_F(TurnOrderViewTest, ASpinEndsOnTimeWithoutFrames) {
    open(3);
    pressSpin();
    ASSERT_TRUE(spinSoundPlays());
    view->window()->showMinimized();
    // No advanceReels call follows here; the view is still expected to show every reel stopped
    // once the clock passes the last stop at 102.3.
    clock.set(100.0 + 5.0);
    EXPECT_FALSE(view->isSpinning());
    EXPECT_EQ(view->finishedReelsCount(), 3);
    EXPECT_EQ(sounds->spinPlayer(), nullptr);
}

TEST_F(TurnOrderViewTest, ClosingTheScreenMidSpinStopsTheSpinSound) {
    open(2);
    pressSpin();
    ASSERT_TRUE(spinSoundPlays());
    // Destroying the view mid-spin must stop the spin sound with it.
    view.reset();
    EXPECT_EQ(sounds->spinPlayer(), nullptr);
}

TEST_F(TurnOrderViewTest, MoreSingersThanReelsStillComeToRest) {
    battle.setPlayerCount(7);
    battle.preparePlayers();
    view = std::make_unique<TurnOrderView>(battle, *sounds, cue, clock, cache);
    showScreen(*view);
    // Seven singers still get only five reels, the last stopping at 3.1 seconds.
    EXPECT_EQ(view->reels().size(), 5u);
    pressSpin();
    at(3.1);
    EXPECT_FALSE(view->isSpinning());
    EXPECT_EQ(sounds->spinPlayer(), nullptr);
}

TEST_F(TurnOrderViewTest, WithoutSingersASpinEndsAtOnce) {
    view = std::make_unique<TurnOrderView>(battle, *sounds, cue, clock, cache);
    showScreen(*view);
    // With no singers the capsule still shows two empty reels, as the tables give for zero.
    EXPECT_EQ(view->reels().size(), 2u);
    EXPECT_TRUE(view->reels()[0]->reelItems().empty());
    pressSpin();
    // With no reel to wait for, the spin ends at once but still counts as having spun.
    EXPECT_FALSE(view->isSpinning());
    EXPECT_TRUE(view->hasSpun());
    EXPECT_EQ(sounds->spinPlayer(), nullptr);
}

TEST_F(TurnOrderViewTest, ALongNameShrinksToFitButNoFurtherThanSixTenths) {
    ReelNameLabel label;
    label.setText(QStringLiteral("BEN"));
    // Long names shrink from 15 down to 9, which is six tenths of 15, and no smaller.
    EXPECT_DOUBLE_EQ(label.fittedSize(), 15.0);
    label.setText(QStringLiteral("BENEDIKT ALEXANDER"));
    EXPECT_LT(label.fittedSize(), 15.0);
    EXPECT_GE(label.fittedSize(), 9.0);
    label.setText(QString(60, u'W'));
    EXPECT_DOUBLE_EQ(label.fittedSize(), 9.0);
}

TEST_F(TurnOrderViewTest, TheReelFadesOutAtBothEnds) {
    open(2);
    SlotReelView& reel = *view->reels()[0];
    // Gives the strongest alpha in one pixel row, which says how visible the strip is at that
    // height.
    auto rowAlpha = [&](const QImage& image, int y) {
        int strongest = 0;
        for (int x = 0; x < image.width(); ++x) {
            strongest = std::max(strongest, image.pixelColor(x, y).alpha());
        }
        return strongest;
    };
    // A transparent background lets the alpha show only what the reel itself drew.
    const QImage resting = rendered(reel, 1.0, Qt::transparent);
    EXPECT_GT(rowAlpha(resting, reel.height() / 2), 200);
    // Mid-spin the strip fills the reel from end to end, yet its ends stay clear.
    pressSpin();
    at(0.3);
    const QImage spinning = rendered(reel, 1.0, Qt::transparent);
    int top = 0;
    int bottom = 0;
    // The top three and bottom three rows must stay almost clear while the strip is moving.
    for (int y = 0; y < 3; ++y) {
        top = std::max(top, rowAlpha(spinning, y));
        bottom = std::max(bottom, rowAlpha(spinning, reel.height() - 1 - y));
    }
    EXPECT_LT(top, 24);
    EXPECT_LT(bottom, 24);
}

TEST_F(TurnOrderViewTest, TheKeyboardSpinsAndThenStartsTheBattle) {
    open(2);
    ASSERT_TRUE(view->spinButton().hasFocus());
    // A key struck as the screen came up was meant for the one before.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(view->isSpinning());
    at(KeyGrace::seconds);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(view->isSpinning());
    // With two singers the last reel stops at 1.9, so by 3.0 focus has moved to start. That button
    // has its own key grace before Return counts.
    at(3.0);
    EXPECT_TRUE(view->startButton().hasFocus());
    at(3.0 + KeyGrace::seconds);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(battle.screen(), Screen::roundIntro);
}

TEST_F(TurnOrderViewTest, KeysPressedWhileTheReelsSpinNeitherLeaveNorSpinAgain) {
    open(3);
    // After the grace, Space starts the spin, and every stop time counts from that moment.
    at(KeyGrace::seconds);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(view->isSpinning());
    const auto order = battle.order();
    const struct {
        Qt::Key key;
        bool repeat;
    } presses[] = {{Qt::Key_Space, true}, {Qt::Key_Space, false}, {Qt::Key_Return, false}};
    for (const auto& press : presses) {
        QKeyEvent event(QEvent::KeyPress, press.key, Qt::NoModifier, QString(), press.repeat);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
    EXPECT_EQ(battle.screen(), Screen::order);
    EXPECT_FALSE(battle.players().front().name.isEmpty()) << "the singers are kept";
    EXPECT_EQ(battle.order(), order);
    at(KeyGrace::seconds + 1.6);
    // The first reel stops 1.5 seconds after the spin began, so only it has finished 1.6 seconds
    // in.
    EXPECT_EQ(view->finishedReelsCount(), 1);
    at(KeyGrace::seconds + 3.0);
    EXPECT_TRUE(view->startButton().hasFocus());
}

TEST_F(TurnOrderViewTest, TheCapsuleStaysStillWhileTheControlsChange) {
    open(4);
    // The capsule frame is compared in the view's coordinates, so it must not move as the controls
    // below it change.
    const auto capsuleNow = [&] { return mapped(view->capsule(), view->capsule().capsuleFrame(), *view); };
    const QRectF ready = capsuleNow();
    pressSpin();
    at(0.5);
    ASSERT_TRUE(view->isSpinning());
    EXPECT_EQ(capsuleNow(), ready) << "SHUFFLING REELS...";
    at(5.0);
    ASSERT_TRUE(view->startButton().isVisible());
    EXPECT_EQ(capsuleNow(), ready) << "SPIN AGAIN and START BATTLE";
}

TEST_F(TurnOrderViewTest, FitsTheSmallestWindowWithTitleCapsuleAndControlsInOrder) {
    open(5);
    pressSpin();
    at(5.0);
    for (QSize size : {QSize(1152, 690), QSize(1280, 800), QSize(2560, 1600)}) {
        SCOPED_TRACE(size.height());
        showScreen(*view, size);
        const QRectF capsule = mapped(view->capsule(), view->capsule().capsuleFrame(), *view);
        const QRectF start = mapped(view->startButton(), view->startButton().buttonRect(), *view);
        const QRectF again = mapped(view->spinAgainButton(), view->spinAgainButton().labelRect(), *view);
        const QRectF back = view->backButton().geometry();
        EXPECT_TRUE(QRectF(view->rect()).contains(capsule));
        // The start button must end within 44 points of the window's bottom, with one point of
        // tolerance.
        EXPECT_LE(start.bottom(), size.height() - 44.0 + 1.0);
        EXPECT_LT(capsule.bottom(), std::min(start.top(), again.top()));
        EXPECT_FALSE(back.intersects(capsule));
        // Spin again's label and the start button are 24 points apart, within one point.
        EXPECT_NEAR(start.left() - again.right(), 24.0, 1.0);
    }
}

} // namespace
} // namespace vocalyte
