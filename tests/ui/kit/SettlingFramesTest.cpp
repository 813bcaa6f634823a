/*
 * Tests for SettlingFrames, which asks for frames for a surface while a callback reports that it
 * still moves. The fixture shows a window with one child surface and a SettlingFrames whose
 * callback counts its calls and reports movement until movingFrames counts down to zero. Tests
 * drive single frames with FrameTicker::of(surface).tick() and check isActive() around wake(),
 * hide() and show(). The last test adds a second callback returning a look value and counts the
 * surface's repaints.
 */
#include "ui/kit/SettlingFrames.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

struct SettlingFramesTest : ::testing::Test {
    QWidget window;
    // Parented to the window, so Qt deletes it with the window; members are initialised in
    // declaration order, so surface exists before frames is built on it.
    QWidget* surface = new QWidget(&window);
    // At rest when the window first shows.
    int movingFrames = 0;
    int advances = 0;
    // Each call counts itself and lowers movingFrames, reporting movement while it stays above
    // zero: with movingFrames = 2 the first call leaves 1 and returns true, the second leaves 0
    // and returns false.
    SettlingFrames* frames = new SettlingFrames(surface, [this] {
        ++advances;
        return --movingFrames > 0;
    });

    void SetUp() override {
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_FALSE(frames->isActive());
        // Cleared after showing, so each test counts only the advances it causes itself.
        advances = 0;
    }
};

TEST_F(SettlingFramesTest, TakesFramesUntilTheSurfaceSettles) {
    movingFrames = 2;
    frames->wake();
    EXPECT_TRUE(frames->isActive());
    FrameTicker::of(surface).tick();
    EXPECT_TRUE(frames->isActive());
    FrameTicker::of(surface).tick();
    // The second tick drove movingFrames to zero, so the callback said the surface settled and the
    // frames stop.
    EXPECT_FALSE(frames->isActive());
    EXPECT_EQ(advances, 2);
    EXPECT_FALSE(FrameTicker::of(&window).isTicking());
}

TEST_F(SettlingFramesTest, AHiddenSurfaceTakesNoFramesAndResumesOnlyIfStillMoving) {
    movingFrames = 10;
    frames->wake();
    // Hiding while still moving deactivates at once; with movingFrames still 10, showing again
    // resumes.
    surface->hide();
    EXPECT_FALSE(frames->isActive());

    surface->show();
    EXPECT_TRUE(frames->isActive());

    surface->hide();
    // This time the surface stopped moving while hidden, so the show must not resume frames.
    movingFrames = 0;
    surface->show();
    EXPECT_FALSE(frames->isActive());
}

TEST_F(SettlingFramesTest, AWakeWhileHiddenWaitsForTheShow) {
    movingFrames = 10;
    surface->hide();
    // A wake arriving while the surface is hidden neither activates nor starts the window's
    // ticker; the show alone starts frames.
    frames->wake();
    EXPECT_FALSE(frames->isActive());
    EXPECT_FALSE(FrameTicker::of(&window).isTicking());
    surface->show();
    EXPECT_TRUE(frames->isActive());
}

/// Counts its repaints.
struct PaintCounter : QWidget {
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Counts repaints around each step: only a wake or a changed look value should repaint, while
// frames that return the same look repaint nothing.
TEST(SettlingFramesLookTest, RepaintsOnlyTheFramesThatChangeWhatTheSurfaceShows) {
    QWidget window;
    auto* surface = new PaintCounter(&window);
    surface->resize(100, 100);
    bool moving = false;
    std::size_t look = 0;
    auto* frames = new SettlingFrames(
        surface, [&] { return moving; }, [&] { return look; });
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Frames tick on their own meanwhile, a dozen in each wait.
    const auto paintsAfter = [&](auto step) {
        // The first wait lets repaints from the previous step land before the count is cleared, so
        // only repaints caused by this step are counted.
        QTest::qWait(200);
        surface->paints = 0;
        step();
        QTest::qWait(200);
        return surface->paints;
    };

    EXPECT_EQ(paintsAfter([&] {
                  moving = true;
                  frames->wake();
              }),
              1);
    EXPECT_TRUE(frames->isActive());
    EXPECT_EQ(paintsAfter([] {}), 0);
    EXPECT_EQ(paintsAfter([&] { look = 1; }), 1);
    EXPECT_EQ(paintsAfter([&] { moving = false; }), 0);
    EXPECT_FALSE(frames->isActive());
}

} // namespace
} // namespace vocalyte
