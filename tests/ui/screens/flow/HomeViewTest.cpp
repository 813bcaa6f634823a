#include "ui/screens/home/HomeView.h"

#include "FlowScreenTesting.h"
#include "ui/kit/KeyGrace.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/home/PulsingLogo.h"

#include <QKeyEvent>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

namespace vocalyte {
namespace {

using Screen = BattleController::Screen;

struct HomeViewTest : testing::FlowScreenTest {
    HomeView view{battle, cue, clock, cache};
};

TEST_F(HomeViewTest, PlayPlaysTheCueThenOpensTheSetup) {
    showScreen(view);
    VocalytePrimaryButton& play = view.playButton();
    EXPECT_EQ(play.title(), QStringLiteral("PLAY"));
    clickAt(play, play.buttonRect());
    EXPECT_EQ(journal, (QStringList{"cue", "setup"}));
    EXPECT_EQ(battle.screen(), Screen::setup);
}

TEST_F(HomeViewTest, PlayHasTheKeyboardFocusSoReturnStartsTheGame) {
    showScreen(view);
    ASSERT_TRUE(view.playButton().hasFocus());
    clock.advance(KeyGrace::seconds);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(journal, (QStringList{"cue", "setup"}));
}

TEST_F(HomeViewTest, AHeldReturnKeyPressesPlayOnlyOnce) {
    showScreen(view);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, &view.playButton());
    clock.advance(KeyGrace::seconds);
    for (const bool repeat : {false, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(focused, &press);
    }
    EXPECT_EQ(journal, (QStringList{"cue", "setup"}));
}

TEST_F(HomeViewTest, TheLogoBreathesBetween97And103PercentThreeSecondsEachWay) {
    EXPECT_FALSE(view.logo().isPulsing());
    EXPECT_DOUBLE_EQ(view.logo().logoScale(), 0.97);
    clock.set(10.0);
    showScreen(view);
    ASSERT_TRUE(view.logo().isPulsing());
    const struct {
        double after;
        double scale;
    } moments[] = {{0.0, 0.97}, {1.5, 1.0}, {3.0, 1.03}, {4.5, 1.0}, {6.0, 0.97}, {9.0, 1.03}};
    for (const auto& moment : moments) {
        clock.set(10.0 + moment.after);
        EXPECT_NEAR(view.logo().logoScale(), moment.scale, 1e-9) << moment.after;
    }
}

TEST_F(HomeViewTest, LogoStandsAboveThePlayButtonInsideTheWindowAtEverySize) {
    for (QSize size : {QSize(1152, 690), QSize(1280, 800), QSize(2560, 1600)}) {
        SCOPED_TRACE(size.width());
        showScreen(view, size);
        const QRectF logo = mapped(view.logo(), view.logo().logoFrame(), view);
        const QRectF play = mapped(view.playButton(), view.playButton().buttonRect(), view);
        EXPECT_TRUE(QRectF(view.rect()).contains(logo));
        EXPECT_TRUE(QRectF(view.rect()).contains(play));
        EXPECT_NEAR(logo.center().x(), size.width() / 2.0, 1.0);
        EXPECT_NEAR(play.center().x(), size.width() / 2.0, 1.0);
        // The logo's frame, the stack's spacing twice around the fixed gap of 10, then the button.
        EXPECT_NEAR(play.top() - logo.bottom(), 40 + 10 + 40, 1.0);
        EXPECT_LE(play.bottom(), size.height() - 120.0);
    }
}

TEST_F(HomeViewTest, TheLogoGlowsInTheAccentBlue) {
    showScreen(view);
    const QImage image = rendered(view.logo(), 1.0, Qt::black);
    // The first bright pixel from the top is the logo's own face; a few points above it only the glow
    // reaches: a blue light on black.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).lightness() > 200) {
                const QColor glow = image.pixelColor(x, y - 6);
                EXPECT_GT(glow.blue(), 20);
                EXPECT_GT(glow.blue(), 2 * glow.red());
                return;
            }
        }
    }
    FAIL() << "no logo drawn";
}

// Whether a tube's bright core lights the pixel; the tubes' coloured glass and glow stay below this.
bool litAt(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).lightness() > 200;
}

struct Span {
    int first = -1;
    int last = -1;
};

// The logo's letters, left to right, each as its columns and its lit rows, found in the first band of
// lit rows from the top (the word; the soundwave lies below it).
std::vector<std::pair<Span, Span>> letters(const QImage& image) {
    Span word;
    for (int y = 0; y < image.height(); ++y) {
        bool lit = false;
        for (int x = 0; x < image.width() && !lit; ++x) {
            lit = litAt(image, x, y);
        }
        if (lit && word.first < 0) {
            word.first = y;
        }
        if (!lit && word.first >= 0) {
            word.last = y - 1;
            break;
        }
    }
    std::vector<std::pair<Span, Span>> found;
    for (int x = 0; x < image.width(); ++x) {
        Span rows;
        for (int y = word.first; y <= word.last; ++y) {
            if (litAt(image, x, y)) {
                rows.first = rows.first < 0 ? y : rows.first;
                rows.last = y;
            }
        }
        if (rows.first < 0) {
            continue;
        }
        if (found.empty() || found.back().first.last != x - 1) {
            found.push_back({{x, x}, rows});
        }
        auto& [columns, letterRows] = found.back();
        columns.last = x;
        letterRows.first = std::min(letterRows.first, rows.first);
        letterRows.last = std::max(letterRows.last, rows.last);
    }
    return found;
}

TEST_F(HomeViewTest, TheLogosLettersShareOneBaselineAndCapHeight) {
    showScreen(view);
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const auto found = letters(rendered(view.logo(), ratio, Qt::black));
        // The V, then the other letters (two may touch where their open sides meet).
        ASSERT_GE(found.size(), 6u);
        const Span v = found.front().second;
        for (size_t i = 1; i < found.size(); ++i) {
            const Span other = found[i].second;
            EXPECT_NEAR(other.last, v.last, ratio) << "letter band " << i << " bottom";
            EXPECT_NEAR(other.first, v.first, ratio) << "letter band " << i << " top";
        }
    }
}

} // namespace
} // namespace vocalyte
