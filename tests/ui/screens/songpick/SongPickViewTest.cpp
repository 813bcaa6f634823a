/*
 * Tests the whole song-pick screen as widgets. Each test gets a PickerRig and usually fills the
 * library and starts a two-singer battle through openWith. It then drives the view with simulated
 * clicks, wheel and mouse-move events, context-menu events and accessibility actions. Checks cover
 * both the model's state and the BattleController that receives picks. Panes are found through
 * content().paneAs on each use, so every check runs against the pane shown at that moment. Blends
 * are stepped by hand through the rig's ManualAnimationClock and a FrameTicker instead of being
 * waited for.
 */
#include "SongPickRig.h"
#include "ui/kit/FrameTicker.h"
#include "ui/kit/SelectingChip.h"
#include "ui/screens/parts/TextLine.h"
#include "ui/screens/songpick/AddSongButton.h"
#include "ui/screens/songpick/CrossFade.h"
#include "ui/screens/songpick/DiscoverPane.h"
#include "ui/screens/songpick/EmptyStateView.h"
#include "ui/screens/songpick/GenrePanes.h"
#include "ui/screens/songpick/GenreTile.h"
#include "ui/screens/songpick/HorizontalStrip.h"
#include "ui/screens/songpick/LibraryPane.h"
#include "ui/screens/songpick/SearchPane.h"
#include "ui/screens/songpick/SidebarTabButton.h"
#include "ui/screens/songpick/SingerHeader.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickContent.h"
#include "ui/screens/songpick/SongPickSidebar.h"
#include "ui/screens/songpick/SymbolButton.h"
#include "ui/screens/songpick/TopSongTile.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>
#include <set>

using namespace vocalyte;
using namespace vocalyte::songpick_fixtures;
using Screen = BattleController::Screen;

namespace {

// Clicks the centre unless a point is given. A null QPoint, (0, 0), means no point, so a click at
// the top-left corner itself cannot be asked for.
void click(QWidget& widget, QPoint at = {}) {
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget.rect().center() : at);
}

// Clicks inside the list at row index's centre, or at a given point in the list's coordinates,
// such as a star's centre.
void clickRow(SongListView& list, int index, std::optional<QPoint> at = std::nullopt) {
    click(list, at.value_or(list.rowRect(index).center()));
}

class SongPickViewTest : public ::testing::Test {
protected:
    // The library is filled and the battle started before opening, so the view is built on that
    // state.
    SongPickView& openWith(int songCount) {
        fillLibrary(m_rig.store, songCount);
        m_rig.startBattle();
        return m_rig.open();
    }
    // Records a test failure when the shown pane is not of type Pane.
    template <typename Pane>
    Pane& pane() {
        Pane* shown = m_rig.view().content().paneAs<Pane>();
        EXPECT_NE(shown, nullptr);
        return *shown;
    }

    // A fixture member, so the rig and its view last until the fixture is torn down and the rig's
    // destructor closes the screen.
    PickerRig m_rig;
};

} // namespace

// A new screen has made exactly one catalogue searcher and has no pending pause. With five songs,
// its top hits are exactly those five, compared as sets because their order is random, each shown
// as a tile.
TEST_F(SongPickViewTest, AFreshScreenStartsFromItsInitialState) {
    SongPickView& view = openWith(5);
    EXPECT_TRUE(view.model().search().isEmpty());
    EXPECT_EQ(view.model().activeTab(), SongPickTab::discover);
    EXPECT_FALSE(view.model().selectedGenre());
    EXPECT_FALSE(view.model().showingFilePicker());
    EXPECT_EQ(view.model().lyricsTarget(), nullptr);
    EXPECT_FALSE(view.model().importError());
    EXPECT_FALSE(view.model().isImporting());
    EXPECT_EQ(m_rig.searchersMade, 1);
    EXPECT_TRUE(view.model().musicSearcher().results().empty());
    EXPECT_FALSE(view.model().musicSearcher().hasDebounceTask());
    // Five songs: all five are the top songs, in some order.
    EXPECT_EQ(std::set<Song*>(view.model().topHits().begin(), view.model().topHits().end()),
              std::set<Song*>(view.model().songs().begin(), view.model().songs().end()));
    EXPECT_EQ(pane<DiscoverPane>().topSongTiles().size(), 5u);
}

// Hiding and showing the view, or adding a song, leaves the same eight top hits in the same order.
TEST_F(SongPickViewTest, TopSongsAreDrawnOncePerVisit) {
    SongPickView& view = openWith(20);
    const std::vector<Song*> first = view.model().topHits();
    ASSERT_EQ(first.size(), 8u);
    view.hide();
    view.show();
    m_rig.store.add(bundled(QStringLiteral("Late Arrival"), QStringLiteral("x")));
    EXPECT_EQ(view.model().topHits(), first);
}

// A library that is empty at opening keeps the top songs empty, with their section hidden, even
// after a song arrives. The song list and the empty state do follow the store.
TEST_F(SongPickViewTest, AnEmptyLibraryLeavesTheTopSongsEmptyForTheVisit) {
    SongPickView& view = openWith(0);
    EXPECT_TRUE(view.model().topHits().empty());
    m_rig.store.add(bundled(QStringLiteral("Imported Later"), QStringLiteral("x")));
    EXPECT_TRUE(view.model().topHits().empty());
    EXPECT_FALSE(pane<DiscoverPane>().topSongsSection().isVisibleTo(&view));
    // The library list follows the store at once.
    EXPECT_EQ(pane<DiscoverPane>().songList().count(), 1);
    EXPECT_FALSE(pane<DiscoverPane>().emptyState().isVisibleTo(&view));
}

// Row 1 in the list is the model's second song, and picking it moves the battle to performing.
TEST_F(SongPickViewTest, PickingARowHandsTheSongToTheGameAndMovesOn) {
    SongPickView& view = openWith(3);
    SongListView& list = pane<DiscoverPane>().songList();
    Song* second = view.model().songs()[1];
    clickRow(list, 1);
    EXPECT_EQ(m_rig.battle.selectedSong(), second);
    EXPECT_EQ(m_rig.battle.screen(), Screen::performing);
}

// Re-picking the selected song emits no selectedSongChanged but exactly one screenChanged, so a
// pick always moves the game on.
TEST_F(SongPickViewTest, PickingTheSongAlreadySelectedStillMovesOn) {
    SongPickView& view = openWith(3);
    Song* song = view.model().songs()[0];
    m_rig.battle.setSelectedSong(song);
    QSignalSpy songChanges(&m_rig.battle, &BattleController::selectedSongChanged);
    QSignalSpy screenChanges(&m_rig.battle, &BattleController::screenChanged);
    view.model().pick(song);
    EXPECT_EQ(songChanges.count(), 0);
    EXPECT_EQ(screenChanges.count(), 1);
    EXPECT_EQ(m_rig.battle.screen(), Screen::performing);
}

// Tile 2 holds topHits()[2], so the tiles follow the model's order.
TEST_F(SongPickViewTest, ATopSongTilePicksItsSong) {
    SongPickView& view = openWith(3);
    TopSongTile* tile = pane<DiscoverPane>().topSongTiles().at(2);
    click(*tile);
    EXPECT_EQ(m_rig.battle.selectedSong(), tile->song());
    EXPECT_EQ(m_rig.battle.screen(), Screen::performing);
    EXPECT_EQ(view.model().topHits().at(2), tile->song());
}

// processEvents lets the layout settle before positions are read. Each tile's artwork starts
// TopSongTile::margin inside the tile. The first artwork lines up with the heading's left edge,
// and each next one sits side + 18 further right.
TEST_F(SongPickViewTest, TheTopSongsLineUpWithTheirHeading18PointsApart) {
    openWith(5);
    QApplication::processEvents();
    const std::vector<TopSongTile*> tiles = pane<DiscoverPane>().topSongTiles();
    const auto artworkLeft = [&](const TopSongTile* tile) {
        return tile->mapTo(&m_rig.view(), QPoint(TopSongTile::margin, 0)).x();
    };
    const QList<QLabel*> labels = m_rig.view().findChildren<QLabel*>();
    const auto heading = std::find_if(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text() == u"TOP SONGS FOR YOU";
    });
    ASSERT_NE(heading, labels.end());
    EXPECT_EQ(artworkLeft(tiles.front()), (*heading)->mapTo(&m_rig.view(), QPoint(0, 0)).x());
    for (size_t i = 1; i < tiles.size(); ++i) {
        EXPECT_EQ(artworkLeft(tiles[i]) - artworkLeft(tiles[i - 1]),
                  static_cast<int>(TopSongTile::side) + 18);
    }
}

TEST_F(SongPickViewTest, AVerticalWheelOrADragReachesTheLastTopSongs) {
    SongPickView& view = openWith(20);
    HorizontalStrip& strip = pane<DiscoverPane>().topSongsStrip();
    QScrollBar& sideways = *strip.horizontalScrollBar();
    ASSERT_GT(sideways.maximum(), 0) << "eight tiles are wider than the pane";
    // Sends one vertical wheel event at the widget's centre, with a downward delta of 120 per
    // notch, and reports whether it was accepted.
    const auto wheel = [](QWidget& over, int notches) {
        const QPointF at = QRectF(over.rect()).center();
        QWheelEvent event(at, over.mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&over, &event);
        return event.isAccepted();
    };

    // A wheel turned over a tile reaches the row, as the tiles take no wheel themselves.
    QWidget& row = *strip.viewport();
    EXPECT_TRUE(wheel(row, 1));
    EXPECT_GT(sideways.value(), 0);
    // At most 40 more turns, stopping as soon as the strip reaches its end.
    for (int turn = 0; turn < 40 && sideways.value() < sideways.maximum(); ++turn) {
        wheel(row, 1);
    }
    EXPECT_EQ(sideways.value(), sideways.maximum());
    // At the end the wheel is left to the page around the row.
    EXPECT_FALSE(wheel(row, 1));
    TopSongTile& first = *pane<DiscoverPane>().topSongTiles().front();

    // A drag pulls the row back and picks nothing.
    TopSongTile& last = *pane<DiscoverPane>().topSongTiles().back();
    // The row scrolls during the drag, so the press point is kept in screen coordinates and each
    // move is mapped into the tile's current place.
    const QPoint start = last.rect().center();
    const int before = sideways.value();
    // The pointer moves on the screen while the tile under it moves with the row.
    const QPoint pressedAt = last.mapToGlobal(start);
    QTest::mousePress(&last, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 5; ++step) {
        const QPoint to = pressedAt + QPoint(30 * step, 0);
        // A move event with no button changing while the left button is held, 30 px further right
        // each step.
        QMouseEvent move(QEvent::MouseMove, last.mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&last, &move);
    }
    QTest::mouseRelease(&last, Qt::LeftButton, {}, last.mapFromGlobal(pressedAt + QPoint(150, 0)));
    // Five steps of 30 px drag the row 150 px right, which lowers the scroll value by the same
    // 150. Neither a song nor a screen change follows, so a drag does not count as a click.
    EXPECT_EQ(sideways.value(), before - 150);
    EXPECT_EQ(m_rig.battle.screen(), Screen::songPick);
    EXPECT_EQ(m_rig.battle.selectedSong(), nullptr);

    // A plain click still picks.
    click(first);
    EXPECT_EQ(m_rig.battle.selectedSong(), view.model().topHits().front());
}

TEST_F(SongPickViewTest, TheStarTogglesTheFavouriteSavesItAndFavoritesFollowAtOnce) {
    SongPickView& view = openWith(0);
    Song* song = m_rig.store.add(bundled(QStringLiteral("Starry"), QStringLiteral("x")));
    m_rig.store.save();
    SongListView& list = pane<DiscoverPane>().songList();
    ASSERT_EQ(list.count(), 1);

    // The star is hit by mapping row 0's rectangle to the star's rectangle, so the click lands on
    // the star rather than on the row.
    clickRow(list, 0, list.row(0).starRect(list.rowRect(0)).center().toPoint());
    EXPECT_TRUE(song->isFavorite());
    // Toggling a favourite saves at once, without picking the song.
    EXPECT_FALSE(m_rig.store.songStore().hasChanges());
    EXPECT_EQ(m_rig.battle.screen(), Screen::songPick); // the star does not pick

    view.model().selectTab(SongPickTab::favorites);
    LibraryPane& favorites = pane<LibraryPane>();
    EXPECT_EQ(favorites.songList().songs(), std::vector<Song*>{song});
    // Unmarking it from the list empties the pane there and then.
    SongListView& favoriteList = favorites.songList();
    // Unmarking on the favorites pane removes the row and shows the empty state straight away.
    clickRow(favoriteList, 0, favoriteList.row(0).starRect(favoriteList.rowRect(0)).center().toPoint());
    EXPECT_FALSE(song->isFavorite());
    EXPECT_EQ(favoriteList.count(), 0);
    EXPECT_TRUE(favorites.emptyState().isVisibleTo(&view));
}

TEST_F(SongPickViewTest, TheSidebarSwitchesPanesAndHighlightsTheActiveOne) {
    SongPickView& view = openWith(10);
    SongPickSidebar& sidebar = view.sidebar();
    struct Case {
        SongPickTab tab;
        const char* paneClass;
    };
    // Favorites and your songs share LibraryPane. className includes the namespace because it
    // comes from the meta-object.
    const Case cases[] = {{SongPickTab::search, "vocalyte::SearchPane"},
                          {SongPickTab::genre, "vocalyte::GenreGridPane"},
                          {SongPickTab::favorites, "vocalyte::LibraryPane"},
                          {SongPickTab::yourSongs, "vocalyte::LibraryPane"},
                          {SongPickTab::discover, "vocalyte::DiscoverPane"}};
    for (const Case& c : cases) {
        click(sidebar.tabButton(c.tab));
        EXPECT_EQ(view.model().activeTab(), c.tab);
        EXPECT_STREQ(view.content().pane()->metaObject()->className(), c.paneClass);
        // Exactly the active tab's button is selected.
        for (const SongPickTab other : {SongPickTab::discover, SongPickTab::search, SongPickTab::genre,
                                        SongPickTab::favorites, SongPickTab::yourSongs}) {
            EXPECT_EQ(sidebar.tabButton(other).isSelected(), other == c.tab);
        }
    }
}

TEST_F(SongPickViewTest, GenreOpensOnItsGridEvenAfterADetailWasOpen) {
    SongPickView& view = openWith(10);
    click(view.sidebar().tabButton(SongPickTab::genre));
    GenreGrid& grid = pane<GenreGridPane>().grid();
    // The ten songs from fillLibrary give seven genre tiles.
    ASSERT_EQ(grid.tiles().size(), 7u);
    click(*grid.tiles().at(3)); // country
    EXPECT_EQ(view.model().selectedGenre(), DisplayGenre::country);
    EXPECT_EQ(pane<GenreDetailPane>().genre(), DisplayGenre::country);

    // Leaving for discover and coming back clears the genre, so the grid shows again; the detail's
    // back button does the same.
    click(view.sidebar().tabButton(SongPickTab::discover));
    click(view.sidebar().tabButton(SongPickTab::genre));
    EXPECT_FALSE(view.model().selectedGenre());
    EXPECT_NE(view.content().paneAs<GenreGridPane>(), nullptr);

    view.model().openGenre(DisplayGenre::jazz);
    click(pane<GenreDetailPane>().backButton());
    EXPECT_FALSE(view.model().selectedGenre());
    EXPECT_NE(view.content().paneAs<GenreGridPane>(), nullptr);
}

TEST_F(SongPickViewTest, GenreDetailCountsItsSongsAndListsUnknownGenresUnderOther) {
    // Songs are added before open, with no battle started. The raw genre "Jazz" is not a known
    // value, so this song counts as other.
    Song* odd = m_rig.store.add(bundled(QStringLiteral("Odd One"), QStringLiteral("x"), DisplayGenre::pop));
    odd->setDisplayGenreRaw(QStringLiteral("Jazz"));
    for (int i = 0; i < 12; ++i) {
        m_rig.store.add(bundled(QStringLiteral("Rock %1").arg(i), QStringLiteral("x"), DisplayGenre::rock));
    }
    m_rig.store.save();
    SongPickView& view = m_rig.open();
    view.model().selectGenreTab();
    std::vector<QString> tiles;
    for (const GenreTile* tile : pane<GenreGridPane>().grid().tiles()) {
        tiles.push_back(tile->title());
    }
    // Only genres present get tiles, in declared order, so rock comes before other.
    EXPECT_EQ(tiles, (std::vector<QString>{QStringLiteral("ROCK"), QStringLiteral("OTHER")}));

    view.model().openGenre(DisplayGenre::other);
    EXPECT_EQ(pane<GenreDetailPane>().countText().text(), u"1 Song");
    EXPECT_EQ(pane<GenreDetailPane>().songList().songs(), std::vector<Song*>{odd});
    EXPECT_EQ(pane<GenreDetailPane>().nameText().text(), u"OTHER");
    // The genre is cleared before opening the next one.
    view.model().clearSelectedGenre();
    view.model().openGenre(DisplayGenre::rock);
    EXPECT_EQ(pane<GenreDetailPane>().countText().text(), u"12 Songs");
}

TEST_F(SongPickViewTest, TheLobbyEntryOpensTheLobby) {
    SongPickView& view = openWith(1);
    click(view.sidebar().lobbyButton());
    // The lobby is marked presented while the battle's screen stays on song pick.
    EXPECT_TRUE(m_rig.battle.isLobbyPresented());
    EXPECT_EQ(m_rig.battle.screen(), Screen::songPick);
}

TEST_F(SongPickViewTest, TheHeaderNamesTheSingerInCapitals) {
    struct Case {
        bool battle;
        const char* name;
        const char* chip;
    };
    // A new rig per case; the fixture's m_rig is not used here. Without a battle there is no chip.
    // A name of only a space and a tab becomes SINGER, and names are upper-cased, so Zoë becomes
    // ZOË.
    const Case cases[] = {
        {false, "", nullptr}, {true, " \t", "• SINGER SELECTING"}, {true, "Zoë", "• ZOË SELECTING"}};
    for (const Case& c : cases) {
        PickerRig rig;
        if (c.battle) {
            rig.startBattle(QString::fromUtf8(c.name));
        }
        SongPickView& view = rig.open();
        SelectingChip* chip = view.content().header().chip();
        if (c.chip == nullptr) {
            EXPECT_EQ(chip, nullptr);
        } else {
            ASSERT_NE(chip, nullptr);
            EXPECT_EQ(chip->text(), QString::fromUtf8(c.chip));
        }
    }
}

TEST_F(SongPickViewTest, EveryPaneHasItsEmptyState) {
    SongPickView& view = openWith(0);
    struct Case {
        SongPickTab tab;
        EmptyState state;
    };
    const Case cases[] = {{SongPickTab::discover, EmptyState::noSongs()},
                          {SongPickTab::search, EmptyState::searchPrompt()},
                          {SongPickTab::genre, EmptyState::noSongs()},
                          {SongPickTab::favorites, EmptyState::noFavorites()},
                          {SongPickTab::yourSongs, EmptyState::noUploads()}};
    // With an empty library, each tab must show exactly one visible EmptyStateView with the
    // expected title and message; the genre tab shows the same no-songs state as discover.
    // Visibility is checked against the view because the other states remain children of the pane.
    for (const Case& c : cases) {
        view.model().selectTab(c.tab);
        std::vector<QString> shown;
        for (const EmptyStateView* empty : view.content().pane()->findChildren<EmptyStateView*>()) {
            if (empty->isVisibleTo(&view)) {
                shown.push_back(empty->state().title);
                EXPECT_EQ(empty->state().message, c.state.message);
            }
        }
        EXPECT_EQ(shown, std::vector<QString>{c.state.title}) << static_cast<int>(c.tab);
    }
    EXPECT_EQ(EmptyState::noFavorites().message, u"Hover a song and tap the \u2606 star to save it here.");
}

TEST_F(SongPickViewTest, YourSongsListsImportedSongsUnderTheLyricsHint) {
    m_rig.store.add(bundled(QStringLiteral("Bundled"), QStringLiteral("x")));
    Song* mine = m_rig.store.add(imported(QStringLiteral("Mine"), false));
    m_rig.store.save();
    SongPickView& view = m_rig.open();
    view.model().selectTab(SongPickTab::yourSongs);
    LibraryPane& yours = pane<LibraryPane>();
    // Only the imported song is listed; the bundled one is left out.
    EXPECT_EQ(yours.songList().songs(), std::vector<Song*>{mine});
    ASSERT_NE(yours.hint(), nullptr);
    EXPECT_TRUE(yours.hint()->isVisibleTo(&view));
    EXPECT_EQ(yours.hint()->text(),
              u"Add synced lyrics with the lyrics button on a song, or pick a song's .lrc together "
              u"with its audio in Add Song.");
    EXPECT_FALSE(yours.emptyState().isVisibleTo(&view));
}

// An imported song with lyrics gets a two-item menu. Its second item, Remove Lyrics, carries a
// true "destructive" property. Triggering it clears and saves the lyrics and switches the badges
// to LOCAL and NO LYRICS. A freshly made menu then offers only Add Lyrics…. The test takes each
// menu into a unique_ptr.
TEST_F(SongPickViewTest, RemovingLyricsFromTheContextMenuClearsAndSavesThem) {
    Song* song = m_rig.store.add(imported(QStringLiteral("With Words"), true));
    m_rig.store.save();
    SongPickView& view = m_rig.open();
    view.model().selectTab(SongPickTab::yourSongs);
    SongListView& list = pane<LibraryPane>().songList();
    std::unique_ptr<QMenu> menu(list.makeContextMenu(0));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), u"Remove Lyrics");
    EXPECT_TRUE(menu->actions()[1]->property("destructive").toBool());
    menu->actions()[1]->trigger();
    EXPECT_TRUE(song->lyrics().empty());
    EXPECT_FALSE(m_rig.store.songStore().hasChanges());
    EXPECT_EQ(list.row(0).badges(), (QStringList{QStringLiteral("LOCAL"), QStringLiteral("NO LYRICS")}));
    std::unique_ptr<QMenu> after(list.makeContextMenu(0));
    ASSERT_TRUE(after);
    ASSERT_EQ(after->actions().size(), 1);
    EXPECT_EQ(after->actions()[0]->text(), u"Add Lyrics\u2026");
}

TEST_F(SongPickViewTest, ARightClickOpensTheRowMenuOnlyWhenItHasItems) {
    m_rig.store.add(bundled(QStringLiteral("A Bundled"), QStringLiteral("x")));
    m_rig.store.add(imported(QStringLiteral("B Imported"), false));
    m_rig.store.save();
    SongPickView& view = m_rig.open();
    SongListView& list = pane<DiscoverPane>().songList();
    // A context-menu event on the bundled row opens nothing; on the imported row, a menu opens
    // with Add Lyrics… first. That menu is closed before the test ends.
    QContextMenuEvent onBundled(QContextMenuEvent::Mouse, list.rowRect(0).center(),
                                list.mapToGlobal(list.rowRect(0).center()));
    QApplication::sendEvent(&list, &onBundled);
    EXPECT_EQ(list.openMenu(), nullptr);
    QContextMenuEvent onImported(QContextMenuEvent::Mouse, list.rowRect(1).center(),
                                 list.mapToGlobal(list.rowRect(1).center()));
    QApplication::sendEvent(&list, &onImported);
    ASSERT_NE(list.openMenu(), nullptr);
    EXPECT_EQ(list.openMenu()->actions().at(0)->text(), u"Add Lyrics\u2026");
    list.openMenu()->close();
    (void)view;
}

// The list reports the role List, with one Button child per row. The row's name joins title,
// source, badge, lyrics state and duration. Its actions are press plus favourites and lyrics
// entries. After Add to Favorites, the entry reads Remove from Favorites. Replace Lyrics opens the
// file picker aimed at this song; files.choose({}) answers it with no files before press picks the
// song.
TEST_F(SongPickViewTest, RowsOfferTheirActionsToAssistiveTechnology) {
    Song* song = m_rig.store.add(imported(QStringLiteral("Spoken"), true));
    m_rig.store.save();
    SongPickView& view = m_rig.open();
    SongListView& list = pane<DiscoverPane>().songList();
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::List);
    ASSERT_EQ(element->childCount(), 1);
    QAccessibleInterface* row = element->child(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::Button);
    EXPECT_EQ(row->text(QAccessible::Name), u"Spoken, Local file, LOCAL, Replace lyrics, 3:23");
    QAccessibleActionInterface* actions = row->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(),
              (QStringList{QAccessibleActionInterface::pressAction(), QStringLiteral("Add to Favorites"),
                           QStringLiteral("Replace Lyrics"), QStringLiteral("Remove Lyrics")}));
    actions->doAction(QStringLiteral("Add to Favorites"));
    EXPECT_TRUE(song->isFavorite());
    // The row's interface is fetched again after each action.
    EXPECT_EQ(element->child(0)->actionInterface()->actionNames().at(1), u"Remove from Favorites");
    element->child(0)->actionInterface()->doAction(QStringLiteral("Replace Lyrics"));
    EXPECT_TRUE(view.model().showingFilePicker());
    EXPECT_EQ(view.model().lyricsTarget(), song);
    m_rig.files.choose({});
    element->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_rig.battle.selectedSong(), song);
}

TEST_F(SongPickViewTest, ImportedCatalogueTracksAndEditsShowInTheListAtOnce) {
    SongPickView& view = openWith(2);
    SongListView& list = pane<DiscoverPane>().songList();
    QSignalSpy refreshed(&view, &SongPickView::refreshed);
    // Added after opening, the song appears at once at the top; retitled to "ZZZ Last", it moves
    // to the end. The list follows both additions and edits, and each emits at least one
    // refreshed.
    Song* added = m_rig.store.add(catalogueSong(QStringLiteral("AAA First"), QStringLiteral("9")));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.songs().front(), added);
    added->setTitle(QStringLiteral("ZZZ Last"));
    EXPECT_EQ(list.songs().back(), added);
    EXPECT_GE(refreshed.count(), 2);
}

TEST_F(SongPickViewTest, OpeningAGenreBlendsThePanesOverAFifthOfASecond) {
    SongPickView& view = openWith(10);
    view.model().selectGenreTab();
    QWidget& viewport = *view.scrollArea().viewport();
    // No CrossFade exists until a genre is opened.
    ASSERT_EQ(viewport.findChild<CrossFade*>(), nullptr);
    view.model().openGenre(DisplayGenre::rock);
    CrossFade* fade = viewport.findChild<CrossFade*>();
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->opacity(), 1.0);
    // The picture of the grid is see-through where the grid is, so the backdrop shows through it.
    const QImage before = fade->grab().toImage();
    // The bottom-right corner, two pixels in, is expected to be fully transparent.
    EXPECT_EQ(before.pixelColor(before.width() - 2, before.height() - 2).alpha(), 0);
    // Opacity runs from 1 to about 0.5 after 0.1 s and to 0 after 0.21 s, so the blend lasts 0.2
    // s. After that the fade deletes itself, seen through the QPointer turning null.
    m_rig.clock.advance(0.1);
    EXPECT_NEAR(fade->opacity(), 0.5, 0.01);
    m_rig.clock.advance(0.11);
    EXPECT_DOUBLE_EQ(fade->opacity(), 0.0);
    const QPointer<CrossFade> gone(fade);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, 10000));
}

// Something else repainting the panes between two frames of the blend draws the picture as the last
// frame showed it, not as the clock has it now: the neighbouring places keep that moment until the next.
TEST_F(SongPickViewTest, TheGenreBlendChangesOnlyOnItsFrames) {
    SongPickView& view = openWith(10);
    view.model().selectGenreTab();
    view.model().openGenre(DisplayGenre::rock);
    auto* fade = view.scrollArea().viewport()->findChild<CrossFade*>();
    ASSERT_NE(fade, nullptr);
    const QImage shown = fade->grab().toImage();
    m_rig.clock.advance(0.1);
    EXPECT_EQ(fade->grab().toImage(), shown);
    // Only a tick of the fade's FrameTicker lets its picture change.
    FrameTicker::of(fade).tick();
    EXPECT_NE(fade->grab().toImage(), shown);
}

// Sidebar tabs report the role PageTab with upper-case names, and their selected state follows the
// active tab. Lobby, add-song and top-song tiles report as Button. Each press action does what a
// click does.
TEST_F(SongPickViewTest, ThePaintedControlsAreButtonsToAssistiveTechnology) {
    SongPickView& view = openWith(3);
    QAccessibleInterface* search =
        QAccessible::queryAccessibleInterface(&view.sidebar().tabButton(SongPickTab::search));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->role(), QAccessible::PageTab);
    EXPECT_EQ(search->text(QAccessible::Name), u"SEARCH");
    EXPECT_FALSE(search->state().selected);
    search->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(view.model().activeTab(), SongPickTab::search);
    EXPECT_TRUE(search->state().selected);

    QAccessibleInterface* lobby = QAccessible::queryAccessibleInterface(&view.sidebar().lobbyButton());
    EXPECT_EQ(lobby->role(), QAccessible::Button);
    EXPECT_EQ(lobby->text(QAccessible::Name), u"LOBBY");
    lobby->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(m_rig.battle.isLobbyPresented());

    QAccessibleInterface* addSong = QAccessible::queryAccessibleInterface(&view.sidebar().addSongButton());
    EXPECT_EQ(addSong->role(), QAccessible::Button);
    EXPECT_EQ(addSong->text(QAccessible::Name), u"ADD SONG");
    addSong->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(view.model().showingFilePicker());
    // Answers the picker that add song opened with no files before the tab changes.
    m_rig.files.choose({});

    view.model().selectTab(SongPickTab::discover);
    TopSongTile* tile = pane<DiscoverPane>().topSongTiles().at(0);
    QAccessibleInterface* tileElement = QAccessible::queryAccessibleInterface(tile);
    EXPECT_EQ(tileElement->role(), QAccessible::Button);
    tileElement->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_rig.battle.selectedSong(), tile->song());
}
