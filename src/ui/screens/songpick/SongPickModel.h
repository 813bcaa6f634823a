#pragma once

#include "library/CatalogueSearcher.h"
#include "library/Song.h"
#include "library/SongKinds.h"
#include "ui/screens/songpick/FilePicker.h"
#include "ui/screens/songpick/SongPickLists.h"
#include "ui/screens/songpick/SongPickTab.h"
#include "ui/screens/songpick/SongRow.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vocalyte {

class BattleController;
class SongList;
class SongStore;

/// What the song picker knows and does, without a widget: its view state, the lists it derives from
/// the live library, the actions of its panes and rows, the file imports and the catalogue search.
/// The picker's widgets observe it and call its actions. Made afresh with each picker, so its state
/// starts from its initial values on every visit. Main thread only.
class SongPickModel : public QObject {
    Q_OBJECT
public:
    using ActiveTab = SongPickTab;
    /// Makes the picker's own catalogue searcher.
    using SearcherFactory = std::function<std::unique_ptr<CatalogueSearcher>()>;

    /// `songs` is every song of `store` sorted by title, kept current; the model owns it.
    SongPickModel(BattleController& battle, SongStore& store, std::unique_ptr<SongList> songs,
                  const SearcherFactory& makeSearcher, QObject* parent = nullptr);
    ~SongPickModel() override;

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
    /// The file picker closed with `outcome`.
    void filePickerClosed(const FilePickOutcome& outcome);
    /// How the file picker closed: imports the lyrics or the songs picked.
    void handleImportResult(const FilePickOutcome& outcome);
    /// The import message was dismissed.
    void dismissImportError();
    /// Draws the top songs once per visit, when the row is still empty.
    void pickTopHits();

Q_SIGNALS:
    /// The view state, the library or the current singer changed.
    void changed();
    /// The import message appeared, changed or went away.
    void importErrorChanged();
    /// The file picker is to be shown for `request`; its outcome goes to `filePickerClosed`.
    void filePickerRequested(const FilePickRequest& request);
    /// The open genre is about to change; what shows it may take a picture of it first.
    void selectedGenreChanging();

private:
    void songsChanged();
    void presentFilePicker();
    void importLyricsFile(const FilePickOutcome& outcome);
    void importSongFiles(const FilePickOutcome& outcome);
    static QCoro::Task<> attachLyricsFile(QPointer<SongPickModel> self, QPointer<Song> song, SongStore& store,
                                          QString path);
    static QCoro::Task<> runSongImport(QPointer<SongPickModel> self, SongStore& store, QStringList paths);
    void setImportError(const std::optional<QString>& message);
    void setIsImporting(bool importing);
    void searchChanged(const QString& text);

    BattleController& m_battle;
    SongStore& m_store;
    std::unique_ptr<SongList> m_songList;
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
};

} // namespace vocalyte
