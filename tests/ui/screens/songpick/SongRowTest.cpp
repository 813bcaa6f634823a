/*
 * Tests the song picker's rows, tiles and genre grid through a PickerRig that SetUp opens before
 * each fixture test. Rows are built the way the list builds them, by adding song fields to the
 * rig's store and asking the view model for a SongRow, so badges, menus and button geometry come
 * from the real pipeline. Some tests drive a live SongListView with synthetic mouse and help
 * events, while others compare grabbed or painted images within small per-channel tolerances. The
 * rig's clock is advanced by hand, so hover animations can be checked without waiting in real
 * time.
 */
#include "ui/screens/songpick/SongRow.h"

#include "RowPictures.h"
#include "SongPickRig.h"
#include "library/SongAudioFile.h"
#include "platform/files/FileReference.h"
#include "ui/kit/SongArtworkView.h"
#include "ui/screens/songpick/ArtworkImages.h"
#include "ui/screens/songpick/CatalogueResultRow.h"
#include "ui/screens/songpick/DiscoverPane.h"
#include "ui/screens/songpick/GenrePanes.h"
#include "ui/screens/songpick/GenreTile.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickContent.h"
#include "ui/screens/songpick/TopSongTile.h"

#include <QFile>
#include <QHelpEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace vocalyte;
using namespace vocalyte::songpick_fixtures;

namespace {

// Collects each command's title in order, so a whole menu or action list can be compared as one
// vector; an empty command list gives an empty vector.
std::vector<QString> titles(const std::vector<SongRow::Command>& commands) {
    std::vector<QString> result;
    for (const SongRow::Command& command : commands) {
        result.push_back(command.title);
    }
    return result;
}

class SongRowTest : public ::testing::Test {
protected:
    // The song must go into the rig's store before makeSongRow is called; the hover flag is then
    // set on the returned copy only, so two rows built from equal fields can differ just in hover.
    SongRow rowFor(Song::Fields fields, bool hovered = false) {
        Song* song = m_rig.store.add(std::move(fields));
        SongRow row = m_rig.view().model().makeSongRow(song);
        row.isHovered = hovered;
        return row;
    }
    // The rig is opened before each test because rowFor and every m_rig.view() call need an open
    // view.
    void SetUp() override { m_rig.open(); }

    PickerRig m_rig;
};

} // namespace

// Table-driven check: an empty lyricsSymbol means the row has no lyrics button, so its opacities
// are nullopt and its tooltip is never looked up.
TEST_F(SongRowTest, EachKindOfSongGetsItsBadgesButtonsAndMenus) {
    struct Case {
        const char* name;
        Song::Fields fields;
        QStringList badges;
        std::optional<QString> lyricsSymbol;
        std::optional<qreal> lyricsOpacity;
        std::optional<qreal> lyricsOpacityHovered;
        std::vector<QString> menu;
        std::vector<QString> accessible;
        std::optional<QString> toolTip;
    };
    const QString add = QStringLiteral("Add to Favorites");
    // For example, an import with lyrics has button opacity 0.0 until hovered and 1.0 when
    // hovered, while an import without lyrics shows its button at 1.0 either way.
    const std::vector<Case> cases{
        {"bundled", bundled(QStringLiteral("B"), QStringLiteral("x")), {}, {}, {}, {}, {}, {add}, {}},
        {"catalogue", catalogueSong(QStringLiteral("C"), QStringLiteral("1")), {}, {}, {}, {}, {}, {add}, {}},
        {"imported without lyrics",
         imported(QStringLiteral("I"), false),
         {QStringLiteral("LOCAL"), QStringLiteral("NO LYRICS")},
         QStringLiteral("text.badge.plus"),
         1.0,
         1.0,
         {QStringLiteral("Add Lyrics\u2026")},
         {add, QStringLiteral("Add Lyrics")},
         QStringLiteral("Add lyrics (.lrc)")},
        {"imported with lyrics",
         imported(QStringLiteral("L"), true),
         {QStringLiteral("LOCAL")},
         QStringLiteral("text.quote"),
         0.0,
         1.0,
         {QStringLiteral("Replace Lyrics\u2026"), QStringLiteral("Remove Lyrics")},
         {add, QStringLiteral("Replace Lyrics"), QStringLiteral("Remove Lyrics")},
         QStringLiteral("Replace lyrics (.lrc)")},
    };
    // Button rectangles and hit tests are computed relative to this row-height rect.
    const QRectF rect(0, 0, 800, SongRow::height);
    for (const Case& c : cases) {
        const SongRow row = rowFor(c.fields);
        const SongRow hovered = rowFor(c.fields, true);
        EXPECT_EQ(row.badges(), c.badges) << c.name;
        // The lyrics callback exists exactly when a symbol is expected, which makes the
        // dereference of lyricsButtonRect below depend on the case data.
        EXPECT_EQ(row.onPickLyrics.has_value(), c.lyricsSymbol.has_value()) << c.name;
        if (c.lyricsSymbol) {
            EXPECT_EQ(row.lyricsSymbol(), *c.lyricsSymbol) << c.name;
            EXPECT_EQ(row.lyricsToolTip(), *c.toolTip) << c.name;
            const QPointF onButton = row.lyricsButtonRect(rect)->center();
            EXPECT_EQ(row.partAt(rect, onButton), SongRow::Part::lyricsButton) << c.name;
            EXPECT_EQ(row.toolTipAt(rect, onButton), c.toolTip) << c.name;
        }
        EXPECT_EQ(row.lyricsButtonOpacity(), c.lyricsOpacity) << c.name;
        EXPECT_EQ(hovered.lyricsButtonOpacity(), c.lyricsOpacityHovered) << c.name;
        EXPECT_EQ(titles(row.contextMenu()), c.menu) << c.name;
        EXPECT_EQ(titles(row.accessibilityActions()), c.accessible) << c.name;
        // The middle of an 800-wide row is not on the lyrics button, so no kind of row gives a
        // tooltip there.
        EXPECT_EQ(row.toolTipAt(rect, rect.center()), std::nullopt) << c.name;
    }
}

TEST_F(SongRowTest, AnImportedSongWhoseFileWasDeletedSaysSoAndStaysInTheLibrary) {
    // A real but empty file is created so the reference resolves when the list is first filled.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Demo Take.mp3"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Song::Fields fields = imported(QStringLiteral("Demo Take"), true);
    fields.fileReference = files::FileReference::create(path);
    Song* song = m_rig.store.add(std::move(fields));
    SongListView list([this](Song* listed) { return m_rig.view().model().makeSongRow(listed); },
                      m_rig.view().artwork(), m_rig.cache);
    list.setSongs({song});
    EXPECT_EQ(list.row(0).badges(), QStringList{QStringLiteral("LOCAL")});

    // The list asks the file system when it is filled, not on every paint.
    ASSERT_TRUE(QFile::remove(path));
    // Deleting the file alone does not change the row that was already built.
    EXPECT_EQ(list.row(0).badges(), QStringList{QStringLiteral("LOCAL")});
    // Refilling the list rebuilds the row, which now adds the FILE MISSING badge.
    list.setSongs({song});
    const SongRow row = list.row(0);
    EXPECT_EQ(row.badges(), (QStringList{QStringLiteral("LOCAL"), QStringLiteral("FILE MISSING")}));
    EXPECT_TRUE(row.accessibilityLabel().contains(QStringLiteral("FILE MISSING")));
    EXPECT_EQ(
        songaudiofile::missingMessage(*row.song),
        QStringLiteral("The song's file \u201CDemo Take.mp3\u201D can't be found. It may have been moved "
                       "or deleted."));
    // Detecting a missing file must not drop the song from the store.
    const auto songs = m_rig.store.songStore().fetchAll();
    ASSERT_TRUE(songs.has_value());
    EXPECT_NE(std::find(songs->begin(), songs->end(), row.song), songs->end());
}

TEST_F(SongRowTest, TheStarShowsForFavouritesAndUnderThePointer) {
    Song::Fields fields = bundled(QStringLiteral("S"), QStringLiteral("x"));
    // A bundled song that is not a favourite hides its star unless the row is hovered.
    EXPECT_EQ(rowFor(fields).starOpacity(), 0.0);
    EXPECT_EQ(rowFor(fields, true).starOpacity(), 1.0);
    SongRow favourite = rowFor(fields);
    favourite.song->setIsFavorite(true);
    EXPECT_EQ(favourite.starOpacity(), 1.0);
    // Once the song is a favourite, the first accessibility action becomes removal.
    EXPECT_EQ(titles(favourite.accessibilityActions()).front(), u"Remove from Favorites");
}

TEST_F(SongRowTest, WithoutADurationTheLyricsButtonEndsTheRow) {
    const QRectF rect(0, 0, 800, SongRow::height);
    const SongRow timed = rowFor(imported(QStringLiteral("T"), false));
    Song::Fields untimedFields = imported(QStringLiteral("U"), false);
    // Clearing the duration removes the time column, so the lyrics button moves to the row's end.
    untimedFields.durationSeconds.reset();
    const SongRow untimed = rowFor(untimedFields);
    // Without a duration the button's right edge sits 16 points in from the row's right edge; with
    // a duration the whole button lies to the left of that spot.
    EXPECT_DOUBLE_EQ(untimed.lyricsButtonRect(rect)->right(), rect.right() - 16.0);
    EXPECT_LT(timed.lyricsButtonRect(rect)->right(), untimed.lyricsButtonRect(rect)->left());
    // The label joins title, source, badges and the lyrics action, separated by commas.
    EXPECT_EQ(untimed.accessibilityLabel(), u"U, Local file, LOCAL, NO LYRICS, Add lyrics");
}

TEST_F(SongRowTest, TheHoveredRowIsHighlightedAndShowsItsHiddenButtons) {
    m_rig.store.add(imported(QStringLiteral("Hover Me"), true));
    m_rig.store.add(bundled(QStringLiteral("Zeta"), QStringLiteral("x")));
    SongListView& list = m_rig.view().content().paneAs<DiscoverPane>()->songList();
    ASSERT_EQ(list.count(), 2);
    const QImage before = list.grab(list.rowRect(0)).toImage();
    QTest::mouseMove(&list, list.rowRect(0).center());
    // Hover is tracked through delivered mouse events, so the test waits up to 10000 ms for the
    // list's hovered index.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.hoveredIndex() == 0; }, 10000));
    EXPECT_TRUE(list.row(0).isHovered);
    EXPECT_FALSE(list.row(1).isHovered);
    EXPECT_EQ(list.row(0).lyricsButtonOpacity(), 1.0);
    // Hovering must change row 0's pixels, both through the highlight and through the now visible
    // button.
    EXPECT_NE(list.grab(list.rowRect(0)).toImage(), before);
    QTest::mouseMove(&list, list.rowRect(1).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.hoveredIndex() == 1; }, 10000));
}

TEST_F(SongRowTest, AListRedrawsTheRowsWhoseSongsChangedAndReusesTheOthers) {
    Song* first = m_rig.store.add(imported(QStringLiteral("First"), true));
    m_rig.store.add(bundled(QStringLiteral("Second"), QStringLiteral("x")));
    SongListView& list = m_rig.view().content().paneAs<DiscoverPane>()->songList();
    ASSERT_EQ(list.count(), 2);
    // Both rows' current pictures are taken before any change; the second one must come out
    // identical at the end.
    const QImage shownFirst = keptAndFresh(m_rig.view(), list, 0).first;
    const QImage shownSecond = keptAndFresh(m_rig.view(), list, 1).first;
    const std::function<void()> changes[] = {
        [&] { first->setIsFavorite(true); },
        [&] { first->setTitle(QStringLiteral("First, renamed")); },
        [&] { first->setLyrics({}); },
    };
    QImage previous = shownFirst;
    // Each change to the first song must give row 0 a new picture that stays within one channel
    // step of a fresh drawing, while row 1 keeps its old picture.
    for (const auto& change : changes) {
        change();
        const auto [kept, fresh] = keptAndFresh(m_rig.view(), list, 0);
        EXPECT_LE(largestChannelDifference(kept, fresh), 1);
        EXPECT_NE(kept, previous);
        previous = kept;
    }
    EXPECT_EQ(keptAndFresh(m_rig.view(), list, 1).first, shownSecond);
}

TEST_F(SongRowTest, TheLyricsButtonShowsItsHelpText) {
    m_rig.store.add(imported(QStringLiteral("Help"), false));
    SongListView& list = m_rig.view().content().paneAs<DiscoverPane>()->songList();
    const QPoint onButton = list.row(0).lyricsButtonRect(list.rowRect(0))->center().toPoint();
    QHelpEvent help(QEvent::ToolTip, onButton, list.mapToGlobal(onButton));
    // A help event on the button is accepted and shows the button's text; one elsewhere on the row
    // is left unaccepted.
    QApplication::sendEvent(&list, &help);
    EXPECT_TRUE(help.isAccepted());
    EXPECT_EQ(QToolTip::text(), u"Add lyrics (.lrc)");
    const QPoint elsewhere = list.rowRect(0).center();
    QHelpEvent none(QEvent::ToolTip, elsewhere, list.mapToGlobal(elsewhere));
    QApplication::sendEvent(&list, &none);
    EXPECT_FALSE(none.isAccepted());
}

TEST_F(SongRowTest, TilesGrowUnderThePointer) {
    fillLibrary(m_rig.store, 3);
    // The view is hidden, closed and reopened after the top hits are picked, so the reopened view
    // is built with them.
    m_rig.view().model().pickTopHits();
    m_rig.view().hide();
    m_rig.close();
    SongPickView& view = m_rig.open();
    TopSongTile* tile = view.content().paneAs<DiscoverPane>()->topSongTiles().at(0);
    tile->hoverScale().setHovering(true);
    // Advancing the clock by two seconds lets the hover animation settle: 1.03 under the pointer
    // and back to 1.0 after the pointer leaves.
    m_rig.clock.advance(2.0);
    EXPECT_NEAR(tile->hoverScale().factor(), 1.03, 1e-3);
    tile->hoverScale().setHovering(false);
    m_rig.clock.advance(2.0);
    EXPECT_NEAR(tile->hoverScale().factor(), 1.0, 1e-3);

    view.model().selectGenreTab();
    GenreTile* genre = view.content().paneAs<GenreGridPane>()->grid().tiles().at(0);
    genre->hoverScale().setHovering(true);
    m_rig.clock.advance(2.0);
    EXPECT_NEAR(genre->hoverScale().factor(), 1.03, 1e-3);
    EXPECT_EQ(genre->title(), u"POP");
}

TEST_F(SongRowTest, AnAddedCatalogueRowStillHighlightsButAddsNothing) {
    int adds = 0;
    CatalogueResultRow row(
        {.id = QStringLiteral("5"), .title = QStringLiteral("T"), .artistName = QStringLiteral("A")}, true,
        [&] { ++adds; }, m_rig.view().artwork(), m_rig.view().cache());
    row.resize(600, 64);
    row.show();
    // The row is created as already added, so a click does not call the add callback.
    QTest::mouseClick(&row, Qt::LeftButton);
    EXPECT_EQ(adds, 0);
    QTest::mouseMove(&row, row.rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return row.isHovered(); }, 10000));
    // Once it is no longer marked as added, a single click calls the callback exactly once.
    row.setAlreadyAdded(false);
    QTest::mouseClick(&row, Qt::LeftButton);
    EXPECT_EQ(adds, 1);
    // Without artwork: the note on the light accent square.
    const QImage picture = row.grab().toImage();
    // The point (20, 32) must not be fully transparent, which shows the placeholder was drawn.
    EXPECT_EQ(picture.pixelColor(20, 32).alpha() > 0, true);
}

TEST(GenreGridTest, ColumnsFitTheWidthAtLeast170Apart24) {
    struct Case {
        int width;
        int columns;
    };
    const int margin = GenreTile::margin;
    // With columns at least 170 wide and 24 apart, n columns need 170n + 24(n−1): 364 fits 2 and
    // 946 fits 5, one less gives one column fewer, and a width of 100, narrower than one column,
    // still gives 1.
    for (const Case c : {Case{170 + 2 * margin, 1}, Case{363 + 2 * margin, 1}, Case{364 + 2 * margin, 2},
                         Case{945 + 2 * margin, 4}, Case{946 + 2 * margin, 5}, Case{100, 1}}) {
        EXPECT_EQ(GenreGrid::columnsFor(c.width), c.columns) << c.width;
    }
}

TEST_F(SongRowTest, AKeptPlaceholderLooksLikeOneDrawnAfresh) {
    const Song* song =
        m_rig.store.add(bundled(QStringLiteral("Kept"), QStringLiteral("A"), DisplayGenre::pop, 90));
    // On a second, sharper screen a stored picture drawn at the wrong density would blur or shift.
    for (const qreal scale : {1.0, 2.0}) {
        // Each image is 80 by 80 logical points at the given device pixel ratio, filled black, so
        // a scale of 2.0 gives 160 by 160 pixels painted in the same logical coordinates.
        const auto draw = [&](const std::function<void(QPainter&, const QRectF&)>& paint) {
            QImage image(QSize(80, 80) * scale, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::black);
            QPainter painter(&image);
            paint(painter, QRectF(10, 12, 44, 44));
            return image;
        };
        const QImage fresh = draw([&](QPainter& painter, const QRectF& frame) {
            SongArtworkView::paintPlaceholder(painter, m_rig.cache, frame, 10.0, song->title());
        });
        // The second pass is drawn from the same song again, so the picture kept after the first
        // call is also compared with the fresh one.
        for (int pass = 0; pass < 2; ++pass) {
            const QImage kept = draw([&](QPainter& painter, const QRectF& frame) {
                m_rig.view().artwork().paintSongArtwork(painter, frame, 10.0, *song);
            });
            // A difference of up to 2 per channel is allowed, so only rounding is tolerated and
            // blur or shift would fail.
            EXPECT_LE(largestChannelDifference(kept, fresh), 2) << "scale " << scale << ", pass " << pass;
        }
    }
}
