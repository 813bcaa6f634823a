/*
 * Builds each screen named in ScreenStage::names on its own test backends. make hands "songpick"
 * and "singing" to dedicated stages and every other name to FlowStage. FlowStage builds the
 * matching game-flow screen over its own battle controller and reports through isBuilt when no
 * name matched, which make turns into null. Each stage owns everything its screen was built on.
 * play is the per-frame hook for what the clock does not drive: here a new spin of the reels, or
 * the simulated sound device moving on.
 */
#include "ScreenStage.h"

#include "SingingTurn.h"
#include "audio/SoundManager.h"
#include "engine/VocalyteEngine.h"
#include "game/Avatar.h"
#include "game/BattleController.h"
#include "library/CatalogueSearcher.h"
#include "library/SongList.h"
#include "platform/music/CatalogueConsent.h"
#include "support/HeldNote.h"
#include "support/TestEngineServices.h"
#include "ui/screens/avatars/AvatarPickView.h"
#include "ui/screens/home/HomeView.h"
#include "ui/screens/lobby/BattleLobbyControl.h"
#include "ui/screens/performance/PerformanceView.h"
#include "ui/screens/result/ResultView.h"
#include "ui/screens/roundintro/RoundIntroView.h"
#include "ui/screens/setup/BattleSetupView.h"
#include "ui/screens/songpick/SongPickFixtures.h"
#include "ui/screens/songpick/SongPickView.h"
#include "ui/screens/turnorder/TurnOrderView.h"
#include "ui/screens/winners/WinnersView.h"

#include <QSettings>
#include <QTemporaryDir>

namespace vocalyte::stages {

void prepareSingers(BattleController& battle, qint64 count, qint64 rounds) {
    battle.setPlayerCount(count);
    // A rounds of 0 still gives the controller one round but skips startBattle below; the order
    // screens use this with five singers.
    battle.setRoundCount(std::max<qint64>(1, rounds));
    battle.preparePlayers();
    for (qint64 i = 0; i < count; ++i) {
        battle.setName(QStringLiteral("Singer %1").arg(i + 1), i);
        // Singer i gets avatar (i * 5 + 3) % 12: five singers get 3, 8, 1, 6 and 11, all different
        // since 5 and 12 share no factor.
        battle.setAvatar(Avatar::all()[static_cast<size_t>((i * 5 + 3) % 12)], i);
    }
    if (rounds > 0) {
        battle.startBattle();
    }
}

namespace {

/// The game-flow screens: a battle, a silent sound player and the screen.
class FlowStage : public ScreenStage {
public:
    FlowStage(const QString& name, const AnimationClock& clock, RenderCache& cache)
        : m_respin(name == u"order-spin") {
        if (name == u"home") {
            m_window = std::make_unique<HomeView>(m_battle, ClickCue(), clock, cache);
        } else if (name == u"setup") {
            m_window = std::make_unique<BattleSetupView>(m_battle, ClickCue(), clock, cache);
        } else if (name == u"avatars") {
            // Four players with only the first named and given an avatar, so one slot is filled
            // and three are left open.
            m_battle.setPlayerCount(4);
            m_battle.preparePlayers();
            m_battle.setName(QStringLiteral("Ana"), 0);
            m_battle.setAvatar(Avatar::all()[0], 0);
            m_window = std::make_unique<AvatarPickView>(m_battle, ClickCue(), clock, cache);
        } else if (name == u"intro") {
            prepareSingers(m_battle, 3, 2);
            m_window = std::make_unique<RoundIntroView>(m_battle, ClickCue(), clock, cache);
        } else if (name == u"order" || name == u"order-spin") {
            prepareSingers(m_battle, 5, 0);
            m_window = std::make_unique<TurnOrderView>(m_battle, m_sounds, ClickCue(), clock, cache);
        } else if (name == u"lobby") {
            prepareSingers(m_battle, 4, 2);
            // The lobby control wraps a round intro screen and is presented at once, so it opens
            // over that intro.
            m_window = std::make_unique<BattleLobbyControl>(
                m_battle, new RoundIntroView(m_battle, ClickCue(), clock, cache), true, ClickCue(), clock,
                cache);
            m_battle.setLobbyPresented(true);
        } else if (name == u"result") {
            prepareSingers(m_battle, 3, 2);
            // One score for each of the three singers, finishing the first turn.
            m_battle.finishTurn({88, 76, 64});
            m_window = std::make_unique<ResultView>(m_battle, m_sounds, clock, cache);
        } else if (name == u"winners") {
            prepareSingers(m_battle, 5, 1);
            // Singer i finishes a turn with a first score of 60 + 7 * i (60, 67, 74, 81, 88)
            // before the turn advances, so all five have different scores.
            for (qint64 i = 0; i < 5; ++i) {
                m_battle.finishTurn({60 + 7 * i, 60, 60});
                m_battle.advanceTurn();
            }
            m_window = std::make_unique<WinnersView>(m_battle, ClickCue(), clock, cache);
        }
    }

    // Stays null only when the name matched no branch above.
    bool isBuilt() const { return m_window != nullptr; }
    bool isPlayed() const override { return m_respin; }
    QWidget& window() override { return *m_window; }

    // qobject_cast yields null for any screen but the turn order, and without m_respin nothing
    // happens. Otherwise a new spin starts whenever the last has stopped, so the reels spin again
    // and again.
    void play(double) override {
        auto* order = qobject_cast<TurnOrderView*>(m_window.get());
        if (m_respin && order != nullptr && !order->isSpinning()) {
            order->spin();
        }
    }

private:
    // Members are built in declaration order and destroyed in reverse, so m_window, declared last,
    // goes before the battle and sounds it was built on.
    BattleController m_battle;
    // An empty temporary folder is the only resource path, so the sound manager has no sound files
    // to load.
    QTemporaryDir m_noSounds;
    files::Resources m_resources{QStringList{m_noSounds.path()}};
    SoundManager m_sounds{
        std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>()), m_resources};
    bool m_respin;
    std::unique_ptr<QWidget> m_window;
};

/// The song picker over forty songs of every kind, with the catalogue out of reach.
class SongPickStage : public ScreenStage {
public:
    explicit SongPickStage(const AnimationClock& clock, RenderCache& cache) {
        // Forty songs fill the temporary store before the view is built on it.
        songpick_fixtures::fillLibrary(m_store, 40);
        m_battle.setPlayerCount(2);
        m_battle.preparePlayers();
        m_battle.setName(QStringLiteral("Ava"), 0);
        m_battle.setScreen(BattleController::Screen::songPick);
        auto settings = std::make_shared<QSettings>(m_settingsFolder.filePath(QStringLiteral("s.ini")),
                                                    QSettings::IniFormat);
        // The stored setting marks the catalogue as authorized, while the request callback handed
        // to the consent resolves to false.
        settings->setValue(QStringLiteral("music/authorization"), QStringLiteral("authorized"));
        auto consent = std::make_shared<music::CatalogueConsent>(
            settings, []() -> QCoro::Task<bool> { co_return false; });
        m_window = std::make_unique<SongPickView>(
            m_battle, m_store.songStore(), std::make_unique<SongList>(m_store.songStore()),
            [this, consent] {
                return std::make_unique<CatalogueSearcher>(
                    music::Catalogue(m_http, QUrl(QStringLiteral("http://127.0.0.1:9"))), consent);
            },
            m_files, m_http, clock, cache);
    }

    QWidget& window() override { return *m_window; }

private:
    QTemporaryDir m_settingsFolder;
    songpick_fixtures::TemporaryStore m_store;
    BattleController m_battle;
    songpick_fixtures::ScriptedFilePicker m_files;
    net::HttpSession m_http;
    std::unique_ptr<SongPickView> m_window;
};

/// The singing screen on a bundled song, a held note in the simulated microphone and no camera. The
/// song and the voice move on only as `play` moves the simulated sound device on.
class SingingStage : public ScreenStage {
public:
    explicit SingingStage(const AnimationClock& clock, RenderCache& cache) {
        m_services.camera.cameraPresent->store(false);
        // The microphone signal is set before the turn is built, so the voice readout has input as
        // soon as the device advances.
        m_services.device->setInputSignal(test::heldNote(400.0, 48000.0));
        m_turn = std::make_unique<SingingTurn>(m_services, clock, cache);
    }

    QWidget& window() override { return m_turn->view(); }
    // The live test plays frames until this holds, so the screen is judged only once the engine
    // performs.
    bool isReady() const override { return m_turn->engine().isPerforming(); }
    bool isPlayed() const override { return true; }
    // Only the sound device moves here; the song and the voice follow it, not the animation clock.
    void play(double seconds) override { m_services.device->advance(seconds); }

private:
    // Declared before m_turn, so the services exist when the turn is built and outlive it when the
    // stage is destroyed.
    testsupport::TestEngineServices m_services;
    std::unique_ptr<SingingTurn> m_turn;
};

} // namespace

QStringList ScreenStage::names() {
    return {QStringLiteral("home"),     QStringLiteral("setup"),  QStringLiteral("avatars"),
            QStringLiteral("intro"),    QStringLiteral("order"),  QStringLiteral("order-spin"),
            QStringLiteral("lobby"),    QStringLiteral("result"), QStringLiteral("winners"),
            QStringLiteral("songpick"), QStringLiteral("singing")};
}

std::unique_ptr<ScreenStage> ScreenStage::make(const QString& name, const AnimationClock& clock,
                                               RenderCache& cache) {
    // Two names get dedicated stages; every other name is left to FlowStage.
    if (name == u"songpick") {
        return std::make_unique<SongPickStage>(clock, cache);
    }
    if (name == u"singing") {
        return std::make_unique<SingingStage>(clock, cache);
    }
    auto flow = std::make_unique<FlowStage>(name, clock, cache);
    // A name FlowStage does not know leaves it without a window, and make returns null instead.
    if (!flow->isBuilt()) {
        return nullptr;
    }
    return flow;
}

} // namespace vocalyte::stages
