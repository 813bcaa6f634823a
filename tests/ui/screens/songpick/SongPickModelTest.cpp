/*
 * Drives SongPickModel with no widget, observing it only through its signals and getters.
 * makeModel wires the model to the fixture's BattleController, the TemporaryStore's song store,
 * and a SongList on that store. It also passes a factory for catalogue searchers whose consent
 * answers no and whose catalogue address is local. TearDown lets a pending debounce run out before
 * the fixture's members go away.
 */
#include "ui/screens/songpick/SongPickModel.h"

#include "SongPickFixtures.h"
#include "game/BattleController.h"
#include "library/SongList.h"
#include "platform/music/CatalogueConsent.h"
#include "platform/net/HttpSession.h"
#include "support/EventLoopWaits.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vocalyte;
using namespace vocalyte::songpick_fixtures;

namespace {

/// A picker's model with no widget at all, on a temporary store; the catalogue is out of reach.
class SongPickModelTest : public ::testing::Test {
protected:
    // The settings file sits in m_folder, a temporary folder of this fixture. The factory captures
    // consent by shared pointer, so consent outlives this call.
    SongPickModel& makeModel() {
        auto settings = std::make_shared<QSettings>(m_folder.filePath(QStringLiteral("settings.ini")),
                                                    QSettings::IniFormat);
        auto consent = std::make_shared<music::CatalogueConsent>(
            settings, []() -> QCoro::Task<bool> { co_return false; });
        m_model = std::make_unique<SongPickModel>(
            battle, store.songStore(), std::make_unique<SongList>(store.songStore()), [this, consent] {
                return std::make_unique<CatalogueSearcher>(
                    music::Catalogue(http, QUrl(QStringLiteral("http://127.0.0.1:9"))), consent);
            });
        return *m_model;
    }

    /// A catalogue search still waiting for typing to pause ends by itself once its pause is over:
    /// that is waited for, so that nothing of it outlives the test.
    void TearDown() override {
        // Read before reset, since the searcher is reached through the model.
        const bool debouncing = m_model && m_model->musicSearcher().hasDebounceTask();
        m_model.reset();
        if (debouncing) {
            vocalyte::test::runEventLoopFor(CatalogueSearcher::debounceDelay +
                                            std::chrono::milliseconds(100));
        }
    }

    TemporaryStore store;
    BattleController battle;
    net::HttpSession http;

private:
    QTemporaryDir m_folder;
    // Declared after the store, battle and http, so it is destroyed before them if TearDown has
    // not already reset it.
    std::unique_ptr<SongPickModel> m_model;
};

} // namespace

// announces reports whether an action emitted changed at least once. Opening a genre also emits
// selectedGenreChanging exactly once. Adding and saving a song must both announce a change and
// widen the search results from 1 to 2, so the model follows the store on its own.
TEST_F(SongPickModelTest, StateChangesAreAnnouncedToWhatShowsThem) {
    store.add(bundled(QStringLiteral("Alpha"), QStringLiteral("A"), DisplayGenre::jazz));
    SongPickModel& model = makeModel();
    QSignalSpy changed(&model, &SongPickModel::changed);
    QSignalSpy genreChanging(&model, &SongPickModel::selectedGenreChanging);
    const auto announces = [&](const std::function<void()>& action) {
        const qsizetype before = changed.count();
        action();
        return changed.count() > before;
    };

    EXPECT_TRUE(announces([&] { model.selectTab(SongPickTab::genre); }));
    EXPECT_TRUE(announces([&] { model.openGenre(DisplayGenre::jazz); }));
    EXPECT_EQ(model.selectedGenre(), DisplayGenre::jazz);
    EXPECT_EQ(genreChanging.count(), 1);
    EXPECT_TRUE(announces([&] { model.setSearch(QStringLiteral("alp")); }));
    EXPECT_EQ(model.localSearchResults().size(), 1u);
    EXPECT_TRUE(announces([&] {
        store.add(bundled(QStringLiteral("Alpine"), QStringLiteral("B")));
        store.save();
    }));
    EXPECT_EQ(model.localSearchResults().size(), 2u);
}

// A second addSong while the picker is showing sends no new request. Closing the picker with an
// empty file list and an error text sets importError, and dismissing it clears it. Each step emits
// importErrorChanged once, hence the count of 2.
TEST_F(SongPickModelTest, AddingSongsAsksForTheFilePickerAndTakesWhatItGives) {
    SongPickModel& model = makeModel();
    std::vector<FilePickRequest> requests;
    QObject::connect(&model, &SongPickModel::filePickerRequested,
                     [&](const FilePickRequest& request) { requests.push_back(request); });
    QSignalSpy errorChanged(&model, &SongPickModel::importErrorChanged);

    model.addSong();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests.front().allowsMultipleSelection);
    EXPECT_TRUE(model.showingFilePicker());
    model.addSong();
    EXPECT_EQ(requests.size(), 1u);

    model.filePickerClosed({{}, QStringLiteral("The picker failed.")});
    EXPECT_FALSE(model.showingFilePicker());
    EXPECT_EQ(model.importError(), QStringLiteral("The picker failed."));
    model.dismissImportError();
    EXPECT_EQ(model.importError(), std::nullopt);
    EXPECT_EQ(errorChanged.count(), 2);
}
