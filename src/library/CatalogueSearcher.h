#pragma once

#include "platform/music/Catalogue.h"
#include "platform/music/CatalogueConsent.h"
#include "platform/music/CatalogueTrack.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace vocalyte {

class Song;
class SongStore;

/// The song picker's search of the music catalogue: the user's authorization, a debounced search
/// for what the user types, its results, busy flag and error, and the import of a found track.
/// Main thread only. Every property notifies only when its value changes.
class CatalogueSearcher : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)
public:
    /// How long typing must pause before the catalogue is asked.
    static constexpr std::chrono::milliseconds debounceDelay{400};

    CatalogueSearcher(music::Catalogue catalogue, std::shared_ptr<music::CatalogueConsent> authorization,
                      QObject* parent = nullptr);
    ~CatalogueSearcher() override;

    /// The authorization as it was when the searcher was made, or as the user answered since.
    music::AuthorizationStatus authorization() const { return m_authorization; }
    /// The tracks of the latest finished search.
    const std::vector<music::CatalogueTrack>& results() const { return m_results; }
    void setResults(const std::vector<music::CatalogueTrack>& results);
    /// True while a catalogue request is in flight.
    bool isSearching() const { return m_isSearching; }
    /// Why the latest search failed.
    const std::optional<QString>& errorText() const { return m_errorText; }
    void setErrorText(const std::optional<QString>& text);
    /// True once a search has been started (its task may since have finished or been cancelled).
    bool hasDebounceTask() const { return m_debounceTask != nullptr; }
    /// Cancels the pending or running search: it will not search, or its answer is dropped.
    void cancelDebounceTask();

    /// Asks the user when the authorization is not determined yet, and keeps the answer.
    QCoro::Task<> requestAuthorizationIfNeeded();

    /// Called on every edit with the whole text: cancels the previous search and starts a new one
    /// that asks the catalogue once typing has paused for `debounceDelay`. Returns at once.
    void search(const QString& term);

    /// Searches the catalogue for `term` without spaces or tabs at its ends, at once.
    QCoro::Task<> performSearch(QString term);

    /// Adds `track` to the library as a catalogue song, saves, and gives the song, which belongs to
    /// `store`. Adding the same track twice makes two songs.
    Song* importToLibrary(const music::CatalogueTrack& track, SongStore& store);

Q_SIGNALS:
    void authorizationChanged();
    void resultsChanged();
    void isSearchingChanged();
    void errorTextChanged();
    void debounceTaskChanged();

private:
    struct SearchTask {
        bool cancelled = false;
    };

    static QCoro::Task<> debounceTaskBody(QPointer<CatalogueSearcher> searcher,
                                          std::shared_ptr<SearchTask> task, QString term);
    QCoro::Task<> performSearch(QString term, std::shared_ptr<SearchTask> task);
    void setAuthorization(music::AuthorizationStatus status);
    void setIsSearching(bool searching);

    music::Catalogue m_catalogue;
    std::shared_ptr<music::CatalogueConsent> m_authorizationService;
    music::AuthorizationStatus m_authorization;
    std::vector<music::CatalogueTrack> m_results;
    bool m_isSearching = false;
    std::optional<QString> m_errorText;
    std::shared_ptr<SearchTask> m_debounceTask;
};

} // namespace vocalyte
