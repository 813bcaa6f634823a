/*
 * Checks that SongList shows a store's songs sorted by title and keeps that order live. Songs
 * inserted, renamed, changed or removed through the store after the list is built appear in
 * songs() at once, and each change emits songsChanged. The fixture opens a fresh store in a
 * temporary folder, adds songs by title only, and reads titles back in list order.
 */
#include "library/SongList.h"

#include "library/Song.h"
#include "library/SongStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

class SongListTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        m_store = SongStore::open(m_dir.filePath(QStringLiteral("songs.sqlite")), &error);
        ASSERT_TRUE(m_store) << error.toStdString();
    }

    Song* add(const char* title) {
        // Inserts an unsaved song with only a title; the returned pointer stays owned by the
        // store.
        return m_store->insert(std::make_unique<Song>(Song::Fields{.title = QString::fromUtf8(title)}));
    }

    static QStringList titles(const SongList& list) {
        QStringList result;
        for (const Song* song : list.songs()) {
            result << song->title();
        }
        return result;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<SongStore> m_store;
};

} // namespace

TEST_F(SongListTest, SortsByTitleIgnoringCaseWithNumbersByValue) {
    // Titles compare without regard to case and with digit runs by numeric value, so Track 9 comes
    // before Track 10 even though 1 sorts before 9 character by character.
    for (const char* title : {"banana", "Apple", "cherry", "Track 10", "Track 9"}) {
        add(title);
    }
    const SongList list(*m_store);
    EXPECT_EQ(titles(list),
              (QStringList{QStringLiteral("Apple"), QStringLiteral("banana"), QStringLiteral("cherry"),
                           QStringLiteral("Track 9"), QStringLiteral("Track 10")}));

    QSignalSpy changed(&list, &SongList::songsChanged);
    Song* added = add("Avocado");
    // Avocado lands second, between Apple and banana, as soon as it is inserted.
    EXPECT_EQ(list.songs().at(1), added);
    added->setIsFavorite(true);
    // The insert and the favourite flag count once each, so a change that leaves the order alone
    // still signals.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(SongListTest, StaysSortedAndSignalsEveryChange) {
    add("m");
    ASSERT_TRUE(m_store->save());
    const SongList list(*m_store);
    EXPECT_EQ(titles(list), QStringList{QStringLiteral("m")});
    QSignalSpy changed(&list, &SongList::songsChanged);

    Song* z = add("z");
    Song* a = add("a");
    EXPECT_EQ(titles(list), (QStringList{QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("z")}));
    EXPECT_EQ(changed.count(), 2);

    z->setTitle(QStringLiteral("b"));
    EXPECT_EQ(titles(list), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("m")}));
    a->setIsFavorite(true);
    EXPECT_EQ(titles(list), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("m")}));
    // The rename and the favourite change add one each to the two inserts: 2 + 2 = 4, though only
    // the rename moved a song.
    EXPECT_EQ(changed.count(), 4);

    m_store->remove(a);
    EXPECT_EQ(titles(list), (QStringList{QStringLiteral("b"), QStringLiteral("m")}));
    EXPECT_EQ(changed.count(), 5);
}

TEST_F(SongListTest, KeepsEqualTitlesInPlaceWhenOtherFieldsChange) {
    // Two equal titles keep insertion order after one of them changes another field.
    Song* first = add("same");
    Song* second = add("same");
    const SongList list(*m_store);
    first->setIsFavorite(true);
    EXPECT_EQ(list.songs(), (std::vector<Song*>{first, second}));
}
