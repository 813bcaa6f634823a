/*
 * Checks Catalogue against a local HTTP server that answers search and lookup requests with fixed
 * JSON. It covers the query string Catalogue builds, how each answer becomes songs, and how
 * failures become error text. songsInAnswer and the track's artworkUrl are also tested directly,
 * without a server.
 */
#include "platform/music/Catalogue.h"

#include "platform/net/HttpSession.h"
#include "support/LocalHttpServer.h"

#include <QCoroTask>

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;
using vocalyte::music::Catalogue;
using vocalyte::music::CatalogueResult;
using vocalyte::music::CatalogueTrack;

namespace {

// resultCount says 3 but only two songs come out: the music-video item is left out. The third item
// has no wrapperType or kind and a null length and preview, yet it is kept. collectionName is
// extra and must be ignored.
const char* const twoSongs = R"({"resultCount": 3, "results": [
  {"wrapperType": "track", "kind": "song", "trackId": 1440857786, "trackName": "First Light",
   "artistName": "Dawn Choir", "primaryGenreName": "Pop",
   "artworkUrl100": "https://art.example/img/100x100bb.jpg", "trackTimeMillis": 201500,
   "previewUrl": "https://audio.example/p1.m4a", "collectionName": "ignored"},
  {"wrapperType": "track", "kind": "music-video", "trackId": 5, "trackName": "Video", "artistName": "X"},
  {"trackId": 7, "trackName": "Bare", "artistName": "Nobody", "trackTimeMillis": null, "previewUrl": null}
]})";

class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() {
        auto& routes = server.routes();
        routes.set_keep_alive_max_count(1);
        routes.Get("/search", [this](const httplib::Request& request, httplib::Response& response) {
            // Keeps the raw target, the path with its encoded query, so tests can check the exact
            // request that was built.
            lastQuery = request.target;
            response.set_content(twoSongs, "application/json");
        });
        routes.Get("/lookup", [this](const httplib::Request& request, httplib::Response& response) {
            lastQuery = request.target;
            // Only id 7 finds songs. Any other id gets an empty results list, which is a valid
            // answer with no songs.
            response.set_content(request.get_param_value("id") == "7" ? twoSongs
                                                                      : R"({"resultCount":0,"results":[]})",
                                 "application/json");
        });
        routes.Get("/down/search", [](const httplib::Request&, httplib::Response& response) {
            response.status = 503;
            response.set_content("<html>Service Unavailable</html>", "text/html");
        });
        routes.Get("/slow/search", [this](const httplib::Request&, httplib::Response& response) {
            // Holds the answer for up to 500 × 10 ms, five seconds, or until released is set. A
            // short client time-out therefore fires first, and the fixture can still end the wait
            // early.
            for (int i = 0; i < 500 && !released; ++i) {
                std::this_thread::sleep_for(10ms);
            }
            response.set_content(twoSongs, "application/json");
        });
    }
    // The destructor body runs before the members are destroyed, so released is set before the
    // server stops and a waiting slow handler can return at once.
    ~CatalogueTest() override { released = true; }

    std::atomic<bool> released = false;
    std::string lastQuery;
    vocalyte::testing::LocalHttpServer server;
    vocalyte::net::HttpSession http;
};

} // namespace

TEST_F(CatalogueTest, SearchReadsTheSongsOfTheAnswerInOrder) {
    const Catalogue catalogue(http, server.url());
    const CatalogueResult result = QCoro::waitFor(catalogue.search(QStringLiteral("a+b c&d")));

    // The plus, space and ampersand are percent-encoded so that they stay part of the term.
    // entity=song and limit=20 are added by the catalogue itself.
    EXPECT_EQ(lastQuery, "/search?term=a%2Bb%20c%26d&entity=song&limit=20");
    ASSERT_TRUE(result.songs.has_value()) << result.errorText.toStdString();
    ASSERT_EQ(result.songs->size(), 2u);
    const CatalogueTrack& first = result.songs->at(0);
    EXPECT_EQ(first.id, QStringLiteral("1440857786"));
    EXPECT_EQ(first.title, QStringLiteral("First Light"));
    EXPECT_EQ(first.artistName, QStringLiteral("Dawn Choir"));
    EXPECT_EQ(first.genreNames, QStringList{QStringLiteral("Pop")});
    // trackTimeMillis 201500 divided by 1000 gives 201.5 seconds.
    EXPECT_EQ(first.duration, 201.5);
    EXPECT_EQ(first.previewUrl, QUrl(QStringLiteral("https://audio.example/p1.m4a")));
    // The 100x100 in the artwork address is replaced by the requested size, here 300x300.
    EXPECT_EQ(first.artworkUrl(300, 300), QUrl(QStringLiteral("https://art.example/img/300x300bb.jpg")));

    const CatalogueTrack& bare = result.songs->at(1);
    EXPECT_EQ(bare.id, QStringLiteral("7"));
    EXPECT_TRUE(bare.genreNames.isEmpty());
    EXPECT_FALSE(bare.duration.has_value());
    EXPECT_FALSE(bare.previewUrl.has_value());
    EXPECT_FALSE(bare.artworkUrl(300, 300).has_value());
}

TEST_F(CatalogueTest, LookupFindsASongByItsIdentifierOrNothing) {
    const Catalogue catalogue(http, server.url());
    const CatalogueResult found = QCoro::waitFor(catalogue.lookup(QStringLiteral("7")));
    EXPECT_EQ(lastQuery, "/lookup?id=7");
    ASSERT_TRUE(found.songs.has_value());
    EXPECT_FALSE(found.songs->empty());

    const CatalogueResult missing = QCoro::waitFor(catalogue.lookup(QStringLiteral("8")));
    ASSERT_TRUE(missing.songs.has_value());
    EXPECT_TRUE(missing.songs->empty());
}

TEST_F(CatalogueTest, FailedRequestsSayWhy) {
    const struct {
        const char* name;
        Catalogue catalogue;
    } cases[] = {
        {"error page", Catalogue(http, server.url(QStringLiteral("/down")))},
        {"slow answer", Catalogue(http, server.url(QStringLiteral("/slow")), 150ms)},
        {"no address", Catalogue(http, QUrl())},
        {"nobody listening", Catalogue(http, QUrl(QStringLiteral("http://127.0.0.1:1")))},
    };
    for (const auto& c : cases) {
        const CatalogueResult result = QCoro::waitFor(c.catalogue.search(QStringLiteral("x")));
        EXPECT_FALSE(result.songs.has_value()) << c.name;
        EXPECT_FALSE(result.errorText.isEmpty()) << c.name;
    }
}

TEST(CatalogueAnswerTest, RejectsAnswersOfAnotherShape) {
    // Each body is wrong in one way: empty or not JSON, not an object, results missing or not an
    // array, a bad resultCount, an item that is not an object, a trackId given as a string or a
    // fraction, a field of the wrong type, or cut-off text. Any one of these rejects the whole
    // answer.
    const char* const bodies[] = {
        "",
        "<html><body>Bad Gateway</body></html>",
        "[]",
        R"({"resultCount": 1})",
        R"({"resultCount": "1", "results": []})",
        R"({"results": {}})",
        R"({"results": [42]})",
        R"({"results": [{"trackId": "12", "trackName": "T", "artistName": "A"}]})",
        R"({"results": [{"trackId": 1.5, "trackName": "T", "artistName": "A"}]})",
        R"({"results": [{"trackId": "eleven"}]})",
        R"({"results": [{"trackId": 12, "trackName": 3, "artistName": "A"}]})",
        R"({"results": [{"trackId": 12, "trackName": "T", "artistName": "A", "trackTimeMillis": "200"}]})",
        R"({"results": [{"trackId": 12, "trackName": "T", "artistName": "A", "previewUrl": {}}]})",
        R"({"results": [{"trackId": 12, "trackName": "T", "artistName": "A",)",
    };
    for (const char* body : bodies) {
        EXPECT_FALSE(Catalogue::songsInAnswer(QByteArray(body)).has_value()) << body;
    }
}

TEST(CatalogueAnswerTest, ItemsThatAreNotSongsAreLeftOut) {
    // Items marked as another wrapperType or lacking a trackId are dropped without failing the
    // answer, unlike items whose fields have the wrong type.
    const auto songs = Catalogue::songsInAnswer(R"({"results": [
        {"wrapperType": "artist", "artistName": "A"},
        {"trackName": "No identifier", "artistName": "A"},
        {"trackId": 3, "trackName": "Kept", "artistName": "A"}]})");
    ASSERT_TRUE(songs.has_value());
    ASSERT_EQ(songs->size(), 1u);
    EXPECT_EQ(songs->front().title, QStringLiteral("Kept"));
}

// Only the size just before "bb" is replaced, so the earlier 100x100 folder name stays. A template
// without that pattern comes back unchanged. An empty template gives nothing, and so does text
// that is not an address.
TEST(CatalogueTrackTest, ArtworkAddressForASize) {
    CatalogueTrack track;
    EXPECT_FALSE(track.artworkUrl(300, 300).has_value());
    track.artworkTemplate = QStringLiteral("https://art.example/100x100/cover/100x100bb.jpg");
    EXPECT_EQ(track.artworkUrl(640, 480),
              QUrl(QStringLiteral("https://art.example/100x100/cover/640x480bb.jpg")));
    track.artworkTemplate = QStringLiteral("https://art.example/cover.jpg");
    EXPECT_EQ(track.artworkUrl(300, 300), QUrl(QStringLiteral("https://art.example/cover.jpg")));
    track.artworkTemplate = QStringLiteral("not an address");
    EXPECT_FALSE(track.artworkUrl(300, 300).has_value());
}
