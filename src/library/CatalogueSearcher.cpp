/*
 * Searches the music catalogue for the song picker. search() flags the previous search as
 * cancelled, makes a new flag and starts a coroutine that waits debounceDelay. Unless it is
 * flagged or the searcher is gone, it then runs performSearch, which trims the term, asks for up
 * to 20 tracks and publishes the tracks or the error text. Every coroutine holds a QPointer to the
 * searcher and checks it after each wait, since the searcher can be destroyed meanwhile.
 * importToLibrary turns a found track into a stored Song.
 */
#include "library/CatalogueSearcher.h"

#include "library/GenreKeywords.h"
#include "library/Song.h"
#include "library/SongStore.h"
#include "platform/text/Whitespace.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>

namespace vocalyte {

// m_authorization is declared after m_authorizationService, so the service is already set when its
// status is read.
CatalogueSearcher::CatalogueSearcher(music::Catalogue catalogue,
                                     std::shared_ptr<music::CatalogueConsent> authorization, QObject* parent)
    : QObject(parent)
    , m_catalogue(std::move(catalogue))
    , m_authorizationService(std::move(authorization))
    , m_authorization(m_authorizationService->currentStatus()) {}

CatalogueSearcher::~CatalogueSearcher() {
    // Flags the latest search so that its coroutine stops after its wait.
    cancelDebounceTask();
}

void CatalogueSearcher::setResults(const std::vector<music::CatalogueTrack>& results) {
    if (m_results == results) {
        return;
    }
    m_results = results;
    Q_EMIT resultsChanged();
}

void CatalogueSearcher::setErrorText(const std::optional<QString>& text) {
    if (m_errorText == text) {
        return;
    }
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

void CatalogueSearcher::setIsSearching(bool searching) {
    if (m_isSearching == searching) {
        return;
    }
    m_isSearching = searching;
    Q_EMIT isSearchingChanged();
}

void CatalogueSearcher::setAuthorization(music::AuthorizationStatus status) {
    if (m_authorization == status) {
        return;
    }
    m_authorization = status;
    Q_EMIT authorizationChanged();
}

void CatalogueSearcher::cancelDebounceTask() {
    // Earlier flags were set when they were replaced; the pointer is kept, so hasDebounceTask
    // stays true.
    if (m_debounceTask) {
        m_debounceTask->cancelled = true;
    }
}

QCoro::Task<> CatalogueSearcher::requestAuthorizationIfNeeded() {
    if (m_authorization != music::AuthorizationStatus::notDetermined) {
        co_return;
    }
    // The local QPointer and shared_ptr keep the call usable if the searcher is destroyed during
    // the request; the answer is then dropped.
    const QPointer<CatalogueSearcher> self(this);
    const std::shared_ptr<music::CatalogueConsent> service = m_authorizationService;
    const music::AuthorizationStatus status = co_await service->request();
    if (self) {
        self->setAuthorization(status);
    }
}

void CatalogueSearcher::search(const QString& term) {
    // Typing "a" then "ab" within the delay flags the "a" task, which wakes, sees the flag and
    // returns without searching.
    cancelDebounceTask();
    m_debounceTask = std::make_shared<SearchTask>();
    Q_EMIT debounceTaskChanged();
    // The task runs on by itself; the searcher keeps only its cancellation flag.
    debounceTaskBody(QPointer<CatalogueSearcher>(this), m_debounceTask, term);
}

QCoro::Task<> CatalogueSearcher::debounceTaskBody(QPointer<CatalogueSearcher> searcher,
                                                  std::shared_ptr<SearchTask> task, QString term) {
    QTimer sleep;
    sleep.setTimerType(Qt::PreciseTimer);
    sleep.setSingleShot(true);
    sleep.start(debounceDelay);
    co_await sleep;
    // Both checks come after the wait, which is when either can have changed.
    if (task->cancelled || !searcher) {
        co_return;
    }
    co_await searcher->performSearch(std::move(term), std::move(task));
}

QCoro::Task<> CatalogueSearcher::performSearch(QString term) {
    // Without a flag, this search's answer is never dropped as cancelled.
    return performSearch(std::move(term), nullptr);
}

QCoro::Task<> CatalogueSearcher::performSearch(QString term, std::shared_ptr<SearchTask> task) {
    const QString trimmed = text::trimmedSpacesAndTabs(term).toString();
    // Unauthorized, or blank after trimming: results and error are cleared without a request, and
    // the busy flag is left as it is.
    if (m_authorization != music::AuthorizationStatus::authorized || trimmed.isEmpty()) {
        setResults({});
        setErrorText(std::nullopt);
        co_return;
    }
    setIsSearching(true);
    setErrorText(std::nullopt);

    const QPointer<CatalogueSearcher> self(this);
    // The request runs on a local copy of the catalogue object rather than on the member.
    const music::Catalogue catalogue = m_catalogue;
    const music::CatalogueResult result = co_await catalogue.search(trimmed, 20);
    // A destroyed searcher is not touched after the await.
    if (!self) {
        co_return;
    }
    // A cancelled search only ends its busy state; what it found is dropped.
    if (!(task && task->cancelled)) {
        // Success replaces the results; failure clears them and sets the error text.
        if (result.songs) {
            setResults(*result.songs);
        } else {
            setResults({});
            setErrorText(result.errorText);
        }
    }
    setIsSearching(false);
}

Song* CatalogueSearcher::importToLibrary(const music::CatalogueTrack& track, SongStore& store) {
    const std::optional<QUrl> artwork = track.artworkUrl(300, 300);
    // The mood falls back to chill and the display genre to other when no keyword occurs in the
    // track's genre names.
    Song* song = store.insert(std::make_unique<Song>(Song::Fields{
        .title = track.title,
        .artist = track.artistName,
        .audioFileName = QString(),
        .audioFileExtension = QStringLiteral("m4a"),
        .genre =
            SongImporter::classifyGenre(track.genreNames, SongImporter::moodKeywords(), MoodGenre::chill),
        .lyrics = {},
        .sourceKind = SourceKind::catalogue,
        .fileReference = std::nullopt,
        .catalogueId = track.id,
        .artworkURLString = artwork ? std::optional(artwork->toString(QUrl::FullyEncoded)) : std::nullopt,
        .durationSeconds = track.duration,
        .displayGenre = SongImporter::classifyGenre(track.genreNames, SongImporter::displayGenreKeywords(),
                                                    DisplayGenre::other),
    }));
    // A failed save leaves the song pending in the store, which saves it again later.
    store.saveUnlessLocked();
    return song;
}

} // namespace vocalyte
