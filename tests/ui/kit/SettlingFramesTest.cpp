#include "ui/kit/SettlingFrames.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

struct SettlingFramesTest : ::testing::Test {
    QWidget window;
    QWidget* surface = new QWidget(&window);
    // At rest when the window first shows.
    int movingFrames = 0;
    int advances = 0;
    SettlingFrames* frames = new SettlingFrames(surface, [this] {
        ++advances;
        return --movingFrames > 0;
    });

    void SetUp() override {
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_FALSE(frames->isActive());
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
    EXPECT_FALSE(frames->isActive());
    EXPECT_EQ(advances, 2);
    EXPECT_FALSE(FrameTicker::of(&window).isTicking());
}

TEST_F(SettlingFramesTest, AHiddenSurfaceTakesNoFramesAndResumesOnlyIfStillMoving) {
    movingFrames = 10;
    frames->wake();
    surface->hide();
    EXPECT_FALSE(frames->isActive());

    surface->show();
    EXPECT_TRUE(frames->isActive());

    surface->hide();
    movingFrames = 0;
    surface->show();
    EXPECT_FALSE(frames->isActive());
}

TEST_F(SettlingFramesTest, AWakeWhileHiddenWaitsForTheShow) {
    movingFrames = 10;
    surface->hide();
    frames->wake();
    EXPECT_FALSE(frames->isActive());
    EXPECT_FALSE(FrameTicker::of(&window).isTicking());
    surface->show();
    EXPECT_TRUE(frames->isActive());
}

} // namespace
} // namespace vocalyte
