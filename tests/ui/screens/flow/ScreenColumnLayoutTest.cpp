/*
 * Tests ScreenColumnLayout, which stacks widgets in a vertical column with a spacing of 40. The
 * fixture makes three Blocks with fixed size hints, all children of one screen widget, and layOut
 * places the column at the origin with a chosen size. The tests check the cases in turn: centring
 * when there are no flexible gaps, gaps that share the leftover height, hidden widgets, spacing
 * that shrinks on short screens, and the bleed, maxWidth and sidePadding options.
 */
#include "ui/screens/parts/ScreenColumnLayout.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

/// A widget of a fixed preferred size.
class Block : public QWidget {
public:
    // The block reports the given hint as its preferred size, so the expected geometry can be
    // worked out by hand.
    Block(QSize hint, QWidget* parent)
        : QWidget(parent)
        , m_hint(hint) {}
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

struct ColumnOfThree : ::testing::Test {
    QWidget screen;
    // The layout and the blocks are children of the screen, which owns them and deletes them with
    // itself.
    ScreenColumnLayout* column = new ScreenColumnLayout(40, &screen);
    Block* top = new Block(QSize(200, 100), &screen);
    Block* middle = new Block(QSize(300, 50), &screen);
    Block* bottom = new Block(QSize(100, 60), &screen);

    void layOut(QSize size) { column->setGeometry(QRect(QPoint(0, 0), size)); }
};

TEST_F(ColumnOfThree, WithoutFlexibleGapsTheColumnIsCentred) {
    column->addWidget(top, {});
    column->addWidget(middle, {});
    column->addWidget(bottom, {});
    layOut(QSize(1000, 500));
    // 100 + 40 + 50 + 40 + 60 = 290 high, 105 left above and below.
    EXPECT_EQ(top->geometry(), QRect(400, 105, 200, 100));
    // The middle block starts at (1000 − 300) / 2 = 350 across and 105 + 100 + 40 = 245 down.
    EXPECT_EQ(middle->geometry(), QRect(350, 245, 300, 50));
    EXPECT_EQ(bottom->geometry(), QRect(450, 335, 100, 60));
}

TEST_F(ColumnOfThree, FlexibleGapsShareTheRestAndKeepTheirSpacing) {
    column->addWidget(top, {.paddingTop = 10});
    column->addFlexibleGap();
    column->addWidget(middle, {});
    column->addFlexibleGap();
    column->addWidget(bottom, {.paddingBottom = 20});
    layOut(QSize(1000, 600));
    // Fixed: 110 + 50 + 80, four spacings of 40: 400; the two gaps share 200.
    EXPECT_EQ(top->geometry().top(), 10);
    // 600 − 400 leaves 200, so each gap takes 100: the middle block is at 110 + 40 + 100 + 40 =
    // 290.
    EXPECT_EQ(middle->geometry().top(), 110 + 40 + 100 + 40);
    // QRect's bottom() is inclusive, so a bottom padding of 20 ends the block at 579.
    EXPECT_EQ(bottom->geometry().bottom(), 600 - 20 - 1);
}

TEST_F(ColumnOfThree, HiddenWidgetsTakeNeitherRoomNorSpacing) {
    column->addWidget(top, {});
    column->addWidget(middle, {});
    column->addWidget(bottom, {});
    middle->hide();
    layOut(QSize(1000, 400));
    // A hidden middle block leaves exactly one spacing of 40 between the top and bottom blocks.
    EXPECT_EQ(bottom->geometry().top() - top->geometry().bottom() - 1, 40);
}

TEST_F(ColumnOfThree, TooShortAScreenShrinksTheSpacingButNoFurtherThanAQuarter) {
    column->addWidget(top, {});
    column->addWidget(middle, {});
    column->addWidget(bottom, {});
    // At 250 high the blocks take 210, leaving 40 for two spacings, so each is 20. At 100 even
    // zero would not fit, so the spacing stops at a quarter of 40, which is 10.
    layOut(QSize(1000, 250));
    EXPECT_DOUBLE_EQ(column->effectiveSpacing(), 20.0);
    EXPECT_EQ(top->geometry().top(), 0);
    EXPECT_EQ(bottom->geometry().bottom(), 249);
    layOut(QSize(1000, 100));
    EXPECT_DOUBLE_EQ(column->effectiveSpacing(), 10.0);
}

TEST_F(ColumnOfThree, BleedWidensTheWidgetAroundItsBoxAndMaxWidthSpansTheColumn) {
    column->addWidget(top, {.bleed = 10});
    column->addWidget(middle, {.maxWidth = 580, .sidePadding = 40});
    layOut(QSize(600, 400));
    // The box of `top` is 180 × 80; the widget reaches 10 beyond it.
    EXPECT_EQ(top->geometry().size(), QSize(200, 100));
    // The 580 limit does not apply; 600 minus 40 padding on each side gives 520.
    EXPECT_EQ(middle->geometry().width(), 520);
    // The top block's box ends 10 above its widget, and the spacing is measured from that box.
    EXPECT_EQ(middle->geometry().top() - (top->geometry().bottom() + 1 - 10), 40);
}

} // namespace
} // namespace vocalyte
