/*
 * Builds and drives the whole game for the live transition tests. The constructor opens a song
 * store in a temporary folder and builds the root view on test services with a refusing catalogue.
 * It then gives the controller three named singers for two rounds and puts it on the home screen.
 * Tests change screens with goTo and move time only through frameAt, which sets the manual clock,
 * advances the simulated sound device by the same step and ticks the window's frame ticker.
 */
#include "GameStage.h"

#include "game/Avatar.h"
#include "library/Song.h"
#include "support/TestSongPickServices.h"
#include "ui/kit/FrameTicker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

namespace vocalyte::stages {

namespace {

constexpr double frameSeconds = 1.0 / 60.0;
constexpr qint64 singers = 3;
constexpr qint64 holdLimitMilliseconds = 60000;

} // namespace

GameStage::GameStage(ManualAnimationClock& clock, RenderCache& cache)
    : m_clock(clock) {
    m_services.camera.cameraPresent->store(false);
    QString error;
    m_store = SongStore::open(m_folder.filePath(QStringLiteral("songs.sqlite")), &error);
    // Nothing in the stage works without the store, so a failure to open it ends the run at once
    // with the store's error.
    if (!m_store) {
        qFatal("the song store did not open: %s", qPrintable(error));
    }
    m_view =
        std::make_unique<ContentView>(*m_store, m_sounds, m_services.http, clock, cache, m_services.make(),
                                      testsupport::refusedCatalogueSongPickServices(
                                          m_services, m_folder.filePath(QStringLiteral("s.ini"))));
    BattleController& game = battle();
    game.setPlayerCount(singers);
    game.setRoundCount(2);
    game.preparePlayers();
    for (qint64 i = 0; i < singers; ++i) {
        game.setName(QStringLiteral("Singer %1").arg(i + 1), i);
        // The index (i * 5 + 3) % 12 gives avatars 3, 8 and 1 to singers 0, 1 and 2, all
        // different.
        game.setAvatar(Avatar::all()[static_cast<size_t>((i * 5 + 3) % 12)], i);
    }
    game.setScreen(Screen::home);
    m_view->resize(1280, 800);
    m_view->move(0, 0);
}

GameStage::~GameStage() {
    // The screens use the engine and the store; they go first.
    m_view.reset();
}

bool GameStage::show() {
    m_view->show();
    return QTest::qWaitForWindowExposed(m_view.get());
}

Song* GameStage::song() const {
    // A failed fetch counts as an empty library, and the song is then null.
    const auto songs = m_store->fetchAll().value_or(std::vector<Song*>{});
    const auto found = std::find_if(songs.begin(), songs.end(), [](const Song* song) {
        return song->audioFileName() == u"StarlightParade";
    });
    return found == songs.end() ? nullptr : *found;
}

void GameStage::goTo(Screen screen) {
    BattleController& game = battle();
    switch (screen) {
    case Screen::performing:
        game.setSelectedSong(song());
        game.setScreen(screen);
        break;
    case Screen::result:
        // Three scores, one per singer; the result screen is reached by finishing the turn, not by
        // setting the screen.
        game.finishTurn({82, 78, 86});
        break;
    default:
        game.setScreen(screen);
        break;
    }
}

void GameStage::frameAt(double time) {
    // The step is taken from the clock's old time before it is set, so the sound device moves
    // exactly as far as the clock: from 100.0 to 100.0 + 1/60 both advance one sixtieth of a
    // second.
    const double seconds = time - m_clock.now();
    m_clock.set(time);
    m_services.device->advance(seconds);
    FrameTicker::of(m_view.get()).tick();
    QCoreApplication::processEvents();
}

void GameStage::runUntil(double time) {
    while (m_clock.now() < time) {
        // The min clamps the last frame onto `time`: from 0 to 0.04, frames land at about 0.0167,
        // then 0.0333, then exactly 0.04.
        frameAt(std::min(m_clock.now() + frameSeconds, time));
    }
}

bool GameStage::runUntilHolds(const std::function<bool()>& condition) {
    QElapsedTimer waited;
    waited.start();
    // The limit counts wall time, not clock time, because preparing a turn runs in real time; the
    // 2 ms sleep between frames gives that work room to proceed.
    while (!condition() && waited.elapsed() < holdLimitMilliseconds) {
        frameAt(m_clock.now() + frameSeconds);
        QTest::qSleep(2);
    }
    // The condition is checked once more, so the answer reflects the last frame even when the time
    // limit ended the loop.
    return condition();
}

} // namespace vocalyte::stages
