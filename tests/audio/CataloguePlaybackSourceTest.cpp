/*
 * Tests CataloguePlaybackSource, which looks a song up in a catalogue over HTTP and plays its
 * preview through a PreviewPlayer on a simulated audio device. The fixture runs a local server
 * whose lookup answer depends on the id parameter and which serves preview WAV files, counting
 * each preview fetch. A test calls prepare and waits for it, then plays, pauses, seeks or stops,
 * and moves time with advance, which renders device output and then processes events. With a
 * positive catalogue duration the source finishes near that duration; with none, or with zero, it
 * finishes when the player stops.
 */
#include "audio/CataloguePlaybackSource.h"

#include "library/Song.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/WorkerPool.h"
#include "platform/music/PreviewPlayer.h"
#include "platform/net/HttpSession.h"
#include "support/LocalHttpServer.h"
#include "support/SimulatedAudioDevice.h"
#include "support/WaveFileWriter.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTcpServer>

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using vocalyte::CataloguePlaybackSource;
using vocalyte::MicrophoneMode;
using vocalyte::Song;
using vocalyte::SourceKind;
using vocalyte::audio::AudioEngine;
using vocalyte::audio::SimulatedAudioDevice;
using vocalyte::music::Catalogue;
using vocalyte::music::PlaybackStatus;
using vocalyte::music::PreviewPlayer;

namespace {

// A low rate keeps the 200-second preview small: 200 × 8000 = 1,600,000 samples.
constexpr int previewRate = 8000;

// Builds a one-result lookup answer. duration is raw JSON placed after previewUrl: either empty or
// a trackTimeMillis field with its leading comma.
std::string songAnswer(const QUrl& preview, const char* duration) {
    return QStringLiteral(R"({"resultCount":1,"results":[{"wrapperType":"track","kind":"song","trackId":7,)"
                          R"("trackName":"Night Drive","artistName":"The Testers","primaryGenreName":"Pop",)"
                          R"("previewUrl":"%1"%2}]})")
        .arg(preview.toString(), QString::fromLatin1(duration))
        .toStdString();
}

// A square wave of ±0.25, 40 samples high then 40 low, so rendered output can be checked against a
// known level.
std::string previewOf(double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * previewRate);
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = 0.25F * static_cast<float>((i % 80) < 40 ? 1 : -1);
    }
    return vocalyte::testing::waveFileBytes({samples}, previewRate).toStdString();
}

// Only the catalogue id varies; nullopt gives a song with no identifier, used by the last failure
// case.
std::unique_ptr<Song> catalogueSong(std::optional<QString> id) {
    Song::Fields fields;
    fields.title = QStringLiteral("Night Drive");
    fields.audioFileExtension = QStringLiteral("m4a");
    fields.sourceKind = SourceKind::catalogue;
    fields.catalogueId = std::move(id);
    return std::make_unique<Song>(fields);
}

class CataloguePlaybackSourceTest : public ::testing::Test {
protected:
    CataloguePlaybackSourceTest() {
        auto& routes = m_server.routes();
        const std::string longPreview = previewOf(200);
        const std::string shortPreview = previewOf(0.5);
        // Answers by id: long carries 200000 ms, short no duration, zero a duration of 0; gone and
        // garbled point at previews that are missing or not audio; broken answers status 500; any
        // other id finds nothing.
        routes.Get("/lookup", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string id = request.get_param_value("id");
            const auto preview = [this](const char* name) {
                return m_server.url(QStringLiteral("/preview/") + name);
            };
            if (id == "long") {
                response.set_content(songAnswer(preview("long"), R"(,"trackTimeMillis":200000)"),
                                     "application/json");
            } else if (id == "short") {
                response.set_content(songAnswer(preview("short"), ""), "application/json");
            } else if (id == "zero") {
                response.set_content(songAnswer(preview("short"), R"(,"trackTimeMillis":0)"),
                                     "application/json");
            } else if (id == "gone") {
                response.set_content(songAnswer(preview("gone"), ""), "application/json");
            } else if (id == "garbled") {
                response.set_content(songAnswer(preview("garbled"), ""), "application/json");
            } else if (id == "broken") {
                response.status = 500;
            } else {
                response.set_content(R"({"resultCount":0,"results":[]})", "application/json");
            }
        });
        // Only the two real previews count requests, so a test can check that no preview was
        // fetched.
        routes.Get("/preview/long",
                   [this, longPreview](const httplib::Request&, httplib::Response& response) {
                       ++m_previewRequests;
                       response.set_content(longPreview, "audio/wav");
                   });
        routes.Get("/preview/short",
                   [this, shortPreview](const httplib::Request&, httplib::Response& response) {
                       ++m_previewRequests;
                       response.set_content(shortPreview, "audio/wav");
                   });
        // Answers with a success status but HTML, so the fetch itself succeeds and only reading it
        // as audio can fail.
        routes.Get("/preview/garbled", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html>not audio</html>", "text/html");
        });
    }

    // An empty address means the local server; the unreachable case passes the address of a closed
    // port.
    CataloguePlaybackSource makeSource(QUrl catalogueAddress = {}) {
        return CataloguePlaybackSource(
            m_player, Catalogue(m_http, catalogueAddress.isEmpty() ? m_server.url() : catalogueAddress));
    }

    // Runs the event loop until the prepare coroutine has completed.
    static void prepare(CataloguePlaybackSource& source, std::optional<QString> id) {
        const auto song = catalogueSong(std::move(id));
        QCoro::waitFor(source.prepare(*song));
    }

    // Events are processed after rendering so that changes the render caused, such as the player
    // stopping, are handled before the test checks.
    void advance(double seconds) {
        m_device->advance(seconds);
        QCoreApplication::processEvents();
    }

    // Atomic because the server's handlers run on its own threads while the test reads the count.
    std::atomic<int> m_previewRequests = 0;
    vocalyte::testing::LocalHttpServer m_server;
    vocalyte::net::HttpSession m_http;
    std::shared_ptr<SimulatedAudioDevice> m_device = std::make_shared<SimulatedAudioDevice>();
    vocalyte::audio::WorkerPool m_workers{"background", 1};
    // Declared after the device, session and worker pool, so all three exist when the player is
    // built from them.
    PreviewPlayer m_player{std::make_shared<AudioEngine>(m_device), m_http, m_workers};
};

} // namespace

TEST_F(CataloguePlaybackSourceTest, PlaysTheCataloguePreviewAndFinishesNearTheCatalogueDuration) {
    auto source = makeSource();
    EXPECT_EQ(source.microphoneMode(), MicrophoneMode::afterPrepare);

    prepare(source, QStringLiteral("long"));
    EXPECT_TRUE(source.isPrepared());
    // trackTimeMillis of 200000 gives 200.0 seconds.
    EXPECT_EQ(source.trackDuration(), 200.0);
    EXPECT_FALSE(source.unavailableReason().has_value());
    EXPECT_FALSE(source.isFinished());

    source.play();
    QCoreApplication::processEvents();
    EXPECT_TRUE(source.isStarted());
    // The time follows what was rendered: 0.5 s of output gives 0.5.
    advance(0.5);
    EXPECT_NEAR(source.currentTime(), 0.5, 1e-3);
    const auto heard = m_device->renderedChannel(0);
    EXPECT_NEAR(heard.at(100), 0.25F, 1e-3F);

    // A seek near the end: at 199.24 s the track is not finished, at 199.26 s it is, a little
    // before the 200 s duration.
    source.seek(199.2);
    EXPECT_NEAR(source.currentTime(), 199.2, 1e-3);
    advance(0.04);
    EXPECT_FALSE(source.isFinished());
    advance(0.02);
    EXPECT_TRUE(source.isFinished());
}

TEST_F(CataloguePlaybackSourceTest, WithoutACatalogueDurationTheTrackFinishesWhenThePlayerStops) {
    // A missing and a zero duration behave alike: the 0.5 s preview is still going at 0.45 s and
    // has stopped by 0.55 s.
    for (const char* id : {"short", "zero"}) {
        auto source = makeSource();
        prepare(source, QString::fromLatin1(id));
        ASSERT_TRUE(source.isPrepared()) << id;
        source.play();
        advance(0.45);
        EXPECT_FALSE(source.isFinished()) << id;
        advance(0.1);
        EXPECT_EQ(m_player.playbackStatus(), PlaybackStatus::stopped) << id;
        EXPECT_TRUE(source.isFinished()) << id;
        // stop clears the finished state.
        source.stop();
        EXPECT_FALSE(source.isFinished()) << id;
    }
}

TEST_F(CataloguePlaybackSourceTest, APausedTrackIsNotFinishedAndResumeGoesOn) {
    auto source = makeSource();
    prepare(source, QStringLiteral("short"));
    source.play();
    advance(0.2);
    source.pause();
    advance(0.5);
    EXPECT_FALSE(source.isFinished());
    EXPECT_NEAR(source.currentTime(), 0.2, 1e-3);

    // A negative seek is clamped to the start.
    source.seek(-3);
    EXPECT_EQ(m_player.playbackTime(), 0.0);
    // Resume plays from the clamped position, so 0.1 s later the time reads 0.1.
    source.resume();
    advance(0.1);
    EXPECT_NEAR(source.currentTime(), 0.1, 1e-3);
    EXPECT_FALSE(source.isFinished());
}

TEST_F(CataloguePlaybackSourceTest, StoppingKeepsTheSentenceAndALaterPrepareClearsItFirst) {
    auto source = makeSource();
    // A status of 500 from the lookup gives the loading-failed sentence.
    prepare(source, QStringLiteral("broken"));
    EXPECT_EQ(source.unavailableReason(), CataloguePlaybackSource::loadingFailedSentence());
    EXPECT_FALSE(source.isPrepared());

    // play on an unprepared source does nothing: the player stays stopped and no preview is
    // fetched.
    source.play();
    advance(0.2);
    EXPECT_FALSE(source.isStarted());
    EXPECT_EQ(m_player.playbackStatus(), PlaybackStatus::stopped);
    EXPECT_EQ(m_previewRequests, 0);

    // Stopping, even twice, keeps the sentence; only the next prepare clears it.
    source.stop();
    source.stop();
    EXPECT_EQ(source.unavailableReason(), CataloguePlaybackSource::loadingFailedSentence());
    EXPECT_FALSE(source.isFinished());

    prepare(source, QStringLiteral("short"));
    EXPECT_FALSE(source.unavailableReason().has_value());
    EXPECT_TRUE(source.isPrepared());
}

TEST_F(CataloguePlaybackSourceTest, TracksThatCannotBeLoadedSayWhyOrStaySilent) {
    // The address of a server that has gone away.
    const QUrl unreachable = [] {
        // Listens on a free port, then is destroyed as the lambda returns, leaving an address
        // nothing listens on.
        QTcpServer gone;
        gone.listen(QHostAddress::LocalHost);
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(gone.serverPort()));
    }();
    // Errors in reaching or reading the catalogue or the preview give the sentence; a song the
    // catalogue lacks, or one with no id, gives no reason and stays silent.
    const struct {
        const char* name;
        std::optional<QString> id;
        QUrl catalogue;
        std::optional<QString> reason;
    } cases[] = {
        {"catalogue error", QStringLiteral("broken"), {}, CataloguePlaybackSource::loadingFailedSentence()},
        {"catalogue unreachable", QStringLiteral("short"), unreachable,
         CataloguePlaybackSource::loadingFailedSentence()},
        {"preview missing", QStringLiteral("gone"), {}, CataloguePlaybackSource::loadingFailedSentence()},
        {"preview not audio",
         QStringLiteral("garbled"),
         {},
         CataloguePlaybackSource::loadingFailedSentence()},
        {"no such song", QStringLiteral("unknown"), {}, std::nullopt},
        {"no identifier", std::nullopt, {}, std::nullopt},
    };
    // Each case gets a new source; play must then start nothing and the time stays at 0.
    for (const auto& c : cases) {
        auto source = makeSource(c.catalogue);
        prepare(source, c.id);
        EXPECT_EQ(source.unavailableReason(), c.reason) << c.name;
        EXPECT_FALSE(source.isPrepared()) << c.name;
        source.play();
        advance(0.1);
        EXPECT_FALSE(source.isStarted()) << c.name;
        EXPECT_FALSE(source.isFinished()) << c.name;
        EXPECT_EQ(source.currentTime(), 0.0) << c.name;
    }
}

TEST_F(CataloguePlaybackSourceTest, StopBeforePlayLeavesTheSourceUnpreparedAndUnfinished) {
    auto source = makeSource();
    prepare(source, QStringLiteral("short"));
    // stop after prepare drops the prepared preview and its duration, so the later play has
    // nothing to start.
    source.stop();
    EXPECT_FALSE(source.isPrepared());
    EXPECT_FALSE(source.isFinished());
    EXPECT_FALSE(source.trackDuration().has_value());
    source.play();
    advance(0.1);
    EXPECT_FALSE(source.isStarted());
}
