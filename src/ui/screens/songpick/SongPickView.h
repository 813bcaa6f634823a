#pragma once

#include "library/CatalogueSearcher.h"
#include "library/Song.h"
#include "library/SongKinds.h"
#include "ui/kit/AnimationClock.h"
#include "ui/screens/songpick/FilePicker.h"
#include "ui/screens/songpick/ImportAlert.h"
#include "ui/screens/songpick/SongPickLists.h"
#include "ui/screens/songpick/SongPickTab.h"
#include "ui/screens/songpick/SongRow.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;

namespace vocalyte {

class ArtworkImages;
class BattleController;
class SongPickContent;
class SongList;
class SongPickSidebar;
class SongStore;
class SpaceBackgroundView;

namespace net {
class HttpSession;
}

/// The song picker: the screen on which the singer whose turn it is finds a song and picks it,
/// which hands the song to the game and opens the singing screen. It browses the whole library,
/// searches it and the music catalogue, lists songs by genre, marks favourites, imports audio and
/// .lrc files and attaches or removes the lyrics of imported songs. Built afresh on every visit,
/// so its state starts from its initial values each time. Follows the store live. Main thread only.
class SongPickView : public QWidget {
    Q_OBJECT
public:
    using ActiveTab = SongPickTab;
    /// Makes the screen's own catalogue searcher.
    using SearcherFactory = std::function<std::unique_ptr<CatalogueSearcher>()>;

    /// `songs` is every song of `store` sorted by title, kept current; the screen owns it.
    /// `http` loads catalogue artwork.
    SongPickView(BattleController& battle, SongStore& store, std::unique_ptr<SongList> songs,
                 const SearcherFactory& makeSearcher, FilePicker& filePicker, net::HttpSession& http,
                 QWidget* parent = nullptr, const AnimationClock& clock = AnimationClock::steady());
    ~SongPickView() override;

    BattleController& battle() const { return m_battle; }
    SongStore& store() const { return m_store; }
    /// The live library, sorted by title.
    const std::vector<Song*>& songs() const { return m_songs; }

    // View state.
    const QString& search() const { return m_search; }
    ActiveTab activeTab() const { return m_activeTab; }
    const std::vector<Song*>& topHits() const { return m_topHits; }
    std::optional<DisplayGenre> selectedGenre() const { return m_selectedGenre; }
    bool showingFilePicker() const { return m_showingFilePicker; }
    Song* lyricsTarget() const { return m_lyricsTarget; }
    const std::optional<QString>& importError() const { return m_importError; }
    bool isImporting() const { return m_isImporting; }
    CatalogueSearcher& musicSearcher() const { return *m_musicSearcher; }

    // Lists derived from the library, in its order.
    std::vector<Song*> favoriteSongs() const;
    std::vector<Song*> importedSongs() const;
    std::vector<DisplayGenre> genresPresent() const;
    std::vector<Song*> localSearchResults();
    std::vector<Song*> songsOfGenre(DisplayGenre genre) const;
    /// The display name of the current singer, none without one.
    std::optional<QString> singerName() const;

    // Actions.
    /// Hands `song` to the game and moves on to the singing screen.
    void pick(Song* song);
    void toggleFavorite(Song* song);
    /// Opens the file picker for one .lrc file for `song`.
    void pickLyrics(Song* song);
    void removeLyrics(Song* song);
    /// Opens the file picker for audio and .lrc files.
    void addSong();
    void openLobby();
    void selectTab(ActiveTab tab);
    /// The genre pane, always on its grid.
    void selectGenreTab();
    void openGenre(DisplayGenre genre);
    void clearSelectedGenre();
    /// The search field was edited: the library filter follows at once and the catalogue is searched
    /// once typing pauses.
    void setSearch(const QString& text);
    void clearSearch();
    /// Asks for catalogue access when it has not been decided; runs whenever the search field shows.
    void requestCatalogueAccess();
    void addToLibrary(const music::CatalogueTrack& track);
    bool isInLibrary(const music::CatalogueTrack& track) const;
    SongRow makeSongRow(Song* song);
    /// How the file picker closed.
    void handleImportResult(const FilePickOutcome& outcome);
    /// The alert went away, by its button or otherwise.
    void dismissImportAlert();
    /// Draws the top songs once per visit, when the row is still empty.
    void pickTopHits();

    // Pieces, for tests and screenshots.
    SongPickSidebar& sidebar() const { return *m_sidebar; }
    SongPickContent& content() const { return *m_content; }
    QScrollArea& scrollArea() const { return *m_scrollArea; }
    ImportAlert* importAlert() const { return m_importAlert; }
    ArtworkImages& artwork() const { return *m_artwork; }
    const AnimationClock& clock() const { return m_clock; }

Q_SIGNALS:
    /// The view state or the library changed and the screen has been brought up to date.
    void refreshed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void songsChanged();
    void refresh();
    void presentFilePicker();
    void importLyricsFile(const FilePickOutcome& outcome);
    void importSongFiles(const FilePickOutcome& outcome);
    static QCoro::Task<> attachLyricsFile(QPointer<SongPickView> self, QPointer<Song> song,
                                          SongStore& context, QString path);
    static QCoro::Task<> runSongImport(QPointer<SongPickView> self, SongStore& context, QStringList paths);
    void setImportError(const std::optional<QString>& message);
    void setIsImporting(bool importing);
    void searchChanged(const QString& text);
    void animateGenreChange();
    void updateListHover();

    BattleController& m_battle;
    SongStore& m_store;
    std::unique_ptr<SongList> m_songList;
    FilePicker& m_filePicker;
    const AnimationClock& m_clock;
    std::vector<Song*> m_songs;
    SongPickLists::LocalSearchIndex m_searchIndex;
    mutable std::optional<QSet<QString>> m_catalogueIds;

    QString m_search;
    ActiveTab m_activeTab = ActiveTab::discover;
    std::vector<Song*> m_topHits;
    std::optional<DisplayGenre> m_selectedGenre;
    bool m_showingFilePicker = false;
    QPointer<Song> m_lyricsTarget;
    std::optional<QString> m_importError;
    bool m_isImporting = false;
    std::unique_ptr<CatalogueSearcher> m_musicSearcher;

    ArtworkImages* m_artwork;
    SpaceBackgroundView* m_background;
    SongPickSidebar* m_sidebar;
    QScrollArea* m_scrollArea;
    SongPickContent* m_content;
    QPointer<ImportAlert> m_importAlert;
};

} // namespace vocalyte
