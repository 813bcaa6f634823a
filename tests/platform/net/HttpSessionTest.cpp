/*
 * Checks HttpSession::get against a local server with routes that succeed, fail, redirect, stall,
 * trickle or send compressed bodies. A finished exchange gives an answer with its status and body,
 * even for an error status. A failure gives no answer but a text saying why. The tests fix a
 * redirect limit of five and check the time-out. They also check a byte cap that counts the
 * inflated body and lets a body exactly at the cap through.
 */
#include "platform/net/HttpSession.h"

#include "support/LocalHttpServer.h"
#include "support/MisbehavingRoutes.h"

#include <QCoroTask>

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;
using vocalyte::net::GetOptions;
using vocalyte::net::GetResult;
using vocalyte::net::HttpSession;

namespace {

class HttpSessionTest : public ::testing::Test {
protected:
    HttpSessionTest() {
        auto& routes = server.routes();
        // One request per connection, so that the server stops without waiting on idle connections.
        routes.set_keep_alive_max_count(1);
        routes.Get("/ok", [](const httplib::Request& request, httplib::Response& response) {
            // Echoes the User-Agent header back in the body, so a test can see which headers were
            // sent.
            response.set_content("agent=" + request.get_header_value("User-Agent"), "text/plain");
        });
        routes.Get("/error-page", [](const httplib::Request&, httplib::Response& response) {
            response.status = 503;
            response.set_content("<html><body>Service Unavailable</body></html>", "text/html");
        });
        routes.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/ok");
        });
        routes.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
            // Redirects to itself, so following it never ends unless a limit stops it.
            response.set_redirect("/loop");
        });
        routes.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(3 * 1024 * 1024, 'x'), "text/plain");
        });
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // Waits up to five seconds, or until released is set, so a 150 ms time-out fires long
            // before any body is sent.
            for (int i = 0; i < 500 && !released; ++i) {
                std::this_thread::sleep_for(10ms);
            }
            response.set_content("late", "text/plain");
        });
        vocalyte::testing::serveTrickle(routes, "/trickle", std::string(200, 'x'), 20ms, trickleReleased);
        vocalyte::testing::serveRedirectChain(routes, "/ok");
    }
    // Setting both flags lets handlers that are still waiting or trickling finish, so the server's
    // shutdown does not wait on them.
    ~HttpSessionTest() override {
        released = true;
        *trickleReleased = true;
    }

    GetResult fetch(const QString& path, GetOptions options = {}) {
        return QCoro::waitFor(session.get(server.url(path), std::move(options)));
    }

    std::atomic<bool> released = false;
    std::shared_ptr<std::atomic<bool>> trickleReleased = std::make_shared<std::atomic<bool>>(false);
    vocalyte::testing::LocalHttpServer server;
    HttpSession session;
};

} // namespace

TEST_F(HttpSessionTest, DeliversTheBodyWithTheRequestHeaders) {
    GetOptions options;
    options.headers.append(std::pair<QByteArray, QByteArray>("User-Agent", "Tester/1.0"));
    const auto result = fetch(QStringLiteral("/ok"), options);
    ASSERT_TRUE(result.answer.has_value()) << result.errorText.toStdString();
    EXPECT_EQ(result.answer->status, 200);
    EXPECT_EQ(result.answer->body, QByteArray("agent=Tester/1.0"));
}

TEST_F(HttpSessionTest, AnErrorStatusStillDeliversItsBody) {
    const auto result = fetch(QStringLiteral("/error-page"));
    ASSERT_TRUE(result.answer.has_value());
    EXPECT_EQ(result.answer->status, 503);
    EXPECT_TRUE(result.answer->body.startsWith("<html>"));
}

TEST_F(HttpSessionTest, FollowsUpToFiveRedirects) {
    // Both paths must end in a 200 answer. The "six redirects" case below fails on /hop/5, so
    // /hop/4 is the longest chain that is followed.
    for (const char* path : {"/moved", "/hop/4"}) {
        const auto result = fetch(QString::fromLatin1(path));
        ASSERT_TRUE(result.answer.has_value()) << path;
        EXPECT_EQ(result.answer->status, 200) << path;
    }
}

TEST_F(HttpSessionTest, FailuresGiveNoAnswerButADescription) {
    GetOptions quick;
    quick.timeout = 150ms;
    GetOptions small;
    small.maximumBytes = 1024 * 1024;
    const struct {
        const char* name;
        QUrl url;
        GetOptions options;
    } cases[] = {
        {"redirect loop", server.url(QStringLiteral("/loop")), {}},
        {"six redirects", server.url(QStringLiteral("/hop/5")), {}},
        {"slow answer", server.url(QStringLiteral("/slow")), quick},
        {"answer that never falls idle", server.url(QStringLiteral("/trickle")), quick},
        {"oversized answer", server.url(QStringLiteral("/huge")), small},
        {"nobody listening", QUrl(QStringLiteral("http://127.0.0.1:1/")), {}},
        {"no address", QUrl(), {}},
        {"relative address", QUrl(QStringLiteral("/ok")), {}},
        {"not the web", QUrl(QStringLiteral("file:///etc/hostname")), {}},
    };
    for (const auto& c : cases) {
        const auto result = QCoro::waitFor(session.get(c.url, c.options));
        EXPECT_FALSE(result.answer.has_value()) << c.name;
        EXPECT_FALSE(result.errorText.isEmpty()) << c.name;
    }
}

TEST_F(HttpSessionTest, AGzipAnswerThatInflatesPastTheCapIsDroppedAsTooLarge) {
    // 12 KB on the wire for 12 MB inflated, and 1 MB for 1 GB; the time-out is far off.
    vocalyte::testing::serveGzipBomb(server.routes(), "/gzip/12MB", 12 * 1024 * 1024);
    vocalyte::testing::serveGzipBomb(server.routes(), "/gzip/1GB", 1024 * 1024 * 1024);
    GetOptions options;
    // The 2 MB cap is above the 1 MB wire size of the larger body but below both inflated sizes.
    // Only a count of inflated bytes can catch them.
    options.maximumBytes = 2 * 1024 * 1024;
    options.timeout = 20s;
    for (const char* path : {"/gzip/12MB", "/gzip/1GB"}) {
        const auto result = fetch(QString::fromLatin1(path), options);
        EXPECT_FALSE(result.answer.has_value()) << path;
        EXPECT_EQ(result.errorText, QStringLiteral("The answer was too large.")) << path;
    }
}

TEST_F(HttpSessionTest, AGzipAnswerWithinTheCapArrivesInflated) {
    vocalyte::testing::serveGzipBomb(server.routes(), "/gzip/1MB", 1024 * 1024);
    GetOptions options;
    options.maximumBytes = 1024 * 1024;
    const auto result = fetch(QStringLiteral("/gzip/1MB"), options);
    ASSERT_TRUE(result.answer.has_value()) << result.errorText.toStdString();
    // The body inflates to exactly 1 MB of zero bytes, equal to the cap, so it is kept.
    EXPECT_EQ(result.answer->body, QByteArray(1024 * 1024, '\0'));
}

TEST_F(HttpSessionTest, AnAnswerExactlyAtTheCapIsKept) {
    GetOptions options;
    options.maximumBytes = 3 * 1024 * 1024;
    const auto result = fetch(QStringLiteral("/huge"), options);
    ASSERT_TRUE(result.answer.has_value());
    // /huge is 3 × 1024 × 1024 = 3,145,728 bytes, the same as the cap, so only bodies larger than
    // the cap are dropped.
    EXPECT_EQ(result.answer->body.size(), options.maximumBytes);
}
