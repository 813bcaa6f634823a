/*
 * `SongPickModel` holds the picker's view state and turns library, turn and catalogue-search
 * changes into one `changed` signal that the widgets observe. The derived lists are computed again
 * from `m_songs`; `songsChanged` refreshes `m_songs` together with the search index and the cached
 * catalogue identifiers. File picking is a handshake: `presentFilePicker` emits
 * `filePickerRequested`, with `m_lyricsTarget` choosing between lyrics and songs, and
 * `filePickerClosed` routes the outcome. Lyric attachment and song import run as coroutines that
 * hold `QPointer`s, so they can finish after the model is gone without touching it.
 */
#include "ui/screens/songpick/SongPickModel.h"

#include "game/BattleController.h"
#include "library/SongList.h"
#include "library/SongStore.h"
#include "ui/screens/songpick/ImportMessages.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vocalyte {

SongPickModel::SongPickModel(BattleController& battle, SongStore& store, std::unique_ptr<SongList> songs,
                             const SearcherFactory& makeSearcher, QObject* parent)
    : QObject(parent)
    , m_battle(battle)
    , m_store(store)
    , m_songList(std::move(songs))
    , m_songs(m_songList->songs())
    , m_musicSearcher(makeSearcher()) {
    connect(m_songList.get(), &SongList::songsChanged, this, &SongPickModel::songsChanged);
    // The singer's name follows whoever is choosing now.
    connect(&m_battle, &BattleController::playersChanged, this, &SongPickModel::changed);
    connect(&m_battle, &BattleController::turnIndexChanged, this, &SongPickModel::changed);
    // All four searcher signals collapse into `changed`, so the widgets re-read the searcher's
    // state on any of them.
    for (const auto signal :
         {&CatalogueSearcher::resultsChanged, &CatalogueSearcher::isSearchingChanged,
          &CatalogueSearcher::errorTextChanged, &CatalogueSearcher::authorizationChanged}) {
        connect(m_musicSearcher.get(), signal, this, &SongPickModel::changed);
    }
}

SongPickModel::~SongPickModel() = default;

std::vector<Song*> SongPickModel::favoriteSongs() const {
    return SongPickLists::favoriteSongs(m_songs);
}

std::vector<Song*> SongPickModel::importedSongs() const {
    return SongPickLists::importedSongs(m_songs);
}

std::vector<DisplayGenre> SongPickModel::genresPresent() const {
    return SongPickLists::genresPresent(m_songs);
}

std::vector<Song*> SongPickModel::localSearchResults() {
    return m_searchIndex.results(m_songs, m_search);
}

std::vector<Song*> SongPickModel::songsOfGenre(DisplayGenre genre) const {
    return SongPickLists::songsOfGenre(m_songs, genre);
}

std::optional<QString> SongPickModel::singerName() const {
    const std::optional<Player> player = m_battle.currentPlayer();
    return player ? std::optional(player->displayName()) : std::nullopt;
}

void SongPickModel::pick(Song* song) {
    // A null song is ignored, so a row without a song changes neither the game nor the screen.
    if (!song) {
        return;
    }
    m_battle.setSelectedSong(song);
    m_battle.setScreen(BattleController::Screen::performing);
}

void SongPickModel::toggleFavorite(Song* song) {
    // The flag is flipped before the save, so the save includes the new value.
    song->setIsFavorite(!song->isFavorite());
    // A failed save leaves the change pending in the store, which saves it later.
    m_store.saveUnlessLocked();
}

void SongPickModel::pickLyrics(Song* song) {
    // While the file picker is up, a second request is ignored, so `m_lyricsTarget` cannot change
    // before the first outcome arrives.
    if (m_showingFilePicker) {
        return;
    }
    m_lyricsTarget = song;
    presentFilePicker();
}

void SongPickModel::removeLyrics(Song* song) {
    song->setLyrics({});
    m_store.saveUnlessLocked();
}

void SongPickModel::addSong() {
    if (m_showingFilePicker) {
        return;
    }
    m_lyricsTarget = nullptr;
    presentFilePicker();
}

void SongPickModel::openLobby() {
    m_battle.setLobbyPresented(true);
}

void SongPickModel::selectTab(ActiveTab tab) {
    // Re-selecting the shown tab emits nothing, whereas `selectGenreTab` always emits and also
    // returns the genre pane to its grid.
    if (tab == m_activeTab) {
        return;
    }
    m_activeTab = tab;
    Q_EMIT changed();
}

void SongPickModel::selectGenreTab() {
    m_activeTab = ActiveTab::genre;
    m_selectedGenre.reset();
    Q_EMIT changed();
}

void SongPickModel::openGenre(DisplayGenre genre) {
    if (m_selectedGenre == genre) {
        return;
    }
    // Emitted while `m_selectedGenre` still holds the old value, so observers see what is about to
    // go away.
    Q_EMIT selectedGenreChanging();
    m_selectedGenre = genre;
    Q_EMIT changed();
}

void SongPickModel::clearSelectedGenre() {
    if (!m_selectedGenre) {
        return;
    }
    Q_EMIT selectedGenreChanging();
    m_selectedGenre.reset();
    Q_EMIT changed();
}

void SongPickModel::setSearch(const QString& text) {
    // Identical text returns early, so neither the searcher nor the observers hear about it.
    if (text == m_search) {
        return;
    }
    m_search = text;
    searchChanged(text);
    Q_EMIT changed();
}

void SongPickModel::searchChanged(const QString& text) {
    m_musicSearcher->search(text);
}

void SongPickModel::clearSearch() {
    // The pending debounced search is cancelled and the results and error are emptied before
    // `setSearch` clears the text, which also hands the empty text to the searcher.
    m_musicSearcher->cancelDebounceTask();
    m_musicSearcher->setResults({});
    m_musicSearcher->setErrorText(std::nullopt);
    setSearch(QString());
}

void SongPickModel::requestCatalogueAccess() {
    // The searcher guards itself; the request may outlive the picker.
    m_musicSearcher->requestAuthorizationIfNeeded();
}

void SongPickModel::addToLibrary(const music::CatalogueTrack& track) {
    m_musicSearcher->importToLibrary(track, m_store);
}

bool SongPickModel::isInLibrary(const music::CatalogueTrack& track) const {
    // Built on the first query after construction or after `songsChanged` resets it; `mutable`
    // allows this from a const method.
    if (!m_catalogueIds) {
        m_catalogueIds = SongPickLists::catalogueIdentifiers(m_songs);
    }
    return m_catalogueIds->contains(track.id);
}

SongRow SongPickModel::makeSongRow(Song* song) {
    SongRow row;
    row.song = song;
    row.onPick = [this, song] { pick(song); };
    row.onToggleFavorite = [this, song] { toggleFavorite(song); };
    // Only imported songs get a lyrics action, and only those that already have lyrics get a
    // remove action. Each closure captures `this` and the song, so it stays usable only while both
    // live.
    if (song->sourceKind() == SourceKind::imported) {
        row.onPickLyrics = [this, song] { pickLyrics(song); };
        if (!song->lyrics().empty()) {
            row.onRemoveLyrics = [this, song] { removeLyrics(song); };
        }
    }
    return row;
}

void SongPickModel::pickTopHits() {
    // The draw happens once per model, which means once per visit. With an empty library the draw
    // stays empty, so each call draws again and emits `changed`.
    if (m_topHits.empty()) {
        m_topHits = SongPickLists::randomTopHits(m_songs);
        Q_EMIT changed();
    }
}

void SongPickModel::presentFilePicker() {
    // Lyrics take a single .lrc file; songs take every importable type, several at a time.
    const bool forLyrics = m_lyricsTarget != nullptr;
    FilePickRequest request;
    request.types = forLyrics ? std::vector{SongImporter::lrcType()} : SongImporter::importableTypes();
    request.allowsMultipleSelection = !forLyrics;
    request.title = forLyrics ? QStringLiteral("Choose Lyrics (.lrc)") : QStringLiteral("Add Songs");
    // Set before the emit, so a close that arrives synchronously finds it set and clears it.
    m_showingFilePicker = true;
    Q_EMIT filePickerRequested(request);
}

void SongPickModel::filePickerClosed(const FilePickOutcome& outcome) {
    m_showingFilePicker = false;
    handleImportResult(outcome);
}

void SongPickModel::handleImportResult(const FilePickOutcome& outcome) {
    if (m_lyricsTarget) {
        importLyricsFile(outcome);
    } else {
        importSongFiles(outcome);
    }
}

void SongPickModel::importLyricsFile(const FilePickOutcome& outcome) {
    // The target is cleared whatever the outcome, so the next pick starts without a target.
    Song* song = std::exchange(m_lyricsTarget, nullptr);
    if (outcome.errorText) {
        setImportError(*outcome.errorText);
        return;
    }
    // No paths means the picker was cancelled; a song deleted meanwhile has a null `QPointer`.
    if (outcome.paths.isEmpty() || !song) {
        return;
    }
    // The file is read off the main thread; the picker may be gone by the time it has been.
    attachLyricsFile(QPointer<SongPickModel>(this), QPointer<Song>(song), m_store, outcome.paths.front());
}

QCoro::Task<> SongPickModel::attachLyricsFile(QPointer<SongPickModel> self, QPointer<Song> song,
                                              SongStore& store, QString path) {
    const SongImporter::LyricsAttachment attachment = co_await SongImporter::attachLyrics(path, *song, store);
    // Success shows nothing, and the message is skipped when either the model or the song has gone
    // during the read.
    if (attachment == SongImporter::LyricsAttachment::attached || !self || !song) {
        co_return;
    }
    const QString name = QFileInfo(path).fileName();
    // A file too large to be lyrics gets the message a song import gives it, not a timing hint.
    self->setImportError(attachment == SongImporter::LyricsAttachment::tooLarge
                             ? ImportMessages::unreadableFiles({name})
                             : ImportMessages::lyricsWithoutTimedLines(name));
}

void SongPickModel::importSongFiles(const FilePickOutcome& outcome) {
    if (outcome.errorText) {
        setImportError(*outcome.errorText);
        return;
    }
    if (outcome.paths.isEmpty()) {
        return;
    }
    setIsImporting(true);
    // The import starts once this event is handled, and then runs on by itself: nothing cancels it,
    // not even leaving the picker, which it stops touching once the picker is gone.
    const QPointer<SongPickModel> self(this);
    const QPointer<SongStore> store(&m_store);
    // Queued on the application object rather than `this`, so the import still starts if the model
    // is destroyed first; only the store is checked before starting.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, store, paths = outcome.paths] {
            if (store) {
                runSongImport(self, *store, paths);
            }
        },
        Qt::QueuedConnection);
}

QCoro::Task<> SongPickModel::runSongImport(QPointer<SongPickModel> self, SongStore& store,
                                           QStringList paths) {
    const SongImporter::ImportResult result = co_await SongImporter::importFiles(std::move(paths), store);
    // The import has finished, but a model deleted meanwhile gets no state updates.
    if (!self) {
        co_return;
    }
    self->setIsImporting(false);
    // The summary replaces whatever message was showing.
    self->setImportError(ImportMessages::importErrorSummary(result));
    if (!result.importedSongs.empty()) {
        // The view switches to Your Songs only when at least one song came in.
        self->selectTab(ActiveTab::yourSongs);
    }
}

void SongPickModel::setIsImporting(bool importing) {
    if (importing != m_isImporting) {
        m_isImporting = importing;
        Q_EMIT changed();
    }
}

void SongPickModel::setImportError(const std::optional<QString>& message) {
    // Emits even when the message is unchanged, so a repeated error still reaches the view.
    m_importError = message;
    Q_EMIT importErrorChanged();
}

void SongPickModel::dismissImportError() {
    setImportError(std::nullopt);
}

void SongPickModel::songsChanged() {
    // Both caches are dropped together with the new list, so no later search or library check
    // reads the old songs.
    m_songs = m_songList->songs();
    m_searchIndex.invalidate();
    m_catalogueIds.reset();
    Q_EMIT changed();
}

} // namespace vocalyte
