/*
 * Tests for SongArtworkView loading remote artwork through an HttpSession from a local cpp-httplib
 * server. ArtworkServer serves an in-memory red PNG at /red.png, the same PNG after a 300 ms delay
 * at /slow.png, and nothing at any other path. The fixture builds songs titled "Comet Dust" whose
 * artwork address points at that server, then checks a successful download, a failed one, a view
 * deleted mid-download and addresses that are not web addresses.
 */
#include "library/Song.h"
#include "platform/net/HttpSession.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/SongArtworkView.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace vocalyte {
namespace {

// A local artwork server: /red.png is a red square, everything else is missing.
class ArtworkServer {
public:
    // Encodes an 8×8 red square as PNG once; both routes return these same bytes.
    ArtworkServer() {
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        m_png = png.toStdString();
        m_server.Get("/red.png", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(m_png, "image/png");
        });
        m_server.Get("/slow.png", [this](const httplib::Request&, httplib::Response& response) {
            // The delay makes the reply outlast a view that is deleted right after it shows.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            response.set_content(m_png, "image/png");
        });
        // Binds a free loopback port chosen by the system and listens on its own thread; waiting
        // until is_running() keeps a test from requesting before the server listens.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~ArtworkServer() {
        // Stops the server before joining, otherwise join would wait for a listen loop that does
        // not end.
        m_server.stop();
        m_thread.join();
    }

    QString address(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
    }

private:
    httplib::Server m_server;
    std::string m_png;
    int m_port = 0;
    std::thread m_thread;
};

// Renders the view onto black with Qt's default render flags.
QImage renderedAlone(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}

struct SongArtworkLoading : ::testing::Test {
    ArtworkServer server;
    net::HttpSession http;
    RenderCache cache;

    // Builds a song with an optional artwork address; the fixed title also fixes the placeholder
    // colours.
    std::unique_ptr<Song> song(std::optional<QString> artwork) {
        return std::make_unique<Song>(
            Song::Fields{.title = QStringLiteral("Comet Dust"), .artworkURLString = artwork});
    }
};

TEST_F(SongArtworkLoading, LoadedArtworkFillsTheSquare) {
    const auto track = song(server.address("/red.png"));
    SongArtworkView view(*track, 56, 10, http, cache);
    // The spy is attached before show(), so an early artworkFinished is not missed; before
    // showing, the view has no artwork.
    QSignalSpy finished(&view, &SongArtworkView::artworkFinished);
    EXPECT_FALSE(view.showsArtwork());
    view.show();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(view.showsArtwork());
    // The centre of the 56-point view shows the downloaded red.
    EXPECT_EQ(renderedAlone(view).pixelColor(28, 28), QColor(Qt::red));
}

TEST_F(SongArtworkLoading, FailedDownloadKeepsThePlaceholder) {
    const auto track = song(server.address("/missing.png"));
    SongArtworkView view(*track, 56, 10, http, cache);
    QSignalSpy finished(&view, &SongArtworkView::artworkFinished);
    view.show();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(view.showsArtwork());
    const auto [top, bottom] = SongArtworkView::placeholderColors(QStringLiteral("Comet Dust"));
    const QColor corner = renderedAlone(view).pixelColor(8, 8);
    // A 404 still emits artworkFinished, but the corner keeps the placeholder's top hue within
    // 0.03.
    EXPECT_NEAR(corner.hueF(), top.hueF(), 0.03);
}

TEST_F(SongArtworkLoading, ViewGoneBeforeTheDownloadEndsDropsIt) {
    const auto track = song(server.address("/slow.png"));
    auto view = std::make_unique<SongArtworkView>(*track, 56, 10, http, cache);
    view->show();
    QSignalSpy finished(view.get(), &SongArtworkView::artworkFinished);
    // Deletes the view while /slow.png is still pending; the 400 ms wait outlasts the server's 300
    // ms delay, so the reply arrives after the view is gone and no artworkFinished is seen.
    view.reset();
    QTest::qWait(400);
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(SongArtworkLoading, AddressThatIsNotAWebAddressShowsThePlaceholder) {
    // Text that is not a URL, a file address and an ftp address are all rejected as web addresses,
    // and each view shows the placeholder without waiting for a download.
    for (const char* address : {"not a url", "file:///etc/passwd", "ftp://127.0.0.1/x.png"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(RemoteImage::isWebAddress(QUrl(QString::fromLatin1(address))));
        const auto track = song(QString::fromLatin1(address));
        SongArtworkView view(*track, 56, 10, http, cache);
        view.show();
        EXPECT_FALSE(view.showsArtwork());
    }
}

} // namespace
} // namespace vocalyte
