/*
 * Exercises the search pane of a live SongPickView built by PickerRig. The rig's local HTTP
 * catalogue answers each term with two tracks and records every term it receives. openSearch seeds
 * three bundled songs, saves, opens the view and switches to the search tab. type sends real key
 * clicks to the pane's line edit, so the same path as a user's typing runs. Catalogue answers
 * arrive asynchronously, so waits go through qWaitFor with a time limit.
 */
#include "SongPickRig.h"
#include "ui/kit/ActivityIndicator.h"
#include "ui/kit/Palette.h"
#include "ui/screens/songpick/ArtworkImages.h"
#include "ui/screens/songpick/CatalogueResultRow.h"
#include "ui/screens/songpick/EmptyStateView.h"
#include "ui/screens/songpick/SearchField.h"
#include "ui/screens/songpick/SearchPane.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickContent.h"
#include "ui/screens/songpick/SymbolButton.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace vocalyte;
using namespace vocalyte::songpick_fixtures;

namespace {

class SongPickSearchTest : public ::testing::Test {
protected:
    // An access of "authorized" lets searches run without asking, "denied" keeps the catalogue
    // out, and an empty string leaves consent undecided. allow is the answer given when asked.
    SongPickView& openSearch(const QString& access = QStringLiteral("authorized"), bool allow = true) {
        m_rig = std::make_unique<PickerRig>(access, allow);
        m_rig->store.add(bundled(QStringLiteral("Moon River"), QStringLiteral("Audrey")));
        m_rig->store.add(bundled(QStringLiteral("Sunrise"), QStringLiteral("Moonlight Band")));
        m_rig->store.add(bundled(QStringLiteral("Yesterday"), QStringLiteral("Four")));
        m_rig->store.save();
        SongPickView& view = m_rig->open();
        view.model().selectTab(SongPickTab::search);
        return view;
    }
    // Looked up on every call rather than kept, since switching tabs can change which pane the
    // content shows.
    SearchPane& pane() { return *m_rig->view().content().paneAs<SearchPane>(); }
    QLineEdit& field() { return pane().searchField().lineEdit(); }

    void type(const QString& text) { QTest::keyClicks(&field(), text); }
    // Waits up to five seconds for the first catalogue row. Callers assert on the result, so a
    // missing answer stops the test there.
    bool waitForResults() {
        return QTest::qWaitFor([&] { return !pane().resultRows().empty(); }, 5000);
    }
    std::vector<QString> localTitles() {
        std::vector<QString> titles;
        for (const Song* song : pane().localResults().songs()) {
            titles.push_back(song->title());
        }
        return titles;
    }

    std::unique_ptr<PickerRig> m_rig;
};

} // namespace

// "m" matches Moon River by title and Sunrise by artist; "oon r" then narrows the list to one
// song. If typing took longer than the debounce delay, an earlier term could have reached the
// catalogue, so the test is skipped rather than failed.
TEST_F(SongPickSearchTest, TheLibraryFilterFollowsEveryKeystrokeAndTheCatalogueIsAskedOnceTypingPauses) {
    SongPickView& view = openSearch();
    EXPECT_TRUE(pane().prompt().isVisibleTo(&view));
    QElapsedTimer typing;
    typing.start();
    field().setFocus();
    QTest::keyClick(&field(), 'm');
    EXPECT_EQ(localTitles(), (std::vector<QString>{QStringLiteral("Moon River"), QStringLiteral("Sunrise")}));
    QTest::keyClicks(&field(), QStringLiteral("oon r"));
    EXPECT_EQ(localTitles(), std::vector<QString>{QStringLiteral("Moon River")});
    EXPECT_FALSE(pane().prompt().isVisibleTo(&view));
    if (typing.elapsed() >= CatalogueSearcher::debounceDelay.count()) {
        GTEST_SKIP() << "the machine was too busy to type quickly";
    }
    ASSERT_TRUE(waitForResults());
    // Only the final text was sent: the pause collapsed six keystrokes into one request,
    // lower-cased as typed.
    EXPECT_EQ(m_rig->catalogue.terms(), std::vector<std::string>{"moon r"});
    ASSERT_EQ(pane().resultRows().size(), 2u);
    EXPECT_EQ(pane().resultRows()[0]->track().title, u"moon r One");
    EXPECT_FALSE(pane().catalogueNote().isVisibleTo(&view));
}

// Row 1 is the second track of the answer, id 102, with genre "Jazz". Clicking it adds a fourth
// song of catalogue kind filed under jazz. hasChanges being false shows the store was saved at
// once.
TEST_F(SongPickSearchTest, AddingAResultStoresItAndTurnsItsMarkIntoTheCheck) {
    SongPickView& view = openSearch();
    type(QStringLiteral("neon"));
    ASSERT_TRUE(waitForResults());
    CatalogueResultRow* row = pane().resultRows().at(1);
    EXPECT_EQ(row->markSymbol(), u"plus.circle");
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_EQ(view.model().songs().size(), 4u);
    const auto added =
        std::find_if(view.model().songs().begin(), view.model().songs().end(),
                     [](const Song* song) { return song->catalogueId() == QStringLiteral("102"); });
    ASSERT_NE(added, view.model().songs().end());
    EXPECT_EQ((*added)->title(), u"neon Two");
    EXPECT_EQ((*added)->sourceKind(), SourceKind::catalogue);
    EXPECT_EQ((*added)->displayGenre(), DisplayGenre::jazz);
    EXPECT_FALSE(m_rig->store.songStore().hasChanges());
    // The same row now reads as added; clicking it again adds nothing.
    ASSERT_EQ(pane().resultRows().at(1), row);
    EXPECT_TRUE(row->alreadyAdded());
    EXPECT_EQ(row->markSymbol(), u"checkmark.circle.fill");
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(view.model().songs().size(), 4u);
    // Row 0, id 101, is still not added, so the check is per identifier.
    EXPECT_FALSE(pane().resultRows().at(0)->alreadyAdded());
    // The library match shows among the local results at once.
    EXPECT_EQ(localTitles(), std::vector<QString>{QStringLiteral("neon Two")});
}

// The server's 500 page reaches the pane as an error text naming the status. It is shown in the
// catalogue note in orange at 0.9 opacity, with no rows.
TEST_F(SongPickSearchTest, AFailedSearchShowsItsDescriptionAndNoRows) {
    SongPickView& view = openSearch();
    type(QStringLiteral("broken"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.model().musicSearcher().errorText().has_value(); }, 5000));
    EXPECT_TRUE(pane().resultRows().empty());
    EXPECT_TRUE(pane().catalogueNote().isVisibleTo(&view));
    EXPECT_EQ(pane().catalogueNote().text(), u"The music catalogue answered with status 500.");
    EXPECT_EQ(pane().catalogueNote().palette().color(QPalette::WindowText),
              Color::withOpacity(Color::orange(), 0.9));
}

// With access denied, nothing is requested even after the debounce delay plus 200 ms, and the
// consent prompt never runs. errorText stays empty, so missing access is not shown as a failed
// search.
TEST_F(SongPickSearchTest, WithoutCatalogueAccessOnlyTheLibraryIsSearched) {
    SongPickView& view = openSearch(QStringLiteral("denied"));
    type(QStringLiteral("moon"));
    EXPECT_EQ(localTitles().size(), 2u);
    QTest::qWait(CatalogueSearcher::debounceDelay.count() + 200);
    EXPECT_TRUE(m_rig->catalogue.terms().empty());
    EXPECT_TRUE(pane().resultRows().empty());
    EXPECT_EQ(pane().catalogueNote().text(),
              u"Allow Apple Music access and sign in to a subscription to search the "
              u"catalog. Local songs still work.");
    EXPECT_EQ(m_rig->consentAsked, 0);
    EXPECT_FALSE(view.model().musicSearcher().errorText());
}

// Undecided access makes the shown pane ask once; the answer here is no, which leaves
// authorization denied. Leaving and returning to the tab must not ask again, and qWait(20) gives
// such a second prompt time to show up.
TEST_F(SongPickSearchTest, ShowingTheSearchPaneAsksForAccessOnlyWhileUndecided) {
    SongPickView& view = openSearch(QString(), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_rig->consentAsked == 1; }, 10000));
    EXPECT_EQ(view.model().musicSearcher().authorization(), music::AuthorizationStatus::denied);
    view.model().selectTab(SongPickTab::discover);
    view.model().selectTab(SongPickTab::search);
    QTest::qWait(20);
    EXPECT_EQ(m_rig->consentAsked, 1);
    type(QStringLiteral("x"));
    EXPECT_TRUE(pane().catalogueNote().text().startsWith(u"Allow Apple Music access"));
}

// "slow" holds the server's answer until released is set, so the searching state can be seen: the
// indicator is shown, the note is hidden, and there are no rows. The indicator goes away once the
// answer lands.
TEST_F(SongPickSearchTest, WhileTheCatalogueIsAskedTheSectionShowsProgressNotANoResultsText) {
    SongPickView& view = openSearch();
    type(QStringLiteral("slow"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.model().musicSearcher().isSearching(); }, 5000));
    EXPECT_TRUE(pane().searchingIndicator().isVisibleTo(&view));
    EXPECT_FALSE(pane().catalogueNote().isVisibleTo(&view));
    EXPECT_TRUE(pane().resultRows().empty());
    m_rig->catalogue.released = true;
    ASSERT_TRUE(waitForResults());
    EXPECT_FALSE(pane().searchingIndicator().isVisibleTo(&view));
}

// Typing "s" after "neon" has answered starts a new pause for "neons". The clear button must
// cancel it and drop the old results at once, so after waiting past the delay, only "neon" was
// ever requested.
TEST_F(SongPickSearchTest, ClearingDropsThePendingSearchAndTheResultsAtOnce) {
    SongPickView& view = openSearch();
    type(QStringLiteral("neon"));
    ASSERT_TRUE(waitForResults());
    type(QStringLiteral("s"));
    ASSERT_TRUE(pane().searchField().clearButton().isVisibleTo(&view));
    QTest::mouseClick(&pane().searchField().clearButton(), Qt::LeftButton);
    EXPECT_TRUE(view.model().search().isEmpty());
    EXPECT_TRUE(field().text().isEmpty());
    EXPECT_TRUE(view.model().musicSearcher().results().empty());
    EXPECT_TRUE(pane().prompt().isVisibleTo(&view));
    EXPECT_FALSE(pane().searchField().clearButton().isVisibleTo(&view));
    QTest::qWait(CatalogueSearcher::debounceDelay.count() + 200);
    EXPECT_EQ(m_rig->catalogue.terms(), std::vector<std::string>{"neon"}); // "neons" never ran
    EXPECT_TRUE(view.model().musicSearcher().results().empty());
}

// A search of only spaces counts as blank for the results, so the prompt is shown and the sections
// are hidden. The field still holds text, so the clear button stays.
TEST_F(SongPickSearchTest, ABlankSearchShowsThePromptAndKeepsTheClearButton) {
    SongPickView& view = openSearch();
    type(QStringLiteral("   "));
    EXPECT_TRUE(pane().prompt().isVisibleTo(&view));
    EXPECT_FALSE(pane().resultsSections().isVisibleTo(&view));
    EXPECT_TRUE(pane().searchField().clearButton().isVisibleTo(&view));
}

// Both no-match texts quote the search untrimmed between curly quotes. Once the pending request is
// cancelled, the catalogue note is expected to show the no-results text.
TEST_F(SongPickSearchTest, NoMatchTextsQuoteTheSearchAsTyped) {
    SongPickView& view = openSearch();
    type(QStringLiteral(" zz top "));
    EXPECT_TRUE(pane().noLocalMatch().isVisibleTo(&view));
    EXPECT_FALSE(pane().localResults().isVisibleTo(&view));
    EXPECT_EQ(pane().noLocalMatch().text(), u"No local songs match \u201C zz top \u201D");
    view.model().musicSearcher().cancelDebounceTask();
    EXPECT_EQ(pane().catalogueNote().text(), u"No Apple Music results for \u201C zz top \u201D");
}

// Going to favorites and back must keep the field's text and both catalogue rows, with no new
// search needed.
TEST_F(SongPickSearchTest, TheSearchKeepsItsTextAndResultsAcrossPanes) {
    SongPickView& view = openSearch();
    type(QStringLiteral("neon"));
    ASSERT_TRUE(waitForResults());
    view.model().selectTab(SongPickTab::favorites);
    view.model().selectTab(SongPickTab::search);
    EXPECT_EQ(field().text(), u"neon");
    EXPECT_EQ(pane().resultRows().size(), 2u);
}

// In the answer, the first track has no artwork address and the second has one. grab() paints the
// row once; the test then waits until the view's artwork images hold the picture under its fully
// encoded address. A later grab must show the red PNG the server sends at a point inside the
// artwork.
TEST_F(SongPickSearchTest, ResultRowsShowTheirArtworkOrAPlaceholder) {
    SongPickView& view = openSearch();
    type(QStringLiteral("art"));
    ASSERT_TRUE(waitForResults());
    CatalogueResultRow* withArt = pane().resultRows().at(1);
    ASSERT_TRUE(withArt->track().artworkUrl(88, 88).has_value());
    EXPECT_FALSE(pane().resultRows().at(0)->track().artworkUrl(88, 88).has_value());
    const QString address = withArt->track().artworkUrl(88, 88)->toString(QUrl::FullyEncoded);
    withArt->grab();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.artwork().image(address) != nullptr; }, 5000));
    const QImage picture = withArt->grab().toImage();
    EXPECT_EQ(picture.pixelColor(16 + 22, 32).red(), 255); // the red stand-in picture
}
