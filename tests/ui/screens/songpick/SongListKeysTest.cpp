/*
 * Drives the Discover pane's song list with the keyboard. Arrow, Home, End and page keys move the
 * current row and stop at the ends, and the page scrolls just enough to keep that row in view.
 * Return, Enter and Space pick the song. The focus ring and the list's kept row pictures follow
 * the current row. The menu keys open the current row's context menu, and accessibility reports
 * that row as the focused element. Each case builds its own FocusedList, so it starts at row 0
 * with the ring showing and the focus in the list.
 */
#include "RowPictures.h"
#include "SongPickRig.h"
#include "ui/screens/songpick/DiscoverPane.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickContent.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

using namespace vocalyte;
using namespace vocalyte::songpick_fixtures;
using Screen = BattleController::Screen;

namespace {

/// The song picker in an active window over `songCount` songs, with the keyboard focus tabbed into the
/// Discover pane's list, whose rows reach far below the window.
class FocusedList {
public:
    // The default of 40 songs makes 39 the last index the key cases expect.
    explicit FocusedList(int songCount = 40) {
        fillLibrary(rig.store, songCount);
        rig.startBattle();
        SongPickView& view = rig.open();
        QApplication::setActiveWindow(&view);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
        // Tabbed into, not only given the focus: the window shows the focus ring from then on.
        list().setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&list(), Qt::Key_Backtab);
        // Tab goes to whichever widget took the focus on Backtab, so the focus comes back to the
        // list by tabbing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(list().hasFocus());
    }

    // Looked up through the view on every call, so it always names the Discover pane's current
    // list.
    SongListView& list() { return rig.view().content().paneAs<DiscoverPane>()->songList(); }

    void press(std::initializer_list<Qt::Key> keys) {
        for (const Qt::Key key : keys) {
            QTest::keyClick(&list(), key);
        }
    }

    /// Where the current row lies in the page's visible part, in the scroll area's viewport.
    QRect currentRowInViewport() {
        QScrollArea& area = rig.view().scrollArea();
        const QRect row = list().rowRect(list().currentIndex());
        // Only the top-left corner is mapped from list to viewport coordinates; the size stays the
        // row's own.
        return {list().mapTo(area.viewport(), row.topLeft()), row.size()};
    }

    bool showsCurrentRow() {
        // QRect::contains with a rectangle needs all of it inside, so a row partly cut off counts
        // as not shown.
        return rig.view().scrollArea().viewport()->rect().contains(currentRowInViewport());
    }

    PickerRig rig;
};

// Builds a trace label from the key names, e.g. {Down, Down} gives "Down Down"; no keys give an
// empty label.
std::string keysText(std::initializer_list<Qt::Key> keys) {
    QStringList names;
    for (const Qt::Key key : keys) {
        names.append(QKeySequence(key).toString());
    }
    return names.join(u' ').toStdString();
}

} // namespace

TEST(SongListKeysTest, TheKeysMoveTheCurrentRowAndStopAtTheEnds) {
    // With 40 rows, moves past either end clamp: Up at row 0 stays at 0, and Down or PageDown at
    // row 39 stays at 39.
    const struct {
        std::initializer_list<Qt::Key> keys;
        int current;
    } cases[] = {
        {{}, 0},
        {{Qt::Key_Up}, 0},
        {{Qt::Key_Down, Qt::Key_Down}, 2},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 1},
        {{Qt::Key_End}, 39},
        {{Qt::Key_End, Qt::Key_Down}, 39},
        {{Qt::Key_End, Qt::Key_Up}, 38},
        {{Qt::Key_End, Qt::Key_Home}, 0},
        {{Qt::Key_End, Qt::Key_PageDown}, 39},
        {{Qt::Key_PageUp}, 0},
        {{Qt::Key_PageDown, Qt::Key_PageUp}, 0},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(keysText(example.keys));
        // A fresh list for each case, so earlier keys never carry over.
        FocusedList shown;
        shown.press(example.keys);
        EXPECT_EQ(shown.list().currentIndex(), example.current);
        EXPECT_TRUE(shown.list().hasFocus()) << "the keys stay with the list at its ends";
    }
}

TEST(SongListKeysTest, APageKeyMovesByTheRowsOnShow) {
    FocusedList shown;
    // The whole rows that fit in the viewport. For example, a 500-pixel viewport with 50-pixel
    // rows gives 10.
    const int onShow = shown.rig.view().scrollArea().viewport()->height() / SongRow::height;
    shown.press({Qt::Key_PageDown});
    const int page = shown.list().currentIndex();
    EXPECT_GT(page, 1);
    EXPECT_LE(page, onShow);
    shown.press({Qt::Key_PageDown});
    // A second PageDown moves by the same count, so it lands on twice the first page. Forty rows
    // leave room for that.
    EXPECT_EQ(shown.list().currentIndex(), 2 * page);
}

TEST(SongListKeysTest, TheCurrentRowScrollsIntoView) {
    FocusedList shown;
    QScrollBar& scroll = *shown.rig.view().scrollArea().verticalScrollBar();
    ASSERT_EQ(scroll.value(), 0);
    ASSERT_TRUE(shown.showsCurrentRow());
    // Long jumps and single steps in both directions must each leave the whole current row
    // visible.
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_PageUp, Qt::Key_Up, Qt::Key_Home}) {
        SCOPED_TRACE(keysText({key}));
        shown.press({key});
        EXPECT_TRUE(shown.showsCurrentRow())
            << "row " << shown.list().currentIndex() << " at " << shown.currentRowInViewport().y();
    }
    // Row by row down from the top, the page moves only once the next row would leave it, and then by no
    // more than a row.
    shown.press({Qt::Key_Home});
    int scrolled = scroll.value();
    for (int step = 0; step < 15; ++step) {
        shown.press({Qt::Key_Down});
        EXPECT_TRUE(shown.showsCurrentRow()) << "row " << shown.list().currentIndex();
        // Each step down may scroll by at most one row and its spacing.
        EXPECT_LE(scroll.value() - scrolled, SongRow::height + SongListView::rowSpacing);
        scrolled = scroll.value();
    }
}

TEST(SongListKeysTest, TabbingIntoTheListRevealsItsCurrentRow) {
    FocusedList shown;
    shown.press({Qt::Key_End});
    // Scrolling to the top puts row 39 out of view, so the test can only pass if tabbing back in
    // scrolls to it.
    shown.rig.view().scrollArea().verticalScrollBar()->setValue(0);
    QTest::keyClick(&shown.list(), Qt::Key_Backtab);
    ASSERT_FALSE(shown.list().hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(shown.list().hasFocus());
    EXPECT_EQ(shown.list().currentIndex(), 39);
    EXPECT_TRUE(shown.showsCurrentRow());
}

TEST(SongListKeysTest, ReturnEnterAndSpacePickTheCurrentSongOnce) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(keysText({key}));
        FocusedList shown;
        shown.press({Qt::Key_Down, Qt::Key_Down});
        Song* third = shown.list().songs()[2];
        // The last argument marks the press as an autorepeat.
        QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&shown.list(), &held);
        EXPECT_EQ(shown.rig.battle.selectedSong(), nullptr) << "a held key's repeat picks nothing";
        shown.press({key});
        // Two Downs made row 2 current, so the third song is the one picked.
        EXPECT_EQ(shown.rig.battle.selectedSong(), third);
        EXPECT_EQ(shown.rig.battle.screen(), Screen::performing);
    }
}

TEST(SongListKeysTest, TheRingFollowsTheCurrentRowAndTheRowPicturesWithIt) {
    FocusedList shown;
    SongListView& list = shown.list();
    SongPickView& view = shown.rig.view();
    const auto withRing = [&](int index) { return list.row(index).showsFocusRing; };
    // Pictures taken before the move, kept to show below that the pictures change when the ring
    // moves.
    const QImage firstWithRing = keptAndFresh(view, list, 0).first;
    const QImage secondWithout = keptAndFresh(view, list, 1).first;
    EXPECT_TRUE(withRing(0));
    EXPECT_FALSE(withRing(1));

    shown.press({Qt::Key_Down});
    EXPECT_FALSE(withRing(0));
    EXPECT_TRUE(withRing(1));
    for (const int index : {0, 1}) {
        SCOPED_TRACE(index);
        const auto [kept, fresh] = keptAndFresh(view, list, index);
        // A difference of at most 1 per channel allows for rounding between the two ways of
        // drawing.
        EXPECT_LE(largestChannelDifference(kept, fresh), 1) << "the kept picture is the row as it is now";
    }
    EXPECT_NE(keptAndFresh(view, list, 0).first, firstWithRing);
    EXPECT_NE(keptAndFresh(view, list, 1).first, secondWithout);

    // Without the focus, no row wears the ring; back with it, the current row does again.
    list.clearFocus();
    EXPECT_FALSE(withRing(1));
    // Without the focus, row 1 looks exactly as it did before it ever wore the ring.
    EXPECT_EQ(keptAndFresh(view, list, 1).first, secondWithout);
    list.setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(withRing(1));
    const auto [kept, fresh] = keptAndFresh(view, list, 1);
    EXPECT_LE(largestChannelDifference(kept, fresh), 1);
}

TEST(SongListKeysTest, TheMenuKeyOpensTheCurrentRowsContextMenu) {
    FocusedList shown;
    SongListView& list = shown.list();
    // The first imported song; the songs before it offer no menu.
    int imported = 0;
    // Moves forward to the first row whose context menu has items. The assert below requires that
    // row to be after row 0.
    while (list.row(imported).contextMenu().empty()) {
        ++imported;
    }
    ASSERT_GT(imported, 0);
    // Three keyboard ways to ask for a menu: the Menu key, Shift+F10, and a keyboard-reason
    // context-menu event placed at the list's origin.
    const auto menuKeys = [&list] {
        return std::vector<std::function<void()>>{
            [&list] { QTest::keyClick(&list, Qt::Key_Menu); },
            [&list] { QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier); },
            [&list] {
                // The event's position is the list's corner, yet the test below expects the menu
                // on the current row.
                QContextMenuEvent asked(QContextMenuEvent::Keyboard, QPoint(), list.mapToGlobal(QPoint()));
                QApplication::sendEvent(&list, &asked);
            },
        };
    };
    for (const auto& openMenu : menuKeys()) {
        openMenu();
        // Row 0 is still current and has no menu items, so none of the three ways opens a menu.
        EXPECT_EQ(list.openMenu(), nullptr) << "the first row offers no menu";
    }
    // One Down per row moves the current row onto the first imported song.
    for (int step = 0; step < imported; ++step) {
        shown.press({Qt::Key_Down});
    }
    const QString firstItem = list.row(imported).contextMenu().front().title;
    int way = 0;
    for (const auto& openMenu : menuKeys()) {
        SCOPED_TRACE(way++);
        openMenu();
        ASSERT_NE(list.openMenu(), nullptr);
        EXPECT_EQ(list.openMenu()->actions().at(0)->text(), firstItem);
        // The menu's position is mapped back into list coordinates and must fall inside the
        // current row's rectangle.
        EXPECT_TRUE(list.rowRect(imported).contains(list.mapFromGlobal(list.openMenu()->pos())))
            << "the menu opens on the current row";
        list.openMenu()->close();
        // Lets pending events run so the closed menu is gone before the next way opens one.
        QTest::qWait(0);
    }
}

TEST(SongListKeysTest, TheCurrentRowIsTheFocusedElement) {
    FocusedList shown;
    SongListView& list = shown.list();
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(element, nullptr);
    // The accessible children line up with rows by index, and the focus child is the current row.
    EXPECT_EQ(element->focusChild(), element->child(0));
    EXPECT_TRUE(element->child(0)->state().focused);
    shown.press({Qt::Key_Down, Qt::Key_Down});
    EXPECT_EQ(element->focusChild(), element->child(2));
    EXPECT_TRUE(element->child(2)->state().focused);
    EXPECT_FALSE(element->child(0)->state().focused);
    list.clearFocus();
    // Once the list loses the focus, no row is reported as focused.
    EXPECT_EQ(element->focusChild(), nullptr);
    EXPECT_FALSE(element->child(2)->state().focused);
}
