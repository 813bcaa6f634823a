/*
 * Tests the update checker against release feeds served on loopback. It covers picking the newest
 * version in a feed, comparing it with the running version, and failing with a message on broken,
 * missing or unreachable feeds. It also covers refusing checks before start or during one, and
 * giving up on feeds that are too large or arrive too slowly. Each check runs an Updater over an
 * HttpSession and waits for its coroutine.
 */
#include "platform/updates/Updater.h"

#include "platform/net/HttpSession.h"
#include "support/LocalHttpServer.h"
#include "support/MisbehavingRoutes.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace vocalyte::updates;

namespace {

// The text lives in one static string, so the returned pointer holds only until the next call;
// FeedServer copies it into its own body first.
const char* feedWithVersions(const char* first, const char* second) {
    static std::string feed;
    feed = std::string(
               "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Releases</title>"
               "<entry><title>Vocalyte ") +
           first + "</title></entry><entry><title>v" + second + "</title></entry></feed>";
    return feed.c_str();
}

/// A release feed served on the loopback interface for the life of the object.
class FeedServer {
public:
    explicit FeedServer(std::string body, int status = 200) {
        m_http.routes().Get("/releases.atom",
                            [body, status](const httplib::Request&, httplib::Response& response) {
                                response.status = status;
                                response.set_content(body, "application/atom+xml");
                            });
    }
    QUrl url() const { return m_http.url(QStringLiteral("/releases.atom")); }

private:
    vocalyte::testing::LocalHttpServer m_http;
};

// Each call builds a fresh session and updater, so no state carries between checks; start comes
// first because an unstarted updater cannot check.
UpdateCheckOutcome check(const QUrl& feed, const QVersionNumber& current) {
    vocalyte::net::HttpSession http;
    Updater updater(http, {feed}, current);
    updater.start();
    return QCoro::waitFor(updater.checkForUpdates());
}

} // namespace

TEST(UpdaterTest, NewestVersionInFeed) {
    // Versions compare by number, not as text: 0.10.1 beats 0.2.0, and both the "Vocalyte " and
    // the "v" title prefixes are read.
    EXPECT_EQ(Updater::newestVersionInFeed(feedWithVersions("0.2.0", "0.10.1")), QVersionNumber(0, 10, 1));
    // A feed with no version in any title, or markup that is not a feed, gives a null version.
    EXPECT_TRUE(Updater::newestVersionInFeed("<feed><entry><title>notes</title></entry></feed>").isNull());
    EXPECT_TRUE(Updater::newestVersionInFeed("<html><body>not a feed").isNull());
}

TEST(UpdaterTest, ComparesTheFeedWithTheRunningVersion) {
    FeedServer server(feedWithVersions("1.2.0", "1.1.0"));
    // The newest entry, 1.2.0, is what counts: it is newer than 1.0.0, and being equal to the
    // running 1.2.0 counts as up to date.
    EXPECT_EQ(check(server.url(), QVersionNumber(1, 0, 0)).kind, UpdateCheckOutcome::Kind::updateAvailable);
    EXPECT_EQ(check(server.url(), QVersionNumber(1, 2, 0)).kind, UpdateCheckOutcome::Kind::upToDate);
}

TEST(UpdaterTest, AnUnreachableOrBrokenFeedFailsWithAMessage) {
    FeedServer broken("<html>oops</html>");
    FeedServer missing("", 404);
    // A page that is not a feed, an empty 404 and a loopback port with no feed server each fail,
    // and each still yields a non-empty description.
    for (const QUrl& url : {broken.url(), missing.url(), QUrl(QStringLiteral("http://127.0.0.1:9/none"))}) {
        const auto outcome = check(url, QVersionNumber(1, 0, 0));
        EXPECT_EQ(outcome.kind, UpdateCheckOutcome::Kind::failed) << url.toString().toStdString();
        EXPECT_FALSE(describeOutcome(outcome, QVersionNumber(1, 0, 0)).isEmpty());
    }
}

TEST(UpdaterTest, CanCheckOnlyOnceStartedAndNotWhileChecking) {
    FeedServer server(feedWithVersions("1.0.0", "0.9.0"));
    vocalyte::net::HttpSession http;
    Updater updater(http, {server.url()}, QVersionNumber(1, 0, 0));
    EXPECT_FALSE(updater.canCheckForUpdates());
    QSignalSpy changes(&updater, &Updater::canCheckForUpdatesChanged);
    updater.start();
    EXPECT_TRUE(updater.canCheckForUpdates());
    auto task = updater.checkForUpdates();
    EXPECT_FALSE(updater.canCheckForUpdates());
    QCoro::waitFor(std::move(task));
    EXPECT_TRUE(updater.canCheckForUpdates());
    // Three changes: true on start, false when the check begins, true again when it ends.
    EXPECT_EQ(changes.count(), 3);
}

TEST(UpdaterTest, AnOversizedFeedIsDroppedWhileItArrives) {
    vocalyte::testing::LocalHttpServer server;
    const auto sent = std::make_shared<std::atomic<std::int64_t>>(0);
    // A 64 MiB answer, with the server counting the bytes it actually sent.
    vocalyte::testing::serveHugeAnswer(server.routes(), "/releases.atom", 64 * 1024 * 1024, sent);
    const auto outcome = check(server.url(QStringLiteral("/releases.atom")), QVersionNumber(1, 0, 0));
    EXPECT_EQ(outcome.kind, UpdateCheckOutcome::Kind::failed);
    // The cap is 2 MiB; what the loopback buffers hold beyond it is far below the whole answer.
    EXPECT_LT(*sent, 16 * 1024 * 1024) << *sent;
}

TEST(UpdaterTest, AFeedThatTricklesInEndsTheCheckAtItsTimeOut) {
    vocalyte::testing::LocalHttpServer server;
    const auto released = std::make_shared<std::atomic<bool>>(false);
    // Never idle for long, so only a limit on the whole exchange ends it.
    vocalyte::testing::serveTrickle(server.routes(), "/releases.atom", feedWithVersions("2.0.0", "1.0.0"),
                                    20ms, released);
    vocalyte::net::HttpSession http;
    // A 300 ms time-out here, against a piece every 20 ms, is what must end the check.
    Updater updater(http, {server.url(QStringLiteral("/releases.atom")), 300ms}, QVersionNumber(1, 0, 0));
    updater.start();
    const auto outcome = QCoro::waitFor(updater.checkForUpdates());
    *released = true;
    EXPECT_EQ(outcome.kind, UpdateCheckOutcome::Kind::failed);
    // After a timed-out check the updater is ready to check again.
    EXPECT_TRUE(updater.canCheckForUpdates());
}
