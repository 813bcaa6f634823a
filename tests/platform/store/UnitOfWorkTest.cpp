/*
 * Checks the unit of work that a Database hands out as mainContext. Inserts, edits and removals of
 * Note objects stay pending in memory until save writes them in one transaction, either when
 * called directly, shortly after a change, or when the container closes or the application quits.
 * Fetches lay pending changes over stored rows and return the same object each time for a record.
 * LiveQuery keeps a sorted list that follows each change. SetUp opens a fresh container, and
 * reopen destroys it before opening a new one, so values are read back from the file and not from
 * cached objects; storedCount reads through a separate connection, which sees only saved rows.
 */
#include "Note.h"
#include "platform/store/LiveQuery.h"
#include "platform/store/Database.h"
#include "support/StoreFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vocalyte::store;

namespace {

class UnitOfWorkTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }

    void reopen() {
        // The old container is destroyed first, which saves its pending changes and closes it
        // before a new one opens the same file.
        m_container.reset();
        QString error;
        m_container = Database::open(path(), Note::schema(), &error);
        ASSERT_TRUE(m_container) << error.toStdString();
    }
    QString path() const { return m_dir.filePath(QStringLiteral("notes.sqlite")); }
    UnitOfWork& context() { return m_container->mainContext(); }
    // A separate connection sees only committed rows, so this count shows what has been saved, not
    // what is pending.
    QString storedCount() const { return querySql(path(), QStringLiteral("SELECT count(*) FROM Note")); }

    std::vector<Note*> fetch() {
        QString error;
        auto notes = context().fetchAll<Note>(&error);
        EXPECT_TRUE(notes) << error.toStdString();
        // A failed fetch gives an empty list after recording the failure, so size checks fail
        // cleanly.
        return notes.value_or(std::vector<Note*>{});
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_container;
};

// Ascending order by text; the casts rely on the query being limited to Note objects.
bool textOrder(const StoredRecord& a, const StoredRecord& b) {
    return static_cast<const Note&>(a).text() < static_cast<const Note&>(b).text();
}

QStringList texts(const LiveQuery& query) {
    QStringList result;
    for (Note* note : query.modelsAs<Note>()) {
        result << note->text();
    }
    return result;
}

} // namespace

TEST_F(UnitOfWorkTest, RoundTripsValuesIncludingAbsentOptionals) {
    context().insert(
        std::make_unique<Note>(QStringLiteral("full"), 2.5, QByteArray("\x00\x01\xff", 3), true));
    context().insert(std::make_unique<Note>(QStringLiteral("absent")));
    // Empty text, a rating of zero and empty bytes are present values; pinned takes its default of
    // false.
    context().insert(std::make_unique<Note>(QString(), 0.0, QByteArray()));
    ASSERT_TRUE(context().save());
    // Reopening drops every cached object, so the checks below read what was stored.
    reopen();

    const auto notes = fetch();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0]->text(), QStringLiteral("full"));
    EXPECT_EQ(notes[0]->rating(), 2.5);
    EXPECT_EQ(notes[0]->data(), QByteArray("\x00\x01\xff", 3));
    EXPECT_TRUE(notes[0]->pinned());
    EXPECT_EQ(notes[1]->rating(), std::nullopt);
    EXPECT_EQ(notes[1]->data(), std::nullopt);
    EXPECT_FALSE(notes[1]->pinned());
    EXPECT_EQ(notes[2]->text(), QString());
    EXPECT_EQ(notes[2]->rating(), 0.0);
    EXPECT_EQ(notes[2]->data(), QByteArray());
}

TEST_F(UnitOfWorkTest, ARecordIsAlwaysTheSameObject) {
    Note* inserted = context().insert(std::make_unique<Note>(QStringLiteral("one")));
    // Before any save, a fetch already returns the very pointer that insert returned.
    EXPECT_EQ(fetch(), std::vector<Note*>{inserted});
    ASSERT_TRUE(context().save());
    EXPECT_EQ(fetch(), std::vector<Note*>{inserted});
    EXPECT_EQ(inserted->modelContext(), &context());

    const QUuid id = inserted->persistentId();
    // After reopening, the objects are new, but two fetches in one context must give the same
    // pointers, and the persistent id carries over from the file.
    reopen();
    const auto first = fetch();
    const auto second = fetch();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[0]->persistentId(), id);
}

TEST_F(UnitOfWorkTest, AFetchKeepsUnsavedChangesAndLeavesOutDeletions) {
    Note* kept = context().insert(std::make_unique<Note>(QStringLiteral("kept")));
    Note* gone = context().insert(std::make_unique<Note>(QStringLiteral("gone")));
    ASSERT_TRUE(context().save());
    // setText marks the note changed only when the text really differs.
    kept->setText(QStringLiteral("edited"));
    context().remove(gone);
    Note* added = context().insert(std::make_unique<Note>(QStringLiteral("added")));

    // The fetch shows the pending edit, leaves out the removed note and includes the unsaved
    // insert.
    EXPECT_EQ(fetch(), (std::vector<Note*>{kept, added}));
    EXPECT_EQ(kept->text(), QStringLiteral("edited"));
    // remove detaches the note from its context but the object can still be read.
    EXPECT_EQ(gone->modelContext(), nullptr);
    // The file still holds both saved rows, because nothing has been written since the first save.
    EXPECT_EQ(storedCount(), QStringLiteral("2"));

    ASSERT_TRUE(context().save());
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(querySql(path(), QStringLiteral("SELECT group_concat(text, ',') FROM Note")),
              QStringLiteral("edited,added"));
}

TEST_F(UnitOfWorkTest, DeletingAnUnsavedInsertWritesNothing) {
    Note* note = context().insert(std::make_unique<Note>(QStringLiteral("brief")));
    // Removing a note that was never saved cancels its insert, so no change stays pending.
    context().remove(note);
    EXPECT_FALSE(context().hasChanges());
    EXPECT_TRUE(fetch().empty());
}

TEST_F(UnitOfWorkTest, ASaveIsOneTransactionAndAFailedOneKeepsTheChangesPending) {
    // The trigger lives in the file, so the store's save meets it like any other database error
    // and reports the trigger's message.
    ASSERT_TRUE(
        runSql(path(), {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Note WHEN NEW.text = 'bad' "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
    context().insert(std::make_unique<Note>(QStringLiteral("good")));
    context().insert(std::make_unique<Note>(QStringLiteral("bad")));
    QString error;
    EXPECT_FALSE(context().save(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    // The count is zero, so 'good' was rolled back along with 'bad'; the save is one transaction.
    EXPECT_EQ(storedCount(), QStringLiteral("0"));
    EXPECT_TRUE(context().hasChanges());

    ASSERT_TRUE(runSql(path(), {QStringLiteral("DROP TRIGGER refuse")}));
    // Both notes stayed pending after the failure, so the next save writes the two of them.
    EXPECT_TRUE(context().save());
    EXPECT_EQ(storedCount(), QStringLiteral("2"));
}

TEST_F(UnitOfWorkTest, AFailedFetchIsReported) {
    context().insert(std::make_unique<Note>(QStringLiteral("one")));
    ASSERT_TRUE(context().save());
    // Renaming the table from another connection makes the context's query fail, which fetchAll
    // must report through error.
    ASSERT_TRUE(runSql(path(), {QStringLiteral("ALTER TABLE Note RENAME TO Hidden")}));
    QString error;
    EXPECT_FALSE(context().fetchAll<Note>(&error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(UnitOfWorkTest, SavesByItselfShortlyAfterInsertsChangesAndDeletions) {
    QSignalSpy saved(&context(), &UnitOfWork::didSave);
    Note* note = context().insert(std::make_unique<Note>(QStringLiteral("auto")));
    // didSave fires when the automatic save has run; each change below gets its own wait of up to
    // five seconds.
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_EQ(storedCount(), QStringLiteral("1"));

    note->setPinned(true);
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_EQ(querySql(path(), QStringLiteral("SELECT pinned FROM Note")), QStringLiteral("1"));

    context().remove(note);
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_EQ(storedCount(), QStringLiteral("0"));
}

TEST_F(UnitOfWorkTest, PendingChangesAreSavedWhenTheContainerCloses) {
    context().insert(std::make_unique<Note>(QStringLiteral("last words")));
    // Destroying the container saves the pending insert, so the separate connection sees it.
    m_container.reset();
    EXPECT_EQ(storedCount(), QStringLiteral("1"));
}

TEST_F(UnitOfWorkTest, PendingChangesAreSavedWhenTheApplicationIsAboutToQuit) {
    context().insert(std::make_unique<Note>(QStringLiteral("quitting")));
    // The test emits aboutToQuit by hand; the braces supply the signal's private argument.
    Q_EMIT QCoreApplication::instance()->aboutToQuit({});
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(storedCount(), QStringLiteral("1"));
}

TEST_F(UnitOfWorkTest, ALiveQueryStaysSortedAndSignalsEveryChange) {
    context().insert(std::make_unique<Note>(QStringLiteral("m")));
    ASSERT_TRUE(context().save());
    // The query starts from the saved note and keeps its list sorted by textOrder.
    LiveQuery query(context(), Note::staticMetaObject, textOrder);
    EXPECT_EQ(texts(query), QStringList{QStringLiteral("m")});
    QSignalSpy changed(&query, &LiveQuery::modelsChanged);

    Note* z = context().insert(std::make_unique<Note>(QStringLiteral("z")));
    Note* a = context().insert(std::make_unique<Note>(QStringLiteral("a")));
    EXPECT_EQ(texts(query), (QStringList{QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("z")}));
    // Each insert signals once, giving two signals.
    EXPECT_EQ(changed.count(), 2);

    // Renaming z to b moves it ahead of m.
    z->setText(QStringLiteral("b"));
    EXPECT_EQ(texts(query), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("m")}));
    // Changing pinned does not change the sort key, yet it still signals once, so the count
    // reaches 4.
    a->setPinned(true);
    EXPECT_EQ(texts(query), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("m")}));
    EXPECT_EQ(changed.count(), 4);

    // Removing a note drops it from the list and signals a fifth time.
    context().remove(a);
    EXPECT_EQ(texts(query), (QStringList{QStringLiteral("b"), QStringLiteral("m")}));
    EXPECT_EQ(changed.count(), 5);
}

TEST_F(UnitOfWorkTest, ALiveQueryKeepsEqualKeysInPlaceWhenOtherFieldsChange) {
    Note* first = context().insert(std::make_unique<Note>(QStringLiteral("same")));
    Note* second = context().insert(std::make_unique<Note>(QStringLiteral("same")));
    LiveQuery query(context(), Note::staticMetaObject, textOrder);
    // Both notes sort as equal, and a change to another field must leave first ahead of second.
    first->setPinned(true);
    EXPECT_EQ(query.modelsAs<Note>(), (std::vector<Note*>{first, second}));
}
