#include "library/CatalogueSearcher.h"

#include "library/Song.h"
#include "library/SongStore.h"
#include "platform/net/HttpSession.h"
#include "support/LocalHttpServer.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using namespace vocalyte;
using music::AuthorizationStatus;

namespace {

// One result named after the term, so a test can tell which request a result came from by its
// title.
std::string answerFor(const std::string& term) {
    return R"({"resultCount": 1, "results": [{"trackId": 11, "trackName": ")" + term +
           R"(", "artistName": "Artist", "primaryGenreName": "Pop"}]})";
}

// The catalogue stand-in: answers each term with one track named after it; "broken" gets an error
// page, "garbled" a body of the wrong shape, and "slow" answers only once released.
class CatalogueStandIn {
public:
    CatalogueStandIn() {
        // Each connection serves at most one request.
        server.routes().set_keep_alive_max_count(1);
        server.routes().Get("/search", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string term = request.get_param_value("term");
            {
                // The handler runs on the server's thread, so the recorded terms are guarded by
                // the same mutex that requestedTerms takes.
                const std::lock_guard lock(mutex);
                terms.push_back(term);
            }
            // A 500 with an HTML page and a JSON body with a text trackId give the two failures.
            // Neither counts as answered.
            if (term == "broken") {
                response.status = 500;
                response.set_content("<html>Internal Server Error</html>", "text/html");
                return;
            }
            if (term == "garbled") {
                response.set_content(R"({"results": [{"trackId": "eleven"}]})", "application/json");
                return;
            }
            // The slow term holds its answer for up to 500 * 10 ms = 5 s, or until released is
            // set.
            for (int i = 0; term == "slow" && i < 500 && !released; ++i) {
                std::this_thread::sleep_for(10ms);
            }
            response.set_content(answerFor(term), "application/json");
            ++answered;
        });
    }
    // Releasing lets a held request finish. The server is the last member, so it is destroyed
    // before the mutex and terms its handler uses.
    ~CatalogueStandIn() { released = true; }

    std::vector<std::string> requestedTerms() {
        const std::lock_guard lock(mutex);
        return terms;
    }

    std::atomic<bool> released = false;
    std::atomic<int> answered = 0;
    std::mutex mutex;
    std::vector<std::string> terms;
    vocalyte::testing::LocalHttpServer server;
};

class CatalogueSearcherTest : public ::testing::Test {
protected:
    // A non-empty stored value is written under music/authorization first, so the consent starts
    // out decided. The prompt counts each call through asked when given and answers allow.
    std::shared_ptr<music::CatalogueConsent> authorization(const QString& stored, int* asked = nullptr,
                                                           bool allow = true) {
        auto settings =
            std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        if (!stored.isEmpty()) {
            settings->setValue(QStringLiteral("music/authorization"), stored);
        }
        return std::make_shared<music::CatalogueConsent>(settings, [asked, allow]() -> QCoro::Task<bool> {
            if (asked != nullptr) {
                ++*asked;
            }
            co_return allow;
        });
    }

    // Defaults to an already authorized searcher, so no prompt runs.
    std::unique_ptr<CatalogueSearcher> searcher(const QString& stored = QStringLiteral("authorized")) {
        return std::make_unique<CatalogueSearcher>(music::Catalogue(m_http, m_catalogue.server.url()),
                                                   authorization(stored));
    }

    static QString firstTitle(const CatalogueSearcher& s) {
        return s.results().empty() ? QString() : s.results().front().title;
    }

    QTemporaryDir m_dir;
    CatalogueStandIn m_catalogue;
    net::HttpSession m_http;
};

} // namespace

TEST_F(CatalogueSearcherTest, QuickTypingAsksTheCatalogueOnceForTheWholeText) {
    const auto s = searcher();
    QElapsedTimer sinceLastKey;
    for (const char* text : {"h", "he", "hel", "hell", "hello"}) {
        // If the machine paused longer than the debounce delay between keys, a search could
        // rightly fire early, so the test is skipped rather than failed.
        if (sinceLastKey.isValid() && sinceLastKey.elapsed() >= CatalogueSearcher::debounceDelay.count()) {
            GTEST_SKIP() << "the machine was too busy to type quickly";
        }
        s->search(QString::fromUtf8(text));
        sinceLastKey.start();
        QTest::qWait(50);
    }
    QTest::qWait(250);
    // This only holds while less than the debounce delay has passed since the last key.
    if (sinceLastKey.elapsed() < CatalogueSearcher::debounceDelay.count()) {
        EXPECT_TRUE(m_catalogue.requestedTerms().empty()); // typing has not paused long enough yet
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstTitle(*s) == u"hello"; }, 5000));
    // Exactly one request, for the full text, shows the earlier keys never reached the catalogue.
    EXPECT_EQ(m_catalogue.requestedTerms(), std::vector<std::string>{"hello"});
    EXPECT_FALSE(s->isSearching());
    EXPECT_FALSE(s->errorText().has_value());
}

TEST_F(CatalogueSearcherTest, TermsAreSearchedWithoutSpacesAndTabsAtTheirEnds) {
    const auto s = searcher();
    QCoro::waitFor(s->performSearch(QStringLiteral(" \t\u00A0two words\u3000 ")));
    QCoro::waitFor(s->performSearch(QStringLiteral("\nline ")));
    // Spaces, tabs, U+00A0 and U+3000 are cut from both ends, but the newline is kept.
    EXPECT_EQ(m_catalogue.requestedTerms(), (std::vector<std::string>{"two words", "\nline"}));
}

TEST_F(CatalogueSearcherTest, BlankTermsAndMissingAuthorizationClearWithoutAsking) {
    const struct {
        const char* name;
        QString stored;
        QString term;
    } cases[] = {
        {"blank term", QStringLiteral("authorized"), QStringLiteral(" \t ")},
        {"denied", QStringLiteral("denied"), QStringLiteral("song")},
        {"not determined", QString(), QStringLiteral("song")},
    };
    for (const auto& c : cases) {
        const auto s = searcher(c.stored);
        // A result and an error are seeded so the test can see them cleared without isSearching
        // ever changing.
        s->setResults({music::CatalogueTrack{.id = QStringLiteral("1")}});
        s->setErrorText(QStringLiteral("old error"));
        QSignalSpy busy(s.get(), &CatalogueSearcher::isSearchingChanged);
        QCoro::waitFor(s->performSearch(c.term));
        EXPECT_TRUE(s->results().empty()) << c.name;
        EXPECT_FALSE(s->errorText().has_value()) << c.name;
        EXPECT_EQ(busy.count(), 0) << c.name;
    }
    EXPECT_TRUE(m_catalogue.requestedTerms().empty());
}

TEST_F(CatalogueSearcherTest, AFailedSearchSaysWhyAndTheNextOneClearsItAsItStarts) {
    for (const char* failing : {"broken", "garbled"}) {
        const auto s = searcher();
        // A successful search comes first, so the failure must also clear its results.
        QCoro::waitFor(s->performSearch(QStringLiteral("fine")));
        QCoro::waitFor(s->performSearch(QString::fromUtf8(failing)));
        EXPECT_TRUE(s->results().empty()) << failing;
        ASSERT_TRUE(s->errorText().has_value()) << failing;
        EXPECT_FALSE(s->errorText()->isEmpty()) << failing;

        // The task runs until it waits for the catalogue: the request has started.
        QCoro::Task<> again = s->performSearch(QStringLiteral("again"));
        EXPECT_TRUE(s->isSearching()) << failing;
        EXPECT_FALSE(s->errorText().has_value()) << failing;
        QCoro::waitFor(std::move(again));
        EXPECT_EQ(firstTitle(*s), QStringLiteral("again"));
    }
}

TEST_F(CatalogueSearcherTest, AnAnswerToAnEditedTermIsDropped) {
    const auto s = searcher();
    s->search(QStringLiteral("slow"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->isSearching(); }, 5000));
    s->setErrorText(QStringLiteral("kept"));
    s->search(QStringLiteral("fast"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstTitle(*s) == u"fast"; }, 5000));

    QSignalSpy results(s.get(), &CatalogueSearcher::resultsChanged);
    QSignalSpy errors(s.get(), &CatalogueSearcher::errorTextChanged);
    QSignalSpy busy(s.get(), &CatalogueSearcher::isSearchingChanged);
    m_catalogue.released = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_catalogue.answered == 2; }, 5000));
    // Leaves time for the old answer to reach the searcher after the server sends it.
    QTest::qWait(200); // for the old answer to arrive and be dropped
    EXPECT_FALSE(s->isSearching());
    EXPECT_EQ(busy.count(), 0);
    EXPECT_EQ(results.count(), 0);
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(firstTitle(*s), QStringLiteral("fast"));
}

TEST_F(CatalogueSearcherTest, ACancelledOrOrphanedSearchNeverAsks) {
    auto cancelled = searcher();
    cancelled->search(QStringLiteral("never"));
    cancelled->cancelDebounceTask();
    auto orphaned = searcher();
    orphaned->search(QStringLiteral("never"));
    orphaned.reset();
    // Leaves time for a pending search to fire had it survived the cancel or the reset.
    QTest::qWait(600);
    EXPECT_TRUE(m_catalogue.requestedTerms().empty());
    EXPECT_FALSE(cancelled->isSearching());
}

TEST_F(CatalogueSearcherTest, AuthorizationIsAskedOnlyWhenNotDetermined) {
    const struct {
        QString stored;
        bool allow;
        AuthorizationStatus after;
        int asked;
    } cases[] = {
        {QString(), true, AuthorizationStatus::authorized, 1},
        {QString(), false, AuthorizationStatus::denied, 1},
        {QStringLiteral("authorized"), false, AuthorizationStatus::authorized, 0},
        {QStringLiteral("denied"), true, AuthorizationStatus::denied, 0},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        int asked = 0;
        auto settings =
            std::make_shared<QSettings>(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        if (!c.stored.isEmpty()) {
            settings->setValue(QStringLiteral("music/authorization"), c.stored);
        }
        const bool allow = c.allow;
        CatalogueSearcher s(
            music::Catalogue(m_http, m_catalogue.server.url()),
            std::make_shared<music::CatalogueConsent>(settings, [&asked, allow]() -> QCoro::Task<bool> {
                ++asked;
                co_return allow;
            }));
        QSignalSpy changed(&s, &CatalogueSearcher::authorizationChanged);
        // The prompt runs only when nothing is stored, and each prompt fires one
        // authorizationChanged. A stored value stays as it is whatever the prompt would answer.
        QCoro::waitFor(s.requestAuthorizationIfNeeded());
        EXPECT_EQ(s.authorization(), c.after);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(changed.count(), c.asked);
    }
}

TEST_F(CatalogueSearcherTest, ImportingATrackAddsACatalogueSongEachTime) {
    QString error;
    const auto songs = SongStore::open(m_dir.filePath(QStringLiteral("songs.sqlite")), &error);
    ASSERT_TRUE(songs) << error.toStdString();
    SongStore& store = *songs;
    const auto s = searcher();

    const music::CatalogueTrack withArtwork{.id = QStringLiteral("1440857786"),
                                            .title = QStringLiteral("First Light"),
                                            .artistName = QStringLiteral("Dawn Choir"),
                                            .genreNames = {QStringLiteral("Pop")},
                                            .artworkTemplate =
                                                QStringLiteral("https://art.example/a/100x100bb.jpg"),
                                            .duration = 201.5};
    // The 100x100 in the artwork template becomes 300x300, Pop maps to the energetic pop mood, and
    // the audio extension is m4a with no file. The store has no pending changes afterwards.
    const Song* song = s->importToLibrary(withArtwork, store);
    EXPECT_EQ(song->title(), QStringLiteral("First Light"));
    EXPECT_EQ(song->artist(), QStringLiteral("Dawn Choir"));
    EXPECT_EQ(song->audioFileName(), QString());
    EXPECT_EQ(song->audioFileExtension(), QStringLiteral("m4a"));
    EXPECT_EQ(song->genre(), MoodGenre::popEnergetic);
    EXPECT_EQ(song->displayGenre(), DisplayGenre::pop);
    EXPECT_TRUE(song->lyrics().empty());
    EXPECT_EQ(song->sourceKind(), SourceKind::catalogue);
    EXPECT_FALSE(song->fileReference().has_value());
    EXPECT_EQ(song->catalogueId(), QStringLiteral("1440857786"));
    EXPECT_EQ(song->artworkURLString(), QStringLiteral("https://art.example/a/300x300bb.jpg"));
    EXPECT_EQ(song->durationSeconds(), 201.5);
    EXPECT_FALSE(song->isFavorite());
    EXPECT_FALSE(store.hasChanges());

    const music::CatalogueTrack bare{.id = QStringLiteral("7"), .title = QStringLiteral("Bare")};
    // Importing the same track twice makes two songs. With no artwork, duration or genre, the song
    // gets none of the first two and the chill mood, shown as other.
    const Song* first = s->importToLibrary(bare, store);
    const Song* second = s->importToLibrary(bare, store);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->artworkURLString().has_value());
    EXPECT_FALSE(first->durationSeconds().has_value());
    EXPECT_EQ(first->genre(), MoodGenre::chill);
    EXPECT_EQ(first->displayGenre(), DisplayGenre::other);
    // Three songs in all: one with artwork and two copies of the bare track.
    EXPECT_EQ(store.fetchAll().value_or(std::vector<Song*>{}).size(), 3u);
}
