/*
 * Tests the kit's buttons with a manual animation clock, so advancing it settles hover springs.
 * The primary-button fixture sends its cue and action callbacks into one list, so a test sees both
 * which ran and in what order. Other tests check that the glass, dark and back buttons each run
 * their action once per click. HoverScale is checked to grow any widget towards its factor and
 * back.
 */
#include "ui/kit/AnimationClock.h"
#include "ui/kit/BackButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/VocalyteDarkButton.h"
#include "ui/kit/VocalyteGlassButton.h"
#include "ui/kit/VocalytePrimaryButton.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vocalyte {
namespace {

struct PrimaryButtonTest : ::testing::Test {
    ManualAnimationClock clock;
    RenderCache cache;
    std::vector<std::string> events;
    // The first callback records the cue and the fifth records the action; sharing one vector lets
    // tests check that the cue comes before the action.
    VocalytePrimaryButton button{[this] { events.push_back("cue"); },
                                 QStringLiteral("PLAY"),
                                 QStringLiteral("play.fill"),
                                 Color::accentBlue(),
                                 [this] { events.push_back("action"); },
                                 clock,
                                 cache};

    // Sized to its hint, so the widget's geometry, and buttonRect within it, is the button's own.
    void SetUp() override { button.resize(button.sizeHint()); }

    // Clicks aim at the centre of the drawn button rectangle, not the widget's; a point like (2,
    // 2) lies outside that rectangle.
    QPoint centre() const { return button.buttonRect().center().toPoint(); }
};

TEST_F(PrimaryButtonTest, ClickPlaysTheCueThenRunsTheAction) {
    QTest::mouseClick(&button, Qt::LeftButton, {}, centre());
    EXPECT_EQ(events, (std::vector<std::string>{"cue", "action"}));
}

TEST_F(PrimaryButtonTest, ClickOutsideTheButtonDoesNothing) {
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(events.empty());
}

TEST_F(PrimaryButtonTest, DisabledButtonIgnoresClicksAndKeys) {
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton, {}, centre());
    // Also pressed directly, so a disabled button must refuse programmatic presses as well as
    // mouse and key input.
    button.performAction();
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_TRUE(events.empty());
}

TEST_F(PrimaryButtonTest, SpaceKeyPressesAnEnabledButton) {
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(events, (std::vector<std::string>{"cue", "action"}));
}

// After 0.1 s the spring has begun to grow. After 3 s more it sits within 1e-4 of 1.06, and
// leaving brings it back to 1.0.
TEST_F(PrimaryButtonTest, HoverGrowsTheButtonOnceTheSpringSettles) {
    EXPECT_EQ(button.currentScale(), 1.0);
    button.setHovered(true);
    clock.advance(0.1);
    EXPECT_GT(button.currentScale(), 1.0);
    clock.advance(3.0);
    EXPECT_NEAR(button.currentScale(), 1.06, 1e-4);
    button.setHovered(false);
    clock.advance(3.0);
    EXPECT_NEAR(button.currentScale(), 1.0, 1e-4);
}

TEST_F(PrimaryButtonTest, PointerMovesSetTheHoverState) {
    auto moveTo = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, button.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // Delivered with sendEvent so the button handles the move at once, without a real pointer.
        QCoreApplication::sendEvent(&button, &move);
    };
    moveTo(centre());
    EXPECT_TRUE(button.isHovered());
    moveTo(QPoint(1, 1));
    EXPECT_FALSE(button.isHovered());
}

TEST_F(PrimaryButtonTest, DisabledButtonKeepsItsSizeWhileHoveredAndShowsDimmed) {
    button.setEnabled(false);
    button.setHovered(true);
    clock.advance(3.0);
    // A disabled button stays at exactly 1.0 even after hovering for 3 s.
    EXPECT_EQ(button.currentScale(), 1.0);

    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        button.drawContents(painter);
    }
    // Left of the label, the face sits at 0.4 opacity over black: 0.4 of the fill colour.
    const QRectF rect = button.buttonRect();
    const QColor face =
        image.pixelColor(QPoint(static_cast<int>(rect.left() + 30), static_cast<int>(rect.center().y())));
    // Over black, a face at 0.4 opacity gives 0.4 times each fill channel; expecting 0.4 in blue
    // takes the fill's blue to be near 1.
    EXPECT_NEAR(face.blueF(), 0.4, 0.03);
    EXPECT_NEAR(face.redF(), 0.4 * Color::buttonFill().redF(), 0.05);
}

TEST_F(PrimaryButtonTest, EnabledFaceIsTheButtonFill) {
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        button.drawContents(painter);
    }
    // Left of the label, clear of the inner edges: the plain face colour.
    const QRectF rect = button.buttonRect();
    const QColor face =
        image.pixelColor(QPoint(static_cast<int>(rect.left() + 30), static_cast<int>(rect.center().y())));
    // The enabled face must match the fill directly, with a wider tolerance in red than in blue.
    EXPECT_NEAR(face.redF(), Color::buttonFill().redF(), 0.08);
    EXPECT_NEAR(face.blueF(), Color::buttonFill().blueF(), 0.03);
}

TEST(SilentButtons, GlassDarkAndBackButtonsRunTheirActionOnClick) {
    int glass = 0;
    int dark = 0;
    int back = 0;
    ManualAnimationClock clock;
    RenderCache cache;
    VocalyteGlassButton glassButton(
        QStringLiteral("Exit to Home"), QStringLiteral("arrow.right.square"), [&] { ++glass; }, cache);
    VocalyteDarkButton darkButton(
        QStringLiteral("BACK TO HOME"), [&] { ++dark; }, clock);
    BackButton backButton([&] { ++back; }, cache);
    // Each button is sized to its hint and clicked once at its centre, so each counter must end at
    // exactly 1.
    for (QWidget* widget : std::initializer_list<QWidget*>{&glassButton, &darkButton, &backButton}) {
        widget->resize(widget->sizeHint());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    EXPECT_EQ(glass, 1);
    EXPECT_EQ(dark, 1);
    EXPECT_EQ(back, 1);
}

TEST(HoverScaleTest, DarkButtonGrowsToItsScaleWhileHoveredAndBack) {
    ManualAnimationClock clock;
    RenderCache cache;
    VocalyteDarkButton button(
        QStringLiteral("BACK TO HOME"), [] {}, clock);
    EXPECT_EQ(button.hoverScale().factor(), 1.0);
    // Enter and Leave events drive the dark button's hover, where the primary button used pointer
    // moves.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.hoverScale().isHovering());
    clock.advance(3.0);
    EXPECT_NEAR(button.hoverScale().factor(), 1.06, 1e-4);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    clock.advance(3.0);
    EXPECT_NEAR(button.hoverScale().factor(), 1.0, 1e-4);
}

TEST(HoverScaleTest, AnyWidgetCanHostTheEffect) {
    ManualAnimationClock clock;
    RenderCache cache;
    QWidget tile;
    // HoverScale attaches to a plain QWidget, here with a target factor of 1.03.
    HoverScale hover(&tile, 1.03, clock);
    hover.setHovering(true);
    clock.advance(0.05);
    // At 0.05 s the factor lies strictly between 1.0 and 1.03, so the growth is animated rather
    // than a jump.
    const double early = hover.factor();
    EXPECT_GT(early, 1.0);
    EXPECT_LT(early, 1.03);
    clock.advance(3.0);
    EXPECT_NEAR(hover.factor(), 1.03, 1e-4);
}

} // namespace
} // namespace vocalyte
