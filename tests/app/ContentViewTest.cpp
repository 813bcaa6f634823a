#include "app/ContentView.h"

#include "audio/SoundManager.h"
#include "library/Song.h"
#include "library/SongStore.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/files/Resources.h"
#include "platform/store/Database.h"
#include "platform/store/UnitOfWork.h"
#include "support/TestEngineServices.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vocalyte;
using Screen = BattleController::Screen;

namespace {

/// A root view over a store in a temporary folder, with sounds that are never found.
class ContentViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        container = store::Database::open(folder.filePath(QStringLiteral("songs.sqlite")),
                                                SongStore::schema(), &error);
        ASSERT_TRUE(container) << error.toStdString();
        engineServices.camera.access =
            std::make_shared<camera::TestCameraAccess>(camera::AuthorizationStatus::denied);
        view = std::make_unique<ContentView>(container->mainContext(), sounds, engineServices.make());
        view->resize(1280, 800);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    BattleController& battle() { return view->battle(); }

    void click(const QString& text) {
        QCoreApplication::processEvents();
        const auto buttons = view->currentScreen()->findChildren<QPushButton*>();
        for (QPushButton* button : buttons) {
            if (button->text() == text && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                QCoreApplication::processEvents();
                return;
            }
        }
        FAIL() << "no visible button " << text.toStdString();
    }

    template <typename T>
    T* child(const QString& name) {
        QCoreApplication::processEvents();
        return view->currentScreen()->findChild<T*>(name);
    }

    QTemporaryDir folder;
    QTemporaryDir noSounds;
    files::Resources emptyBundle{QStringList{noSounds.path()}};
    SoundManager sounds{std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>()),
                        emptyBundle};
    testsupport::TestEngineServices engineServices;
    std::unique_ptr<store::Database> container;
    std::unique_ptr<ContentView> view;
};

} // namespace

TEST_F(ContentViewTest, FirstDisplaySyncsTheBundledSongs) {
    const auto songs = container->mainContext().fetchAll<Song>();
    ASSERT_TRUE(songs.has_value());
    EXPECT_EQ(songs->size(), 6u);
    EXPECT_EQ(battle().screen(), Screen::home);
}

TEST_F(ContentViewTest, ATwoSingerTwoRoundBattleCanBeClickedToTheWinnersAndHome) {
    click(QStringLiteral("Play"));
    ASSERT_EQ(battle().screen(), Screen::setup);
    click(QStringLiteral("Next"));
    ASSERT_EQ(battle().screen(), Screen::avatars);
    for (int singer = 0; singer < 2; ++singer) {
        QTest::keyClicks(child<QLineEdit>(QStringLiteral("name%1").arg(singer)),
                         QStringLiteral("Ada %1").arg(singer));
        auto* avatar = child<QComboBox>(QStringLiteral("avatar%1").arg(singer));
        avatar->setCurrentIndex(singer + 1);
        Q_EMIT avatar->activated(singer + 1);
    }
    click(QStringLiteral("Start"));
    ASSERT_EQ(battle().screen(), Screen::order);
    click(QStringLiteral("Spin"));
    click(QStringLiteral("Start"));

    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_EQ(battle().screen(), Screen::roundIntro);
        click(QStringLiteral("Pick a Song"));
        ASSERT_EQ(battle().screen(), Screen::songPick);
        auto* songs = child<QListWidget>(QStringLiteral("songs"));
        ASSERT_GT(songs->count(), 0);
        Q_EMIT songs->itemActivated(songs->item(0));
        ASSERT_EQ(battle().screen(), Screen::performing);
        ASSERT_TRUE(QTest::qWaitFor([this] { return view->engine().isPerforming(); }, 10000));
        click(QStringLiteral("End Turn"));
        ASSERT_EQ(battle().screen(), Screen::result);
        click(QStringLiteral("Next"));
    }
    ASSERT_EQ(battle().screen(), Screen::winners);
    for (const Player& player : battle().players()) {
        EXPECT_EQ(player.scores.size(), 2u);
    }
    click(QStringLiteral("Home"));
    EXPECT_EQ(battle().screen(), Screen::home);
}

TEST_F(ContentViewTest, CancellingATurnReturnsToTheSongPickerWithoutScoring) {
    battle().preparePlayers();
    battle().startBattle();
    battle().setScreen(Screen::songPick);
    auto* songs = child<QListWidget>(QStringLiteral("songs"));
    Q_EMIT songs->itemActivated(songs->item(0));
    click(QStringLiteral("Change Song"));
    EXPECT_EQ(battle().screen(), Screen::songPick);
    EXPECT_EQ(battle().selectedSong(), nullptr);
    EXPECT_EQ(battle().turnIndex(), 0);
    EXPECT_TRUE(battle().players()[0].scores.empty());
}

TEST_F(ContentViewTest, PerformingWithoutASongGoesBackToTheSongPicker) {
    battle().setScreen(Screen::performing);
    QTRY_COMPARE(battle().screen(), Screen::songPick);
}

TEST_F(ContentViewTest, TheSingerIsNamedSingerWhenBlankAndEmptyWithoutAPlayer) {
    const auto song = container->mainContext().fetchAll<Song>();
    battle().setSelectedSong(song->front());
    battle().setScreen(Screen::performing);
    EXPECT_EQ(child<QLabel>(QStringLiteral("singer"))->text(), QString());

    battle().preparePlayers();
    battle().setName(QStringLiteral("   "), 0);
    battle().startBattle();
    battle().setSelectedSong(song->front());
    battle().setScreen(Screen::performing);
    EXPECT_EQ(child<QLabel>(QStringLiteral("singer"))->text(), QStringLiteral("Singer"));
}
