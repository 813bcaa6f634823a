#pragma once

// A song picker on a temporary store, a scripted file picker and a local catalogue server.

#include "game/BattleController.h"
#include "library/CatalogueSearcher.h"
#include "library/SongList.h"
#include "platform/net/HttpSession.h"
#include "support/LocalHttpServer.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"
#include "ui/screens/songpick/SongPickFixtures.h"
#include "ui/screens/songpick/SongPickView.h"

#include <QBuffer>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vocalyte::songpick_fixtures {

/// The catalogue: each term is answered with two tracks named after it ("<term> One" with id
/// "<term>-1", "<term> Two" with artwork); "broken" gets an error page; "slow" answers only once
/// released. Every request's term is recorded.
class CatalogueStandIn {
public:
    CatalogueStandIn() {
        m_server.routes().Get("/search",
                              [this](const httplib::Request& request, httplib::Response& response) {
                                  const std::string term = request.get_param_value("term");
                                  {
                                      const std::lock_guard lock(m_mutex);
                                      m_terms.push_back(term);
                                  }
                                  if (term == "broken") {
                                      response.status = 500;
                                      response.set_content("<html>Internal Server Error</html>", "text/html");
                                      return;
                                  }
                                  for (int i = 0; term == "slow" && i < 500 && !released; ++i) {
                                      std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                  }
                                  response.set_content(answerFor(term), "application/json");
                              });
        m_server.routes().Get(R"(/art/.*)", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(m_png, "image/png");
        });
        QImage red(16, 16, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        m_png = png.toStdString();
    }
    ~CatalogueStandIn() { released = true; }

    QUrl url() const { return m_server.url(); }

    std::vector<std::string> terms() {
        const std::lock_guard lock(m_mutex);
        return m_terms;
    }

    std::atomic<bool> released = false;

private:
    std::string answerFor(const std::string& term) const {
        const std::string art = m_server.url(QStringLiteral("/art/100x100bb.jpg")).toString().toStdString();
        return R"({"resultCount": 2, "results": [)"
               R"({"kind": "song", "trackId": 101, "trackName": ")" +
               term +
               R"( One", "artistName": "Stand-in", )"
               R"("primaryGenreName": "Pop", "trackTimeMillis": 200000},)"
               R"({"kind": "song", "trackId": 102, "trackName": ")" +
               term +
               R"( Two", "artistName": "Stand-in", )"
               R"("primaryGenreName": "Jazz", "artworkUrl100": ")" +
               art + R"("}]})";
    }

    std::mutex m_mutex;
    std::vector<std::string> m_terms;
    std::string m_png;
    testing::LocalHttpServer m_server;
};

/// Everything one song picker needs, with the screen made on demand.
class PickerRig {
public:
    /// `access` is the remembered catalogue authorization ("authorized", "denied", or empty for
    /// not asked yet); `allow` is what the user answers when asked.
    explicit PickerRig(const QString& access = QStringLiteral("authorized"), bool allow = true) {
        auto settings = std::make_shared<QSettings>(m_settingsFolder.filePath(QStringLiteral("settings.ini")),
                                                    QSettings::IniFormat);
        if (!access.isEmpty()) {
            settings->setValue(QStringLiteral("music/authorization"), access);
        }
        m_consent = std::make_shared<music::CatalogueConsent>(settings, [this, allow]() -> QCoro::Task<bool> {
            ++consentAsked;
            co_return allow;
        });
    }

    /// A battle of two singers with "Ava" singing first, on the song-pick screen.
    void startBattle(const QString& firstName = QStringLiteral("Ava")) {
        battle.setPlayerCount(2);
        battle.preparePlayers();
        battle.setName(firstName, 0);
        battle.setName(QStringLiteral("Ben"), 1);
        battle.setScreen(BattleController::Screen::songPick);
    }

    SongPickView& open() {
        m_view = std::make_unique<SongPickView>(
            battle, store.songStore(), std::make_unique<SongList>(store.songStore()),
            [this] {
                ++searchersMade;
                return std::make_unique<CatalogueSearcher>(music::Catalogue(http, catalogue.url()),
                                                           m_consent);
            },
            files, http, clock, cache);
        m_view->resize(1280, 800);
        m_view->show();
        return *m_view;
    }

    SongPickView& view() { return *m_view; }
    /// Leaves the screen. A catalogue search that was still waiting for typing to pause ends by
    /// itself once its pause is over, so that is waited for: nothing of it outlives the test.
    void close() {
        const bool debouncing = m_view && m_view->model().musicSearcher().hasDebounceTask();
        m_view.reset();
        if (debouncing) {
            QTest::qWait(static_cast<int>(
                (CatalogueSearcher::debounceDelay + std::chrono::milliseconds(100)).count()));
        }
    }
    ~PickerRig() { close(); }

    TemporaryStore store;
    BattleController battle;
    ManualAnimationClock clock{5.0};
    RenderCache cache;
    ScriptedFilePicker files;
    net::HttpSession http;
    CatalogueStandIn catalogue;
    int consentAsked = 0;
    int searchersMade = 0;

private:
    QTemporaryDir m_settingsFolder;
    std::shared_ptr<music::CatalogueConsent> m_consent;
    std::unique_ptr<SongPickView> m_view;
};

} // namespace vocalyte::songpick_fixtures
