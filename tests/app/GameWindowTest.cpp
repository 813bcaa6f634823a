/*
 * Builds a `GameWindow` over a temporary store, a denied camera, silent sounds and a refused
 * catalogue. It also gives the window an updater whose feed is on the local machine. The test
 * checks how the content view is sized below the menu bar. It is 1280×800 when first shown and
 * keeps a 1152×720 floor after the window is asked to shrink to 200×200.
 */
#include "app/GameWindow.h"

#include "app/ContentView.h"
#include "audio/SoundManager.h"
#include "library/SongStore.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/Resources.h"
#include "platform/updates/Updater.h"
#include "support/SimulatedAudioDevice.h"
#include "support/TestEngineServices.h"
#include "support/TestSongPickServices.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"

#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

/// A game window over a store in a temporary folder, with sounds that are never found.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        songStore = SongStore::open(folder.filePath(QStringLiteral("songs.sqlite")), &error);
        ASSERT_TRUE(songStore) << error.toStdString();
        engineServices.camera.access =
            std::make_shared<camera::TestCameraAccess>(camera::AuthorizationStatus::denied);
        // The window is held in a `QPointer` and deleted in `TearDown`. The last argument is an
        // empty callback.
        window = new GameWindow(*songStore, sounds, engineServices.http, clock, cache, updater,
                                engineServices.make(),
                                testsupport::refusedCatalogueSongPickServices(
                                    engineServices, folder.filePath(QStringLiteral("settings.ini"))),
                                [] {});
    }

    // `TearDown` runs before the members are destroyed, so the window goes before the store,
    // sounds and services it uses. If the window was already deleted, the pointer is null and the
    // `delete` does nothing.
    void TearDown() override { delete window.data(); }

    QTemporaryDir folder;
    QTemporaryDir noSounds;
    files::Resources emptyBundle{QStringList{noSounds.path()}};
    SoundManager sounds{std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>()),
                        emptyBundle};
    testsupport::TestEngineServices engineServices;
    SteadyAnimationClock clock;
    RenderCache cache;
    // The update feed is on a local address, so the updater contacts no outside server.
    updates::Updater updater{engineServices.http,
                             updates::UpdateFeed{QUrl(QStringLiteral("http://127.0.0.1:9/"))},
                             QVersionNumber(1, 0)};
    std::unique_ptr<SongStore> songStore;
    QPointer<GameWindow> window;
};

TEST_F(GameWindowTest, TheScreensGetTheirSizesBelowTheMenuBar) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->contentView().size(), QSize(1280, 800));

    // Made as small as it goes, the window still gives the screens their smallest size.
    window->resize(200, 200);
    // The short wait lets the resize and the layout it triggers be processed.
    QTest::qWait(20);
    EXPECT_EQ(window->contentView().size(), QSize(1152, 720));
    // The window must stay taller than the content's smallest height plus part of the menu bar, so
    // the menu bar does not sit over the screens.
    EXPECT_GT(window->height(), 720 + window->menuBar()->height() / 2);
}

} // namespace
