/*
 * Tests the two animation clocks and OpacityFade. ManualAnimationClock moves only when advance()
 * is called, so tests can check the order and time of each delayed step, that a step whose context
 * is destroyed is dropped, and how an opacity fade progresses. The steady clock is checked to run
 * its step later, from the event loop.
 */
#include "ui/kit/AnimationClock.h"

#include "ui/kit/OpacityFade.h"

#include <QGraphicsEffect>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vocalyte {
namespace {

TEST(ManualAnimationClock, RunsDelayedStepsInTimeOrderEachAtItsOwnTime) {
    // Starts at 10.0, so each expected run time is 10 plus the step's delay.
    ManualAnimationClock clock(10.0);
    QObject context;
    std::vector<std::pair<int, double>> ran;
    clock.callAfter(2.0, &context, [&] { ran.emplace_back(2, clock.now()); });
    clock.callAfter(1.0, &context, [&] {
        ran.emplace_back(1, clock.now());
        // A step may ask for another, which runs in the same move if it falls due.
        clock.callAfter(0.5, &context, [&] { ran.emplace_back(3, clock.now()); });
    });
    clock.callAfter(1.0, &context, [&] { ran.emplace_back(4, clock.now()); });
    // Reaching 11.9 runs the two steps due at 11.0 in the order they were added (1, then 4). Then
    // it runs the 0.5 step that step 1 queued, due at 11.5. Step 2, due at 12.0, still waits.
    clock.advance(1.9);
    const std::vector<std::pair<int, double>> expected{{1, 11.0}, {4, 11.0}, {3, 11.5}};
    EXPECT_EQ(ran, expected);
    EXPECT_DOUBLE_EQ(clock.now(), 11.9);
    // Reaching exactly 12.0 runs step 2 and empties the queue.
    clock.advance(0.1);
    EXPECT_EQ(ran.back(), std::make_pair(2, 12.0));
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(ManualAnimationClock, AStepWhoseContextIsGoneDoesNotRun) {
    ManualAnimationClock clock;
    auto context = std::make_unique<QObject>();
    bool ran = false;
    clock.callAfter(1.0, context.get(), [&] { ran = true; });
    // Destroying the context before the step falls due must cancel the step.
    context.reset();
    clock.advance(2.0);
    EXPECT_FALSE(ran);
}

TEST(SteadyAnimationClock, RunsADelayedStepOnTheEventLoop) {
    const SteadyAnimationClock clock;
    QObject context;
    bool ran = false;
    clock.callAfter(0.01, &context, [&] { ran = true; });
    // The step does not run inside callAfter; qWaitFor pumps the event loop for up to ten seconds
    // until it has.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 10000));
}

struct OpacityFadeTest : ::testing::Test {
    ManualAnimationClock clock;
    QWidget window;
    QWidget* piece = new QWidget(&window);
    // A 0.2 s fade. It is declared after window, so it is destroyed before the window deletes its
    // child piece.
    OpacityFade fade{piece, 0.2, clock};

    void SetUp() override {
        window.resize(100, 100);
        window.show();
    }
};

TEST_F(OpacityFadeTest, FadingOutHidesTheWidgetAtTheEndAndThenReports) {
    bool done = false;
    fade.fadeOut([&] { done = true; });
    EXPECT_TRUE(piece->isVisible());
    EXPECT_TRUE(piece->testAttribute(Qt::WA_TransparentForMouseEvents))
        << "a widget fading out takes no clicks";
    clock.advance(0.1);
    // Half the duration gives half the opacity.
    EXPECT_NEAR(fade.opacity(), 0.5, 1e-9);
    EXPECT_FALSE(done);
    clock.advance(0.1);
    EXPECT_FALSE(piece->isVisible());
    EXPECT_TRUE(done);
    EXPECT_EQ(piece->graphicsEffect(), nullptr);
}

TEST_F(OpacityFadeTest, FadingInShowsTheWidgetAndDrawsItDirectlyOnceDone) {
    piece->hide();
    fade.fadeIn();
    EXPECT_TRUE(piece->isVisible());
    EXPECT_NE(piece->graphicsEffect(), nullptr);
    EXPECT_EQ(fade.opacity(), 0.0);
    clock.advance(0.2);
    EXPECT_FALSE(fade.isFading());
    EXPECT_EQ(piece->graphicsEffect(), nullptr);
    EXPECT_FALSE(piece->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(OpacityFadeTest, TurningBackHalfwayStartsFromWhereItStands) {
    bool done = false;
    fade.fadeOut([&] { done = true; });
    clock.advance(0.1);
    // Turning back at 0.1 s starts the fade-in from 0.5 rather than 0, and the fade-out's
    // completion is dropped.
    fade.fadeIn();
    EXPECT_NEAR(fade.opacity(), 0.5, 1e-9);
    clock.advance(0.2);
    EXPECT_TRUE(piece->isVisible());
    EXPECT_FALSE(done) << "the fade out was called off";
}

} // namespace
} // namespace vocalyte
