/*
 * Checks that RemoteImage gives up on answers that break its artwork limits. It uses a local HTTP
 * server with routes for a small PNG, a huge answer, a trickling answer and redirect chains. Each
 * load builds a RemoteImage over the shared session, waits up to 20 seconds for finished, and
 * returns the phase it ended in.
 */
#include "ui/kit/RemoteImage.h"

#include "platform/net/HttpSession.h"
#include "support/LocalHttpServer.h"
#include "support/MisbehavingRoutes.h"

#include <QBuffer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace vocalyte {
namespace {

// An 8 × 8 red PNG encoded in memory, used as the good answer for the plain route and the trickle.
std::string redSquarePng() {
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    return png.toStdString();
}

// Artwork addresses come from the catalogue's answer, so the server at the other end may be anyone's.
class RemoteImageTest : public ::testing::Test {
protected:
    RemoteImageTest() {
        auto& routes = server.routes();
        routes.Get("/red.png", [png = redSquarePng()](const httplib::Request&, httplib::Response& response) {
            response.set_content(png, "image/png");
        });
        // sent counts the bytes the huge route has sent, so the test can see how much went out
        // before the client stopped reading.
        testing::serveHugeAnswer(routes, "/huge.png", 96 * 1024 * 1024, sent);
        testing::serveTrickle(routes, "/trickle.png", redSquarePng(), 20ms, released);
        testing::serveRedirectChain(routes, "/red.png");
    }
    // Runs before the members are destroyed, so released is set while the server still exists.
    ~RemoteImageTest() override { *released = true; }

    // Uses the limits RemoteImage applies to artwork unless a test passes tighter ones.
    RemoteImage::Phase load(const char* path, net::GetOptions limits = RemoteImage::artworkLimits()) {
        RemoteImage image(http, limits);
        QSignalSpy finished(&image, &RemoteImage::finished);
        image.load(server.url(QString::fromLatin1(path)));
        // EXPECT rather than ASSERT because this helper returns a value. On a timeout it still
        // returns the phase.
        EXPECT_TRUE(finished.wait(20000)) << path;
        return image.phase();
    }

    std::shared_ptr<std::atomic<std::int64_t>> sent = std::make_shared<std::atomic<std::int64_t>>(0);
    std::shared_ptr<std::atomic<bool>> released = std::make_shared<std::atomic<bool>>(false);
    testing::LocalHttpServer server;
    net::HttpSession http;
};

TEST_F(RemoteImageTest, AnOversizedAnswerIsDroppedWhileItArrives) {
    EXPECT_EQ(load("/huge.png"), RemoteImage::Phase::failed);
    // The cap is 16 MiB; what the loopback buffers hold beyond it is far below the whole answer.
    EXPECT_LT(*sent, 40 * 1024 * 1024) << *sent;
}

TEST_F(RemoteImageTest, AnAnswerThatNeverFinishesTimesOut) {
    net::GetOptions quick = RemoteImage::artworkLimits();
    // 300 ms against a route that sends in 20 ms steps and never completes, so the timeout must
    // end the load.
    quick.timeout = 300ms;
    EXPECT_EQ(load("/trickle.png", quick), RemoteImage::Phase::failed);
}

TEST_F(RemoteImageTest, FollowsAFewRedirectsButNotALongChain) {
    // Three hops must be followed to /red.png and eight must be refused, so the redirect limit
    // lies from 3 to 7.
    EXPECT_EQ(load("/hop/3"), RemoteImage::Phase::loaded);
    EXPECT_EQ(load("/hop/8"), RemoteImage::Phase::failed);
}

} // namespace
} // namespace vocalyte
