/*
 * Checks keyboard focus on every test screen. Each control that Tab reaches must wear a thin ring
 * in the accent colour, and the first focus must be the screen's main action, which Return then
 * does. Closing the exit question, the lobby, the volume panel or the playback warning must hand
 * the focus to a set control. ShownScreen builds a screen through FocusScreen::make, shows and
 * activates its window, calls arrive, waits for isReady and steps a manual clock so transitions
 * end. RingPixels compares a picture taken with the focus against one taken without it.
 */
#include "FocusScreens.h"
#include "support/EventLoopWaits.h"
#include "ui/kit/Palette.h"
#include "ui/screens/lobby/BattleLobbyControl.h"
#include "ui/screens/performance/ControlBar.h"
#include "ui/screens/performance/PerformanceStage.h"
#include "ui/screens/performance/PerformanceView.h"
#include "ui/screens/performance/PerformanceViewState.h"
#include "ui/screens/performance/PlaybackWarningBanner.h"
#include "ui/screens/performance/SymbolButton.h"
#include "ui/screens/performance/VolumePanel.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vocalyte::focus_testing {
namespace {

/// The class of `widget`, without its namespace.
QString classOf(const QWidget& widget) {
    const QString name = QString::fromLatin1(widget.metaObject()->className());
    // For "vocalyte::HomeView" the last ':' is the second colon, so this keeps "HomeView"; a name
    // with no colon gives lastIndexOf -1, and +1 keeps the whole name.
    return name.mid(name.lastIndexOf(u':') + 1);
}

/// Whether `widget` is the control named `name` below: by its accessible name, or by its class.
bool isNamed(const QWidget* widget, const char* name) {
    const QString wanted = QString::fromLatin1(name);
    // A null widget never matches, so tests fail cleanly when nothing has focus; matching by class
    // lets table entries such as "SongListView" name controls that have no accessible name.
    return widget != nullptr && (widget->accessibleName() == wanted || classOf(*widget) == wanted);
}

QString describe(const QWidget* widget) {
    // Text for failure messages; "nothing" stands for no focus widget.
    return widget == nullptr ? QStringLiteral("nothing") : classOf(*widget) + u' ' + widget->accessibleName();
}

/// One screen on show in its own active window, driven by a manual clock.
class ShownScreen {
public:
    // The window must be exposed and active before arrive, so keyboard focus can land in it;
    // settle then runs out any animation the arrival started.
    explicit ShownScreen(const QString& name)
        : m_screen(FocusScreen::make(name, m_clock, m_cache)) {
        QWidget& window = m_screen->window();
        window.resize(1280, 800);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        m_screen->arrive();
        EXPECT_TRUE(test::runEventLoopUntil([this] { return m_screen->isReady(); }));
        settle();
    }

    FocusScreen& screen() { return *m_screen; }
    QWidget& window() { return m_screen->window(); }

    /// Lets every transition and the keys' grace after a screen shows run to their ends.
    void settle() {
        // Eight steps of 0.5 move the clock 4.0 in all, and each short wait lets the event loop
        // handle the timers and repaints that the clock's change causes.
        for (int step = 0; step < 8; ++step) {
            m_clock.advance(0.5);
            QTest::qWait(5);
        }
    }

    /// Presses `key` on whatever has the keyboard focus, then lets the screen settle.
    void press(Qt::Key key) {
        // Keys go to the current focus widget, as a user's keys would, not to the window.
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
    }

private:
    // Declared before m_screen so both the clock and the cache exist when make receives references
    // to them.
    ManualAnimationClock m_clock{100.0};
    RenderCache m_cache;
    std::unique_ptr<FocusScreen> m_screen;
};

// Each channel may differ from the accent by up to 47 either way, so shaded edges of the ring
// still count.
bool isRingColour(QRgb pixel) {
    const QColor ring = Color::accentBlue();
    return std::abs(qRed(pixel) - ring.red()) < 48 && std::abs(qGreen(pixel) - ring.green()) < 48 &&
           std::abs(qBlue(pixel) - ring.blue()) < 48;
}

/// What the focus adds to a picture: the pixels of the ring's colour in `focused` that `unfocused`
/// shows otherwise.
struct RingPixels {
    // Both pictures come from the same window through pictureOf, so they share a size and the
    // RGB32 layout that lets scanlines be read as QRgb; the Mono image holds one bit per ring
    // pixel.
    RingPixels(const QImage& focused, const QImage& unfocused)
        : image(focused.size(), QImage::Format_Mono) {
        image.fill(0);
        for (int y = 0; y < focused.height(); ++y) {
            const auto* with = reinterpret_cast<const QRgb*>(focused.constScanLine(y));
            const auto* without = reinterpret_cast<const QRgb*>(unfocused.constScanLine(y));
            for (int x = 0; x < focused.width(); ++x) {
                // A pixel counts only if focusing changed it and it is now ring-coloured, so
                // accent content already on screen and focus changes in other colours are both
                // ignored.
                if (with[x] != without[x] && isRingColour(with[x])) {
                    image.setPixel(x, y, 1);
                    // Bounds grow as the union of every counted pixel, giving the smallest
                    // rectangle round the ring.
                    bounds |= QRect(x, y, 1, 1);
                    ++count;
                }
            }
        }
    }

    // Points outside the image read as not ring, so the walks in linesSide stop at the picture's
    // edge.
    bool at(QPoint point) const { return image.rect().contains(point) && image.pixelIndex(point) == 1; }

    /// Whether going in from the middle of one side of the ring's bounds by `step` crosses a thin line
    /// first, within a few pixels of the side (the line's faint edge may lie outside the ring's colour): a
    /// ring's edge, not a patch.
    bool linesSide(QPoint from, QPoint step) const {
        QPoint point = from;
        // Skips at most maximumLine gap pixels, allowing the ring to sit up to five pixels inside
        // its bounds at that side.
        for (int skipped = 0; !at(point) && skipped < maximumLine; ++skipped) {
            point += step;
        }
        int run = 0;
        // The run stops one past maximumLine, so anything thicker than five pixels reads as six
        // and is rejected.
        for (; at(point) && run <= maximumLine; point += step) {
            ++run;
        }
        // For example, two gap pixels then three ring pixels pass, while a filled patch twelve
        // pixels deep stops at a run of 6 and fails.
        return run > 0 && run <= maximumLine;
    }

    /// A ring: a thin line of the ring's colour all the way round something.
    bool surrounds() const {
        const QPoint centre = bounds.center();
        // At least 40 pixels rules out small specks, and a thin line at all four sides rules out a
        // filled block, whose run inward is too long.
        return count >= 40 && linesSide({bounds.left(), centre.y()}, {1, 0}) &&
               linesSide({bounds.right(), centre.y()}, {-1, 0}) &&
               linesSide({centre.x(), bounds.top()}, {0, 1}) &&
               linesSide({centre.x(), bounds.bottom()}, {0, -1});
    }

    // Serves both as the most gap pixels skipped before a line and as the thickest line accepted.
    static constexpr int maximumLine = 5;
    QImage image;
    QRect bounds;
    int count = 0;
};

/// Tabs on from the focus until the control named `name` has it; false when Tab goes round without it.
bool tabTo(const char* name) {
    // Returns true at once if the focus already matches; after 40 presses without a match it gives
    // up.
    for (int step = 0; step < 40; ++step) {
        if (isNamed(QApplication::focusWidget(), name)) {
            return true;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return false;
}

QImage pictureOf(QWidget& window) {
    // Converted to RGB32 so RingPixels can read every pixel as a QRgb.
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// One row of the Tab test; screen is a name that FocusScreen::make accepts.
struct FocusCase {
    const char* screen;
    /// Where the focus lands first, and what Return then does; null where the case is not a screen's
    /// arrival but a pane or panel within one.
    const char* firstFocus;
    /// Controls that Tab must reach, among others.
    std::vector<const char*> reaches;
};

// Names in reaches and firstFocus are matched by isNamed, so each one is either an accessible name
// or a class name.
const FocusCase focusCases[] = {
    {"home", "PLAY", {"PLAY"}},
    {"setup", "NEXT", {"Back", "Increase Number of Singers", "Increase How many rounds", "NEXT"}},
    {"avatars", "AvatarPickView", {"Player 1", "Player 1 name", "Alien", "BACK", "START THE BATTLE"}},
    {"intro", "Pick a Song", {"Pick a Song", "LOBBY"}},
    {"order", "SPIN", {"Back", "SPIN"}},
    {"lobby", "Resume", {"Exit to Home", "Resume"}},
    {"exit", "Keep Playing", {"Keep Playing", "Exit to Home"}},
    {"result", "Turn result", {"Turn result", "LOBBY"}},
    {"winners", "START NEW ROUND", {"BACK TO HOME", "START NEW ROUND"}},
    {"songpick",
     "TopSongTile",
     {"TopSongTile", "SongListView", "LOBBY", "DISCOVER", "SEARCH", "GENRE", "FAVORITES", "YOUR SONGS",
      "ADD SONG"}},
    {"search",
     nullptr,
     {"Search", "Clear search", "SongListView", "neon One, Stand-in", "neon Two, Stand-in"}},
    {"genres", nullptr, {"Pop", "Other"}},
    {"favorites", "SongListView", {"SongListView", "ADD SONG"}},
    {"singing", "Pause", {"CHANGE SONG", "Pause", "ScrubBar", "SymbolButton", "END EARLY"}},
    {"volume", "Pause", {"Pause", "SymbolButton", "VolumePanel", "END EARLY"}},
    {"warning", "Pause", {"CHANGE SONG", "PlaybackWarningBanner", "Pause"}},
};

TEST(FocusRings, EveryControlTabReachesWearsTheRingAndTheFirstFocusIsTheMainAction) {
    for (const FocusCase& example : focusCases) {
        SCOPED_TRACE(example.screen);
        ShownScreen shown(QString::fromLatin1(example.screen));
        QWidget& window = shown.window();
        // Arrival has already placed the focus, so this is the screen's first focus.
        QWidget* first = QApplication::focusWidget();
        if (example.firstFocus != nullptr) {
            EXPECT_TRUE(isNamed(first, example.firstFocus)) << describe(first).toStdString();
        }

        // Round the Tab order once, from the first stop back to it: each stop's picture with the focus
        // and without any.
        QTest::keyClick(first, Qt::Key_Tab);
        // Stops are recorded in Tab order, starting from the control after the first focus.
        std::vector<QWidget*> stops;
        // The loop ends when Tab comes back to the first recorded stop, or after 40 stops if it
        // never does.
        while (stops.size() < 40 && (stops.empty() || QApplication::focusWidget() != stops.front())) {
            QWidget* stop = QApplication::focusWidget();
            stops.push_back(stop);
            // The control's rectangle in window coordinates, to compare with the ring's bounds.
            const QRect control(stop->mapTo(&window, QPoint(0, 0)), stop->size());
            const QImage focused = pictureOf(window);
            // Clearing the focus gives the same picture without any ring; the focus is then
            // restored with the Tab reason, and Tab moves on to the next stop.
            stop->clearFocus();
            const QImage unfocused = pictureOf(window);
            stop->setFocus(Qt::TabFocusReason);
            QTest::keyClick(stop, Qt::Key_Tab);

            SCOPED_TRACE(describe(stop).toStdString());
            const RingPixels ring(focused, unfocused);
            EXPECT_TRUE(ring.surrounds())
                << ring.count << " ring pixels in " << ring.bounds.x() << "," << ring.bounds.y() << " "
                << ring.bounds.width() << "x" << ring.bounds.height();
            // A ring drawn somewhere else would pass surrounds, so it must also overlap the
            // focused control.
            EXPECT_TRUE(ring.bounds.intersects(control)) << "the ring is round the focused control";
        }
        // Reaching 40 means the Tab order never came back round, and the reach checks below would
        // then mean little.
        ASSERT_LT(stops.size(), 40U) << "Tab goes round";
        for (const char* control : example.reaches) {
            EXPECT_TRUE(std::any_of(stops.begin(), stops.end(),
                                    [control](const QWidget* stop) { return isNamed(stop, control); }))
                << control << " is not a stop of Tab";
        }
    }
}

// Cases whose firstFocus is null are panes within a screen rather than arrivals, so they have no
// main action to try.
TEST(FocusRings, ReturnOnAScreensFirstFocusDoesItsMainAction) {
    for (const FocusCase& example : focusCases) {
        if (example.firstFocus == nullptr) {
            continue;
        }
        SCOPED_TRACE(example.screen);
        ShownScreen shown(QString::fromLatin1(example.screen));
        shown.press(Qt::Key_Return);
        // The main action may complete after further events, so the check polls the event loop
        // rather than testing once.
        EXPECT_TRUE(test::runEventLoopUntil([&] { return shown.screen().didMainAction(); }));
    }
}

TEST(FocusRings, ClosingTheExitQuestionOrTheLobbyGivesTheFocusToTheMainAction) {
    const struct {
        const char* screen;
        Qt::Key key;
        const char* focus;
    } cases[] = {
        {"exit", Qt::Key_Escape, "Resume"},
        {"exit", Qt::Key_Return, "Resume"},
        {"lobby", Qt::Key_Escape, "Pick a Song"},
        {"lobby", Qt::Key_Return, "Pick a Song"},
    };
    // Escape and Return both close the exit question and the lobby, and in each case the focus
    // must go to the named main action.
    for (const auto& example : cases) {
        SCOPED_TRACE(::testing::Message()
                     << example.screen << ", " << QKeySequence(example.key).toString().toStdString());
        ShownScreen shown(QString::fromLatin1(example.screen));
        shown.press(example.key);
        EXPECT_TRUE(isNamed(QApplication::focusWidget(), example.focus))
            << describe(QApplication::focusWidget()).toStdString();
    }
}

// Each of these screens is shown inside a BattleLobbyControl, which has the LOBBY button that
// opens the lobby.
TEST(FocusRings, TheLobbyOpenedWithTheKeyboardHandsTheFocusBackToTheScreensMainAction) {
    for (const char* screen : {"intro", "result", "songpick", "search", "genres"}) {
        SCOPED_TRACE(screen);
        ShownScreen shown(QString::fromLatin1(screen));
        // The focus just after arrival is the main action that must get the focus back.
        QWidget* mainAction = QApplication::focusWidget();
        // Tab at most 20 times to reach LOBBY; the assert below stops the case if it is never
        // reached.
        for (int step = 0; step < 20 && !isNamed(QApplication::focusWidget(), "LOBBY"); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_TRUE(isNamed(QApplication::focusWidget(), "LOBBY"));
        shown.press(Qt::Key_Return);
        auto* control = qobject_cast<BattleLobbyControl*>(&shown.window());
        // Return on LOBBY must have opened the lobby view, and Escape must then close it again.
        ASSERT_NE(control->lobbyView(), nullptr);
        shown.press(Qt::Key_Escape);
        EXPECT_EQ(control->lobbyView(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), mainAction)
            << describe(QApplication::focusWidget()).toStdString();
    }
}

TEST(FocusRings, TheArrowsAndTheSwitchKeysMoveTheVolumeSliderAndEscapeHandsTheFocusBackToItsButton) {
    ShownScreen shown(QStringLiteral("volume"));
    auto& view = static_cast<PerformanceView&>(shown.window());
    ASSERT_TRUE(tabTo("VolumePanel"));
    const VolumePanel& panel = view.stage().volumePanel();
    // The slider starts at 100.
    ASSERT_EQ(panel.sliderValue(), 100);
    const struct {
        Qt::Key key;
        int value;
    } steps[] = {
        {Qt::Key_Left, 0}, {Qt::Key_Left, 0},  {Qt::Key_Right, 100},  {Qt::Key_Right, 100}, {Qt::Key_Down, 0},
        {Qt::Key_Up, 100}, {Qt::Key_Space, 0}, {Qt::Key_Return, 100}, {Qt::Key_Enter, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        shown.press(step.key);
        EXPECT_EQ(panel.sliderValue(), step.value);
    }
    // didMainAction reports a pause here, and keys pressed on the slider must not pause the song.
    EXPECT_FALSE(shown.screen().didMainAction()) << "Space on the slider does not pause";

    // Escape must hide the panel, both in the view state and on screen, and return focus to the
    // button that opens it.
    shown.press(Qt::Key_Escape);
    EXPECT_FALSE(view.viewState().showVolumePanel());
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &view.stage().controlBar().volumeToggle())
        << describe(QApplication::focusWidget()).toStdString();
}

TEST(FocusRings, ReturnOrSpaceOnTheWarningsDismissButtonClosesItAndHandsTheFocusToPause) {
    // A fresh screen for each key, since the first key dismisses the banner.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ShownScreen shown(QStringLiteral("warning"));
        auto& view = static_cast<PerformanceView&>(shown.window());
        ASSERT_TRUE(tabTo("PlaybackWarningBanner"));
        shown.press(key);
        EXPECT_TRUE(view.viewState().dismissedWarning());
        EXPECT_FALSE(view.stage().warningBanner().isVisible());
        EXPECT_EQ(QApplication::focusWidget(), &view.stage().controlBar().playPauseButton())
            << describe(QApplication::focusWidget()).toStdString();
        // The dismissing key must not also reach Pause once the focus moves there.
        EXPECT_FALSE(shown.screen().didMainAction()) << "the key that dismissed the warning does not pause";
    }
}

} // namespace
} // namespace vocalyte::focus_testing
