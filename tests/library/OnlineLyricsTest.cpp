/*
 * Tests the online lyrics lookup against a local HTTP server that answers for both services: one
 * route serves /lrclib/api/search and another serves /second/lyrics/. Each route records what it
 * was asked and replies with the body and status last set by answer, and it can hold the reply
 * back to act slow. fetch and fetchOnlineLyrics run to completion under QCoro::waitFor. The tests
 * then check which service was asked, with what query and user agent, and which lines came back.
 * lrclib is tried first, then the second service, and an empty list comes back when neither gives
 * usable lines.
 */
#include "library/LyricsService.h"
#include "library/Song.h"
#include "platform/net/HttpSession.h"
#include "support/LocalHttpServer.h"

#include <QCoroTask>

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using namespace vocalyte;
using namespace vocalyte::LyricsService;

namespace {

// What one stand-in service answers, and what it was asked.
struct ServiceStandIn {
    // Guards every field below, because the server runs its handlers on its own threads while the
    // test thread calls answer and requestCount.
    std::mutex mutex;
    std::string body = "[]";
    int status = 200;
    // When true, the route holds its reply for up to about five seconds, well past a short client
    // timeout.
    bool slow = false;
    // Lets a test show that a service was never asked.
    int requests = 0;
    std::string lastTarget;
    std::string lastUserAgent;
    std::map<std::string, std::string> lastParams;

    // Changes only what later requests get; the recorded details of earlier requests are left as
    // they are.
    void answer(std::string newBody, int newStatus = 200, bool newSlow = false) {
        const std::lock_guard lock(mutex);
        body = std::move(newBody);
        status = newStatus;
        slow = newSlow;
    }
    int requestCount() {
        const std::lock_guard lock(mutex);
        return requests;
    }
};

class OnlineLyricsTest : public ::testing::Test {
protected:
    OnlineLyricsTest() {
        // Allows one request per connection, so each fetch reaches the server on a fresh
        // connection.
        server.routes().set_keep_alive_max_count(1);
        serve("/lrclib/api/search", lrclib);
        serve("/second/lyrics/", second);
    }
    // Setting released ends any slow handler's wait loop before the members, the server included,
    // are destroyed.
    ~OnlineLyricsTest() override { released = true; }

    void serve(const std::string& path, ServiceStandIn& service) {
        server.routes().Get(path,
                            [this, &service](const httplib::Request& request, httplib::Response& response) {
                                bool slow = false;
                                {
                                    // Everything is read and written under the lock, but the wait
                                    // below runs after the lock is released, so answer and
                                    // requestCount are not held up by a slow reply. lastParams
                                    // keeps only the latest request's parameters.
                                    const std::lock_guard lock(service.mutex);
                                    ++service.requests;
                                    service.lastTarget = request.target;
                                    service.lastUserAgent = request.get_header_value("User-Agent");
                                    service.lastParams.clear();
                                    for (const auto& [name, value] : request.params) {
                                        service.lastParams[name] = value;
                                    }
                                    slow = service.slow;
                                    response.status = service.status;
                                    response.set_content(service.body, "application/json");
                                }
                                // 500 steps of 10 ms give at most about five seconds, and released
                                // is checked at every step.
                                for (int i = 0; slow && i < 500 && !released; ++i) {
                                    std::this_thread::sleep_for(10ms);
                                }
                            });
    }

    // Both base URLs point at this server, and each service adds its own path below them, such as
    // /api/search under /lrclib.
    OnlineServices services() {
        return OnlineServices(http, server.url(QStringLiteral("/lrclib")),
                              server.url(QStringLiteral("/second")));
    }

    // Uses a fixed title and artist with no duration. A test passes its own OnlineServices to
    // change the timeout or a base URL.
    LyricLines fetchLines(std::optional<OnlineServices> with = std::nullopt) {
        return QCoro::waitFor(fetch(QStringLiteral("Title"), QStringLiteral("Artist"), std::nullopt,
                                    with.value_or(services())));
    }

    // Atomic because handler threads read it while the destructor writes it.
    std::atomic<bool> released = false;
    ServiceStandIn lrclib;
    ServiceStandIn second;
    vocalyte::testing::LocalHttpServer server;
    net::HttpSession http;
};

const LyricLines lrclibLines{{1.0, QStringLiteral("from lrclib")}};
const LyricLines secondLines{{2.0, QStringLiteral("from the second")}};
const char* const lrclibAnswer = R"([{"id": 1, "duration": 180, "instrumental": false,
                                       "syncedLyrics": "[00:01.00]from lrclib", "plainLyrics": "x"}])";
const char* const secondAnswer =
    R"({"data": {"lyrics": "[00:02.00]from the second", "hasTimestamps": true}})";

} // namespace

TEST_F(OnlineLyricsTest, AsksLrclibWithTheQueryAndItsUserAgent) {
    lrclib.answer(lrclibAnswer);
    const LyricLines lines =
        QCoro::waitFor(fetch(QStringLiteral("Song + More"), QString(), std::nullopt, services()));

    EXPECT_EQ(lines, lrclibLines);
    // The title and the empty artist are joined by a space into one q parameter. The trailing
    // space therefore shows as %20, and the plus sign is percent-encoded so it cannot be read as a
    // space.
    EXPECT_EQ(lrclib.lastTarget, "/lrclib/api/search?q=Song%20%2B%20More%20");
    EXPECT_EQ(lrclib.lastUserAgent, "Vocalyte/1.0 (" VOCALYTE_TEST_PROJECT_URL ")");
    EXPECT_EQ(second.requestCount(), 0);
}

TEST_F(OnlineLyricsTest, AsksTheSecondServiceWhenLrclibHasNothingUsable) {
    // Each answer is unusable: no hits, an instrumental hit, null or empty synced text, text
    // without time tags, a list where one hit lacks its instrumental flag, a duration given as a
    // string, an object instead of a list, HTML, and an empty body. Each must fall through to the
    // second service.
    const char* const lrclibAnswers[] = {
        "[]",
        R"([{"instrumental": true, "syncedLyrics": "[00:01.00]x"}])",
        R"([{"instrumental": false, "syncedLyrics": null}, {"instrumental": false, "syncedLyrics": ""}])",
        R"([{"instrumental": false, "syncedLyrics": "no time tags here"}])",
        R"([{"instrumental": false, "syncedLyrics": "[00:01.00]x"}, {"syncedLyrics": "[00:01.00]y"}])",
        R"([{"instrumental": false, "duration": "180", "syncedLyrics": "[00:01.00]x"}])",
        R"({"instrumental": false, "syncedLyrics": "[00:01.00]x"})",
        "<html><body>502 Bad Gateway</body></html>",
        "",
    };
    second.answer(secondAnswer);
    for (const char* answer : lrclibAnswers) {
        lrclib.answer(answer);
        EXPECT_EQ(fetchLines(), secondLines) << answer;
    }
    EXPECT_EQ(second.lastParams, (std::map<std::string, std::string>{
                                     {"artist", "Artist"}, {"song", "Title"}, {"timestamps", "true"}}));
    EXPECT_EQ(second.lastTarget, "/second/lyrics/?artist=Artist&song=Title&timestamps=true");
    // The second service gets artist, song and timestamps=true, with a browser-style user agent
    // rather than the one lrclib gets.
    EXPECT_NE(second.lastUserAgent.find("Mozilla"), std::string::npos) << second.lastUserAgent;
}

TEST_F(OnlineLyricsTest, GivesTheEmptyListWhenNeitherServiceHasTimedLyrics) {
    const char* const secondAnswers[] = {
        R"({"data": {"lyrics": "[00:02.00]x", "hasTimestamps": false}})",
        R"({"data": {"lyrics": "[00:02.00]x"}})",
        R"({"data": {"lyrics": "", "hasTimestamps": true}})",
        R"({"data": {"lyrics": null, "hasTimestamps": true}})",
        R"({"data": null})",
        R"({})",
        R"({"data": {"lyrics": 12, "hasTimestamps": true}})",
        R"({"data": {"lyrics": "[00:02.00]x", "hasTimestamps": "true"}})",
        R"({"data": "[00:02.00]x"})",
        R"({"data": {"lyrics": "no tags", "hasTimestamps": true}})",
        R"([])",
        "<html>Internal Server Error</html>",
    };
    lrclib.answer("[]");
    for (const char* answer : secondAnswers) {
        // Status 500 is set for all of these, but the bodies alone make them unusable, as shown by
        // the 404 test below, where a usable body is still accepted.
        second.answer(answer, 500);
        EXPECT_TRUE(fetchLines().empty()) << answer;
    }
}

TEST_F(OnlineLyricsTest, AnErrorStatusWithAUsableBodyStillCounts) {
    lrclib.answer(lrclibAnswer, 404);
    EXPECT_EQ(fetchLines(), lrclibLines);
}

// lrclib holds its reply for seconds while the timeout is 200 ms, so the fetch gives up on lrclib
// and returns the second service's lines.
TEST_F(OnlineLyricsTest, ASlowServiceIsGivenUpOnAndTheNextOneAsked) {
    lrclib.answer(lrclibAnswer, 200, true);
    second.answer(secondAnswer);
    OnlineServices quick = services();
    quick.timeout = 200ms;
    EXPECT_EQ(fetchLines(quick), secondLines);
}

// The body is well formed apart from its size of over 8 MiB, so it is refused for size alone.
TEST_F(OnlineLyricsTest, AnAnswerOfManyMegabytesIsNotRead) {
    std::string huge = R"([{"instrumental": false, "syncedLyrics": "[00:01.00])";
    huge.append(8 * 1024 * 1024, 'x');
    huge.append(R"("}])");
    lrclib.answer(huge);
    second.answer(secondAnswer);
    EXPECT_EQ(fetchLines(), secondLines);
}

TEST_F(OnlineLyricsTest, LyricsTooLargeToKeepAreRefusedAndTheNextServiceAsked) {
    // 100,000 tagged lines of one word each: a 1.8 MB answer, under the limit of an answer.
    std::string manyTags = R"([{"instrumental": false, "syncedLyrics": ")";
    for (int i = 0; i < 100'000; ++i) {
        manyTags += "[00:01.00]words\\n";
    }
    manyTags += R"("}])";
    lrclib.answer(manyTags);
    second.answer(secondAnswer);
    EXPECT_EQ(fetchLines(), secondLines);

    // Three tags share about 699,050 bytes of words, so counting one copy per tag comes to about 2
    // MB of kept text from a much smaller answer. lrclib still sends its too-large answer, so
    // nothing is usable and the result is empty.
    const std::string sharedWords(2 * 1024 * 1024 / 3, 'w');
    second.answer(R"({"data": {"lyrics": "[00:01.00][00:02.00][00:03.00])" + sharedWords +
                  R"(", "hasTimestamps": true}})");
    EXPECT_TRUE(fetchLines().empty());
}

TEST_F(OnlineLyricsTest, AnUnsetOrUnreachableSecondServiceYieldsNothing) {
    lrclib.answer("[]");
    second.answer(secondAnswer);
    OnlineServices unset = services();
    // An empty URL leaves the second service unasked. Port 1 on the loopback address is expected
    // to refuse connections. Neither URL points at this server, so the second route's count stays
    // 0.
    unset.secondBaseUrl = QUrl();
    EXPECT_TRUE(fetchLines(unset).empty());
    OnlineServices nobody = services();
    nobody.secondBaseUrl = QUrl(QStringLiteral("http://127.0.0.1:1"));
    EXPECT_TRUE(fetchLines(nobody).empty());
    EXPECT_EQ(second.requestCount(), 0);
}

// Bundled and imported songs give an empty list without any request. A catalogue song is searched
// with its title and artist joined, as q=Title%20Artist.
TEST_F(OnlineLyricsTest, OnlyCatalogueSongsAreLookedUp) {
    lrclib.answer(lrclibAnswer);
    for (const SourceKind kind : {SourceKind::bundled, SourceKind::imported}) {
        Song song({.title = QStringLiteral("Title"), .artist = QStringLiteral("Artist"), .sourceKind = kind});
        EXPECT_TRUE(QCoro::waitFor(fetchOnlineLyrics(song, services())).empty());
    }
    EXPECT_EQ(lrclib.requestCount(), 0);

    Song song({.title = QStringLiteral("Title"),
               .artist = QStringLiteral("Artist"),
               .sourceKind = SourceKind::catalogue,
               .durationSeconds = 180.0});
    EXPECT_EQ(QCoro::waitFor(fetchOnlineLyrics(song, services())), lrclibLines);
    EXPECT_EQ(lrclib.lastTarget, "/lrclib/api/search?q=Title%20Artist");
}

TEST(LrclibHitChoiceTest, PicksTheNearestLengthOrTheFirst) {
    const auto hit = [](std::optional<double> duration) {
        return LrclibHit{duration, false, QStringLiteral("[00:01.00]x")};
    };
    // Skipped despite being 1 second from 180, because it is instrumental.
    const LrclibHit instrumental{181.0, true, QStringLiteral("[00:01.00]x")};
    // Skipped for having no synced lyrics, although its length matches exactly.
    const LrclibHit unsynced{180.0, false, std::nullopt};
    // The expected picks match gaps that count an unknown hit length as zero. For 180 the gaps are
    // 20, 180 and 1, so index 2 wins. For 0 they are 200, 0 and 181, so index 1 wins. A tie at 2
    // seconds keeps the first hit, no target duration takes the first usable hit, and no usable
    // hit gives nullopt.
    const struct {
        std::vector<LrclibHit> hits;
        std::optional<double> duration;
        std::optional<std::size_t> chosen;
    } cases[] = {
        {{hit(200), hit(std::nullopt), hit(181)}, 180.0, 2},
        {{hit(200), hit(std::nullopt), hit(181)}, 0.0, 1},
        {{hit(178), hit(182)}, 180.0, 0},
        {{hit(200), hit(181)}, std::nullopt, 0},
        {{instrumental, unsynced, hit(100)}, 180.0, 2},
        {{instrumental, unsynced}, 180.0, std::nullopt},
        {{}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseLrclibHit(c.hits, c.duration), c.chosen);
    }
}
