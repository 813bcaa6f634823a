/*
 * Checks that widgets get per-frame callbacks through FrameSubscription and that one FrameTicker
 * per top-level window serves them all. The ticker is shared by every widget of a window and runs
 * only while some subscription is started and the window is shown and not minimised. It follows a
 * widget moved to another window and drops a subscription that is destroyed. The fixture shows a
 * window with two children, each with a subscription that counts its frames.
 */
#include "ui/kit/FrameTicker.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

struct FrameTickerTest : ::testing::Test {
    QWidget window;
    // The children are owned by window and built in member order, before the subscriptions that
    // refer to them.
    QWidget* first = new QWidget(&window);
    QWidget* second = new QWidget(&window);
    int firstFrames = 0;
    int secondFrames = 0;
    // Declared after the widgets and counters they capture, so they are built after them and
    // destroyed before them.
    FrameSubscription firstWish{first, [this] { ++firstFrames; }};
    FrameSubscription secondWish{second, [this] { ++secondFrames; }};

    void SetUp() override {
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST_F(FrameTickerTest, PiecesOfOneWindowShareOneTicker) {
    firstWish.start();
    secondWish.start();
    FrameTicker& ticker = FrameTicker::of(first);
    EXPECT_EQ(&ticker, &FrameTicker::of(second));
    EXPECT_EQ(&ticker, &FrameTicker::of(&window));
    EXPECT_EQ(ticker.subscriptionCount(), 2);
    EXPECT_TRUE(ticker.isTicking());

    // tick() is called directly so the counts are exact and do not depend on the timer.
    ticker.tick();
    EXPECT_EQ(firstFrames, 1);
    EXPECT_EQ(secondFrames, 1);
}

TEST_F(FrameTickerTest, TicksOnlyWhileSomePieceWantsFrames) {
    FrameTicker& ticker = FrameTicker::of(&window);
    EXPECT_FALSE(ticker.isTicking());
    firstWish.start();
    EXPECT_TRUE(ticker.isTicking());
    firstWish.stop();
    EXPECT_FALSE(ticker.isTicking());
    // A stopped subscription gets nothing, even from a forced tick.
    ticker.tick();
    EXPECT_EQ(firstFrames, 0);
}

TEST_F(FrameTickerTest, StopsWhileTheWindowIsHiddenOrMinimised) {
    firstWish.start();
    FrameTicker& ticker = FrameTicker::of(first);
    window.hide();
    EXPECT_FALSE(ticker.isTicking());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(ticker.isTicking());

    window.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(ticker.isTicking());
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(ticker.isTicking());
}

TEST_F(FrameTickerTest, ThePaceIsOneTimerForTheWholeWindow) {
    firstWish.start();
    secondWish.start();
    // Waiting ten intervals lets the real timer fire. Both counts come from the same ticks, so
    // they may differ by at most one.
    QTest::qWait(10 * FrameTicker::interval);
    EXPECT_GT(firstFrames, 0);
    // Both pieces are served by the same ticks.
    EXPECT_LE(std::abs(firstFrames - secondFrames), 1);
}

TEST_F(FrameTickerTest, AFrameMayStopAnotherPiece) {
    // This callback stops secondWish during a tick. The second must then not be called in that
    // tick and must leave the ticker.
    FrameSubscription stopper(first, [this] { secondWish.stop(); });
    stopper.start();
    secondWish.start();
    FrameTicker::of(first).tick();
    EXPECT_EQ(secondFrames, 0);
    EXPECT_EQ(FrameTicker::of(first).subscriptionCount(), 1);
}

TEST_F(FrameTickerTest, MovingAPieceToAnotherWindowMovesItsWish) {
    firstWish.start();
    QWidget other;
    other.resize(100, 100);
    first->setParent(&other);
    EXPECT_EQ(FrameTicker::of(&window).subscriptionCount(), 0);
    EXPECT_EQ(FrameTicker::of(&other).subscriptionCount(), 1);
    // Moved back under window, so the fixture ends with the widget tree it began with.
    first->setParent(&window);
}

TEST_F(FrameTickerTest, AWishEndsWithItsPiece) {
    {
        auto* piece = new QWidget(&window);
        // The subscription dies at the end of the block while piece, owned by window, still
        // exists. Its destruction alone must remove it from the ticker.
        FrameSubscription wish(piece, [] {});
        wish.start();
        EXPECT_EQ(FrameTicker::of(&window).subscriptionCount(), 1);
    }
    EXPECT_EQ(FrameTicker::of(&window).subscriptionCount(), 0);
    EXPECT_FALSE(FrameTicker::of(&window).isTicking());
}

} // namespace
} // namespace vocalyte
