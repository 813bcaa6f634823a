// Renders the song picker's panes, empty and full, its busy ADD SONG button, a hovered row, controls
// walked to with the keyboard, a context menu and the import alert into PNG files at 1280 × 800, so the
// look can be checked by eye.
//   vocalyte_songpick_gallery <output folder>

#include "GalleryApplication.h"
#include "game/BattleController.h"
#include "library/CatalogueSearcher.h"
#include "library/SongList.h"
#include "platform/files/FileReference.h"
#include "platform/net/HttpSession.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"
#include "ui/screens/songpick/AddSongButton.h"
#include "ui/screens/songpick/CatalogueResultRow.h"
#include "ui/screens/songpick/DiscoverPane.h"
#include "ui/screens/songpick/GenrePanes.h"
#include "ui/screens/songpick/GenreTile.h"
#include "ui/screens/songpick/SearchField.h"
#include "ui/screens/songpick/SearchPane.h"
#include "ui/screens/songpick/SidebarTabButton.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickContent.h"
#include "ui/screens/songpick/SongPickFixtures.h"
#include "ui/screens/songpick/SongPickSidebar.h"
#include "ui/screens/songpick/SongPickView.h"
#include "ui/screens/songpick/SymbolButton.h"
#include "ui/screens/songpick/TopSongTile.h"

#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace vocalyte;
using namespace vocalyte::songpick_fixtures;

namespace {

/// The reference of a file that was there at the import and is gone now.
QByteArray missingFileReference() {
    // The temporary folder and the empty file in it are deleted when the function returns, so the
    // returned reference points to a file that no longer exists. The result is empty when the file
    // cannot be created or no reference can be made for it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Lost Tape.mp3"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    file.close();
    return files::FileReference::create(path).value_or(QByteArray());
}

// One picker on its own store, with the given library and catalogue access.
class Scene {
public:
    // With songCount above zero, the library gets four songs beyond the filled ones: two imported,
    // one whose file is gone and one from the catalogue. The store is then saved. `access` is
    // written as the stored music authorization. The consent's question answers false, so no real
    // consent is ever given.
    Scene(int songCount, const QString& access, bool withSinger = true) {
        fillLibrary(m_store, songCount);
        if (songCount > 0) {
            m_store.add(imported(QStringLiteral("Bedroom Demo"), false));
            m_store.add(imported(QStringLiteral("Garage Anthem"), true));
            // An imported song whose file was deleted since.
            Song::Fields moved = imported(QStringLiteral("Lost Tape"), true);
            moved.fileReference = missingFileReference();
            m_store.add(std::move(moved));
            m_store.add(catalogueSong(QStringLiteral("Catalogue Hit"), QStringLiteral("77")));
            m_store.save();
        }
        // When there is a singer, the battle has two players with only the first named, and it
        // stands on the song-pick screen.
        if (withSinger) {
            m_battle.setPlayerCount(2);
            m_battle.preparePlayers();
            m_battle.setName(QStringLiteral("Ava"), 0);
            m_battle.setScreen(BattleController::Screen::songPick);
        }
        auto settings = std::make_shared<QSettings>(m_settingsFolder.filePath(QStringLiteral("s.ini")),
                                                    QSettings::IniFormat);
        settings->setValue(QStringLiteral("music/authorization"), access);
        auto consent = std::make_shared<music::CatalogueConsent>(
            settings, []() -> QCoro::Task<bool> { co_return false; });
        // The searcher factory captures `this`, so it relies on the Scene's members. m_view is
        // declared last, so it is destroyed before the HTTP session, file picker, clock and cache
        // it was given.
        m_view = std::make_unique<SongPickView>(
            m_battle, m_store.songStore(), std::make_unique<SongList>(m_store.songStore()),
            [this, consent] {
                return std::make_unique<CatalogueSearcher>(
                    music::Catalogue(m_http, QUrl(QStringLiteral("http://127.0.0.1:9"))), consent);
            },
            m_files, m_http, m_clock, m_cache);
        m_view->resize(1280, 800);
        m_view->show();
        // The pointer is moved to five pixels inside the bottom-right corner.
        settle();
        // The pointer rests in an empty corner unless a picture asks for a hover.
        QTest::mouseMove(m_view.get(), QPoint(1275, 795));
    }

    SongPickView& view() { return *m_view; }
    ScriptedFilePicker& files() { return m_files; }

    // Waits for pending events, moves the animation clock on two seconds so running animations
    // end, then waits again so the new frame is painted.
    void settle() {
        QTest::qWait(60);
        m_clock.advance(2.0);
        QTest::qWait(40);
    }

    // Every picture settles first, so focus or hover changes made just before it have finished
    // animating.
    void render(const QString& name) {
        settle();
        tools::GalleryApplication::save(*m_view, name);
    }

    /// Renders the picker walked with the keyboard to `control`.
    void renderFocused(QWidget& control, const QString& name) {
        tools::GalleryApplication::focusWithKeyboard(control);
        render(name);
    }

private:
    QTemporaryDir m_settingsFolder;
    TemporaryStore m_store;
    BattleController m_battle;
    ManualAnimationClock m_clock{10.0};
    RenderCache m_cache;
    ScriptedFilePicker m_files;
    net::HttpSession m_http;
    std::unique_ptr<SongPickView> m_view;
};

// Four tracks by the same artist. The last uses id "77", the same id as the catalogue song added
// to every non-empty Scene.
std::vector<music::CatalogueTrack> catalogueResults() {
    std::vector<music::CatalogueTrack> tracks;
    const char* const titles[] = {"Neon Heart", "Neon Skyline (Live)", "Neon Rain", "Catalogue Hit"};
    const char* const ids[] = {"501", "502", "503", "77"};
    for (int i = 0; i < 4; ++i) {
        tracks.push_back({.id = QString::fromLatin1(ids[i]),
                          .title = QString::fromLatin1(titles[i]),
                          .artistName = QStringLiteral("Nova Kay"),
                          .genreNames = {QStringLiteral("Pop")}});
    }
    return tracks;
}

void type(SongPickView& view, const QString& text) {
    // Sets the search field's text directly, so it expects the search pane to be the one showing.
    auto* pane = view.content().paneAs<SearchPane>();
    pane->searchField().lineEdit().setText(text);
}

void hoverFirstRow(SongListView& list) {
    QTest::mouseMove(&list, list.rowRect(1).center());
}

void renderDiscover() {
    {
        Scene empty(0, QStringLiteral("authorized"), false);
        empty.render(QStringLiteral("discover-empty"));
    }

    Scene full(40, QStringLiteral("authorized"));
    hoverFirstRow(full.view().content().paneAs<DiscoverPane>()->songList());
    full.render(QStringLiteral("discover-full"));
    // Scrolls the page 420 pixels down, then hovers a row again, because the row under the pointer
    // has moved.
    full.view().scrollArea().verticalScrollBar()->setValue(420);
    hoverFirstRow(full.view().content().paneAs<DiscoverPane>()->songList());
    full.render(QStringLiteral("discover-scrolled"));
    // Tab reaches a tile out of view: the page and the strip scroll to it.
    full.renderFocused(*full.view().content().paneAs<DiscoverPane>()->topSongTiles().at(6),
                       QStringLiteral("discover-keyboard-tile"));
    full.renderFocused(full.view().sidebar().tabButton(SongPickTab::search),
                       QStringLiteral("discover-keyboard-sidebar"));
    full.renderFocused(full.view().sidebar().addSongButton(), QStringLiteral("discover-keyboard-add-song"));
    // The list's current row, moved down by the arrows, scrolls into view.
    SongListView& list = full.view().content().paneAs<DiscoverPane>()->songList();
    tools::GalleryApplication::focusWithKeyboard(list);
    // Three Down presses move the list's current row from where keyboard focus put it.
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(&list, Qt::Key_Down);
    }
    full.render(QStringLiteral("discover-keyboard-list"));
}

void renderSearch() {
    {
        // With the "denied" authorization, typing a query shows the no-access state instead of
        // results.
        Scene denied(40, QStringLiteral("denied"));
        denied.view().model().selectTab(SongPickTab::search);
        type(denied.view(), QStringLiteral("Nova"));
        denied.render(QStringLiteral("search-no-access"));
    }
    Scene scene(40, QStringLiteral("authorized"));
    scene.view().model().selectTab(SongPickTab::search);
    scene.render(QStringLiteral("search-blank"));
    type(scene.view(), QStringLiteral("neon"));
    // The debounced search is cancelled before results are set by hand, so a real search cannot
    // replace them after it fires.
    scene.view().model().musicSearcher().cancelDebounceTask();
    scene.view().model().musicSearcher().setResults(catalogueResults());
    scene.render(QStringLiteral("search-results"));
    auto* pane = scene.view().content().paneAs<SearchPane>();
    scene.renderFocused(pane->searchField().lineEdit(), QStringLiteral("search-keyboard-field"));
    scene.renderFocused(*pane->resultRows().at(1), QStringLiteral("search-keyboard-row"));
    // Clearing the results and setting an error text gives the error state without any request.
    scene.view().model().musicSearcher().setResults({});
    scene.view().model().musicSearcher().setErrorText(
        QStringLiteral("The music catalogue answered with status 503."));
    scene.render(QStringLiteral("search-error"));
    // A query with surrounding spaces and no matches, with the error cleared, gives the no-matches
    // state.
    type(scene.view(), QStringLiteral("  zzz top "));
    scene.view().model().musicSearcher().cancelDebounceTask();
    scene.view().model().musicSearcher().setErrorText(std::nullopt);
    scene.render(QStringLiteral("search-no-matches"));
}

void renderGenres() {
    {
        // Built with a singer, unlike the empty discover scene.
        Scene empty(0, QStringLiteral("authorized"));
        empty.view().model().selectGenreTab();
        empty.render(QStringLiteral("genre-empty"));
    }

    Scene full(40, QStringLiteral("authorized"));
    full.view().model().selectGenreTab();
    full.render(QStringLiteral("genre-grid"));
    full.renderFocused(*full.view().content().paneAs<GenreGridPane>()->grid().tiles().at(4),
                       QStringLiteral("genre-grid-keyboard"));
    // The detail shot opens the jazz genre from the grid state shown before it.
    full.view().model().openGenre(DisplayGenre::jazz);
    full.render(QStringLiteral("genre-detail"));
    full.renderFocused(full.view().content().paneAs<GenreDetailPane>()->backButton(),
                       QStringLiteral("genre-detail-keyboard"));
}

void renderLibraryPanes() {
    {
        Scene empty(0, QStringLiteral("authorized"));
        empty.view().model().selectTab(SongPickTab::favorites);
        empty.render(QStringLiteral("favorites-empty"));
        empty.view().model().selectTab(SongPickTab::yourSongs);
        empty.render(QStringLiteral("yoursongs-empty"));
    }

    Scene full(40, QStringLiteral("authorized"));
    full.view().model().selectTab(SongPickTab::favorites);
    full.render(QStringLiteral("favorites-full"));
    full.view().model().selectTab(SongPickTab::yourSongs);
    // The first SongListView found among the content's children is the one hovered.
    hoverFirstRow(*full.view().content().findChild<SongListView*>());
    full.render(QStringLiteral("yoursongs-full"));
}

void renderImporting() {
    Scene scene(40, QStringLiteral("authorized"));
    // The add-song flow is started first, and the picker then hands it three paths: one fixture
    // file and two that do not exist. The busy button is saved at once, without settling, so the
    // import is still running in the picture.
    scene.view().model().addSong();
    const QString fixtures = QStringLiteral(VOCALYTE_FIXTURES_DIR "/library/");
    scene.files().choose({fixtures + QStringLiteral("tone-id3.mp3"), QStringLiteral("/nonexistent/b.mp3"),
                          QStringLiteral("/nonexistent/c.lrc")});
    tools::GalleryApplication::save(scene.view(), QStringLiteral("add-song-importing"));
    // Waits up to five seconds for the import to end. On timeout it only reports to stderr and
    // goes on.
    if (!QTest::qWaitFor([&] { return !scene.view().model().isImporting(); }, 5000)) {
        std::fprintf(stderr, "the import did not finish\n");
    }
    scene.settle();
    // Saved only if the import produced an alert.
    if (ImportAlert* alert = scene.view().importAlert()) {
        alert->adjustSize();
        tools::GalleryApplication::save(*alert, QStringLiteral("import-alert"));
    }
}

void renderContextMenu() {
    Scene scene(40, QStringLiteral("authorized"));
    scene.view().model().selectTab(SongPickTab::yourSongs);
    auto* list = scene.view().content().findChild<SongListView*>();
    // Takes the first row whose context menu has exactly two actions, saves that menu, deletes it
    // and stops. If no row's menu has two actions, no picture is made.
    for (int i = 0; i < list->count(); ++i) {
        if (QMenu* menu = list->makeContextMenu(i); menu && menu->actions().size() == 2) {
            menu->adjustSize();
            tools::GalleryApplication::save(*menu, QStringLiteral("row-context-menu"));
            delete menu;
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // The program's own style, so that the row's menu shows as the player sees it.
    const tools::GalleryApplication app(
        argc, argv, {.defaultFolder = {}, .takesPixelRatio = false, .programStyle = true});
    // Without an output folder, the program renders nothing and exits with status 2.
    if (!app.hasFolder()) {
        return 2;
    }
    // Each render function builds its own Scenes, each on a fresh store and settings folder, so
    // the pictures of one pane do not affect another.
    renderDiscover();
    renderSearch();
    renderGenres();
    renderLibraryPanes();
    renderImporting();
    renderContextMenu();
    return 0;
}
