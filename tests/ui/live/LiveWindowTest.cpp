#include "ScreenStage.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/FrameTicker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

constexpr double frameSeconds = 1.0 / 60.0;
constexpr int animatedFrames = 360;
// Resampling may round a level or two differently in a strip than in the whole; a shape drawn at
// another moment differs by far more.
constexpr int tolerance = 6;

/// Where the two pictures differ by more than `tolerance` in some channel.
struct Difference {
    int pixels = 0;
    QRect bounds;
};

Difference differenceOf(const QImage& a, const QImage& b) {
    Difference difference;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = rowA[x];
            const QRgb q = rowB[x];
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))}) > tolerance) {
                ++difference.pixels;
                difference.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return difference;
}

/// Runs the event loop for `milliseconds` of wall time with the animation clock standing still.
void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QTest::qSleep(5);
    }
}

class LiveWindowTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != u"xcb") {
            GTEST_SKIP() << "no test display (scripts/test.sh starts one)";
        }
        fonts::load();
    }
};

// A screen animated in a real window, then stopped: what the X server holds for the window must be what
// painting the whole window at once draws. A piece that drew a newer moment into a tile repainted for
// another piece, and not everywhere it shows, leaves a torn picture that only the server holds.
TEST_P(LiveWindowTest, TheServerHoldsWhatAWholeRepaintDraws) {
    const QString name = QString::fromLatin1(GetParam());
    ManualAnimationClock clock(100.0);
    RenderCache cache;
    std::unique_ptr<stages::ScreenStage> stage = stages::ScreenStage::make(name, clock, cache);
    ASSERT_NE(stage, nullptr);
    QWidget& window = stage->window();
    window.resize(1280, 800);
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QElapsedTimer ready;
    ready.start();
    while (!stage->isReady() && ready.elapsed() < 60000) {
        stage->play(frameSeconds);
        QCoreApplication::processEvents();
        QTest::qSleep(2);
    }
    ASSERT_TRUE(stage->isReady());

    FrameTicker& ticker = FrameTicker::of(&window);
    for (int frame = 0; frame < animatedFrames; ++frame) {
        clock.advance(frameSeconds);
        stage->play(frameSeconds);
        ticker.tick();
        QCoreApplication::processEvents();
    }
    settle(300);

    const QImage onServer =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onServer.size(), whole.size());
    const Difference difference = differenceOf(onServer, whole);
    if (difference.pixels > 0) {
        const QDir folder(QStringLiteral(VOCALYTE_LIVE_ARTEFACTS_DIR));
        folder.mkpath(QStringLiteral("."));
        onServer.save(folder.filePath(name + QStringLiteral("-server.png")));
        whole.save(folder.filePath(name + QStringLiteral("-whole.png")));
    }
    const QRect& at = difference.bounds;
    EXPECT_EQ(difference.pixels, 0) << "within " << at.x() << "," << at.y() << " " << at.width() << "×"
                                    << at.height() << "; pictures in " << VOCALYTE_LIVE_ARTEFACTS_DIR;
}

INSTANTIATE_TEST_SUITE_P(Screens, LiveWindowTest,
                         ::testing::Values("home", "setup", "avatars", "intro", "order-spin", "lobby",
                                           "result", "winners", "songpick", "singing"),
                         [](const auto& screen) {
                             std::string name = screen.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
