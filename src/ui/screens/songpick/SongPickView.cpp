#include "ui/screens/songpick/SongPickView.h"

#include "game/BattleController.h"
#include "library/Song.h"
#include "library/SongList.h"
#include "library/SongStore.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/screens/songpick/ArtworkImages.h"
#include "ui/screens/songpick/CrossFade.h"
#include "ui/screens/songpick/ImportAlert.h"
#include "ui/screens/songpick/ImportMessages.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickContent.h"
#include "ui/screens/songpick/SongPickSidebar.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>

namespace vocalyte {

namespace {

constexpr double genreTransition = 0.2;

QScrollArea* makeScrollArea() {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setAttribute(Qt::WA_TranslucentBackground);
    area->viewport()->setAutoFillBackground(false);
    // Not even as the root of a picture of the panes (the genre cross-fade's): the backdrop shows through.
    area->viewport()->setAttribute(Qt::WA_NoSystemBackground);
    area->setAutoFillBackground(false);
    return area;
}

} // namespace

SongPickView::SongPickView(BattleController& battle, SongStore& store, std::unique_ptr<SongList> songs,
                           const SearcherFactory& makeSearcher, FilePicker& filePicker,
                           net::HttpSession& http, QWidget* parent, const AnimationClock& clock)
    : QWidget(parent)
    , m_battle(battle)
    , m_store(store)
    , m_songList(std::move(songs))
    , m_filePicker(filePicker)
    , m_clock(clock)
    , m_songs(m_songList->songs())
    , m_musicSearcher(makeSearcher())
    , m_artwork(new ArtworkImages(http, this))
    , m_background(new SpaceBackgroundView({false, false, false, UFOStyle::purpleRed}, this, clock))
    , m_sidebar(new SongPickSidebar({[this] { openLobby(); }, [this](ActiveTab tab) { selectTab(tab); },
                                     [this] { selectGenreTab(); }, [this] { addSong(); }},
                                    nullptr, clock))
    , m_scrollArea(makeScrollArea())
    , m_content(new SongPickContent(*this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sidebar);
    row->addWidget(m_scrollArea, 1);
    m_scrollArea->setWidget(m_content);
    // A scroll area fills its content's background; left filled with an opaque colour that is never
    // drawn, Qt would take the panes for opaque and stop repainting the backdrop behind them.
    m_content->setAutoFillBackground(false);
    m_background->lower();

    connect(m_songList.get(), &SongList::songsChanged, this, &SongPickView::songsChanged);
    // The chip names whoever is choosing now.
    connect(&m_battle, &BattleController::playersChanged, this, &SongPickView::refresh);
    connect(&m_battle, &BattleController::turnIndexChanged, this, &SongPickView::refresh);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &SongPickView::updateListHover);
    for (const auto signal :
         {&CatalogueSearcher::resultsChanged, &CatalogueSearcher::isSearchingChanged,
          &CatalogueSearcher::errorTextChanged, &CatalogueSearcher::authorizationChanged}) {
        connect(m_musicSearcher.get(), signal, this, &SongPickView::refresh);
    }
    refresh();
}

SongPickView::~SongPickView() {
    // The panes read the view while they go; take them down first.
    delete m_scrollArea;
}

std::vector<Song*> SongPickView::favoriteSongs() const {
    return SongPickLists::favoriteSongs(m_songs);
}

std::vector<Song*> SongPickView::importedSongs() const {
    return SongPickLists::importedSongs(m_songs);
}

std::vector<DisplayGenre> SongPickView::genresPresent() const {
    return SongPickLists::genresPresent(m_songs);
}

std::vector<Song*> SongPickView::localSearchResults() {
    return m_searchIndex.results(m_songs, m_search);
}

std::vector<Song*> SongPickView::songsOfGenre(DisplayGenre genre) const {
    return SongPickLists::songsOfGenre(m_songs, genre);
}

std::optional<QString> SongPickView::singerName() const {
    const std::optional<Player> player = m_battle.currentPlayer();
    return player ? std::optional(player->displayName()) : std::nullopt;
}

void SongPickView::pick(Song* song) {
    if (!song) {
        return;
    }
    m_battle.setSelectedSong(song);
    m_battle.setScreen(BattleController::Screen::performing);
}

void SongPickView::toggleFavorite(Song* song) {
    song->setIsFavorite(!song->isFavorite());
    // A failed save leaves the change pending in the context, which saves it later.
    m_store.save();
}

void SongPickView::pickLyrics(Song* song) {
    if (m_showingFilePicker) {
        return;
    }
    m_lyricsTarget = song;
    presentFilePicker();
}

void SongPickView::removeLyrics(Song* song) {
    song->setLyrics({});
    m_store.save();
}

void SongPickView::addSong() {
    if (m_showingFilePicker) {
        return;
    }
    m_lyricsTarget = nullptr;
    presentFilePicker();
}

void SongPickView::openLobby() {
    m_battle.setLobbyPresented(true);
}

void SongPickView::selectTab(ActiveTab tab) {
    if (tab == m_activeTab) {
        return;
    }
    m_activeTab = tab;
    refresh();
}

void SongPickView::selectGenreTab() {
    m_activeTab = ActiveTab::genre;
    m_selectedGenre.reset();
    refresh();
}

void SongPickView::openGenre(DisplayGenre genre) {
    if (m_selectedGenre == genre) {
        return;
    }
    animateGenreChange();
    m_selectedGenre = genre;
    refresh();
}

void SongPickView::clearSelectedGenre() {
    if (!m_selectedGenre) {
        return;
    }
    animateGenreChange();
    m_selectedGenre.reset();
    refresh();
}

void SongPickView::animateGenreChange() {
    if (isVisible()) {
        CrossFade::start(*m_scrollArea->viewport(), genreTransition, m_clock);
    }
}

void SongPickView::setSearch(const QString& text) {
    if (text == m_search) {
        return;
    }
    m_search = text;
    searchChanged(text);
    refresh();
}

void SongPickView::searchChanged(const QString& text) {
    m_musicSearcher->search(text);
}

void SongPickView::clearSearch() {
    m_musicSearcher->cancelDebounceTask();
    m_musicSearcher->setResults({});
    m_musicSearcher->setErrorText(std::nullopt);
    setSearch(QString());
}

void SongPickView::requestCatalogueAccess() {
    // The searcher guards itself; the task may outlive the screen.
    m_musicSearcher->requestAuthorizationIfNeeded();
}

void SongPickView::addToLibrary(const music::CatalogueTrack& track) {
    m_musicSearcher->importToLibrary(track, m_store);
}

bool SongPickView::isInLibrary(const music::CatalogueTrack& track) const {
    if (!m_catalogueIds) {
        m_catalogueIds = SongPickLists::catalogueIdentifiers(m_songs);
    }
    return m_catalogueIds->contains(track.id);
}

SongRow SongPickView::makeSongRow(Song* song) {
    SongRow row;
    row.song = song;
    row.onPick = [this, song] { pick(song); };
    row.onToggleFavorite = [this, song] { toggleFavorite(song); };
    if (song->sourceKind() == SourceKind::imported) {
        row.onPickLyrics = [this, song] { pickLyrics(song); };
        if (!song->lyrics().empty()) {
            row.onRemoveLyrics = [this, song] { removeLyrics(song); };
        }
    }
    return row;
}

void SongPickView::pickTopHits() {
    if (m_topHits.empty()) {
        m_topHits = SongPickLists::randomTopHits(m_songs);
        refresh();
    }
}

void SongPickView::presentFilePicker() {
    const bool forLyrics = m_lyricsTarget != nullptr;
    FilePickRequest request;
    request.types = forLyrics ? std::vector{SongImporter::lrcType()} : SongImporter::importableTypes();
    request.allowsMultipleSelection = !forLyrics;
    request.title = forLyrics ? QStringLiteral("Choose Lyrics (.lrc)") : QStringLiteral("Add Songs");
    m_showingFilePicker = true;
    QPointer<SongPickView> self(this);
    m_filePicker.present(this, request, [self](const FilePickOutcome& outcome) {
        if (self) {
            self->m_showingFilePicker = false;
            self->handleImportResult(outcome);
        }
    });
}

void SongPickView::handleImportResult(const FilePickOutcome& outcome) {
    if (m_lyricsTarget) {
        importLyricsFile(outcome);
    } else {
        importSongFiles(outcome);
    }
}

void SongPickView::importLyricsFile(const FilePickOutcome& outcome) {
    Song* song = std::exchange(m_lyricsTarget, nullptr);
    if (outcome.errorText) {
        setImportError(*outcome.errorText);
        return;
    }
    if (outcome.paths.isEmpty() || !song) {
        return;
    }
    // The file is read off the main thread; the screen may be gone by the time it has been.
    attachLyricsFile(QPointer<SongPickView>(this), QPointer<Song>(song), m_store, outcome.paths.front());
}

QCoro::Task<> SongPickView::attachLyricsFile(QPointer<SongPickView> self, QPointer<Song> song,
                                             SongStore& context, QString path) {
    const SongImporter::LyricsAttachment attachment =
        co_await SongImporter::attachLyrics(path, *song, context);
    if (attachment == SongImporter::LyricsAttachment::attached || !self || !song) {
        co_return;
    }
    const QString name = QFileInfo(path).fileName();
    // A file too large to be lyrics gets the message a song import gives it, not a timing hint.
    self->setImportError(attachment == SongImporter::LyricsAttachment::tooLarge
                             ? ImportMessages::unreadableFiles({name})
                             : ImportMessages::lyricsWithoutTimedLines(name));
}

void SongPickView::importSongFiles(const FilePickOutcome& outcome) {
    if (outcome.errorText) {
        setImportError(*outcome.errorText);
        return;
    }
    if (outcome.paths.isEmpty()) {
        return;
    }
    setIsImporting(true);
    // The import starts once this event is handled, and then runs on by itself: nothing cancels it,
    // not even leaving the screen, which it stops touching once the screen is gone.
    const QPointer<SongPickView> self(this);
    const QPointer<SongStore> context(&m_store);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, context, paths = outcome.paths] {
            if (context) {
                runSongImport(self, *context, paths);
            }
        },
        Qt::QueuedConnection);
}

QCoro::Task<> SongPickView::runSongImport(QPointer<SongPickView> self, SongStore& context,
                                          QStringList paths) {
    const SongImporter::ImportResult result = co_await SongImporter::importFiles(std::move(paths), context);
    if (!self) {
        co_return;
    }
    self->setIsImporting(false);
    self->setImportError(ImportMessages::importErrorSummary(result));
    if (!result.importedSongs.empty()) {
        self->selectTab(ActiveTab::yourSongs);
    }
}

void SongPickView::setIsImporting(bool importing) {
    if (importing != m_isImporting) {
        m_isImporting = importing;
        refresh();
    }
}

void SongPickView::setImportError(const std::optional<QString>& message) {
    m_importError = message;
    if (!message) {
        if (m_importAlert) {
            m_importAlert->disconnect(this);
            m_importAlert->close();
            m_importAlert->deleteLater();
        }
        return;
    }
    if (m_importAlert) {
        m_importAlert->setMessage(*message);
        return;
    }
    m_importAlert = new ImportAlert(*message, this);
    connect(m_importAlert, &QDialog::finished, this, &SongPickView::dismissImportAlert);
    m_importAlert->open();
}

void SongPickView::dismissImportAlert() {
    setImportError(std::nullopt);
}

void SongPickView::songsChanged() {
    m_songs = m_songList->songs();
    m_searchIndex.invalidate();
    m_catalogueIds.reset();
    refresh();
}

void SongPickView::refresh() {
    m_sidebar->setActiveTab(m_activeTab);
    m_sidebar->setImporting(m_isImporting);
    m_content->refresh();
    Q_EMIT refreshed();
}

void SongPickView::updateListHover() {
    for (SongListView* list : m_content->findChildren<SongListView*>()) {
        list->updateHoverFromCursor();
    }
}

void SongPickView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
}

void SongPickView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        pickTopHits();
    }
}

} // namespace vocalyte
