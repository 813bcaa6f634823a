/*
 * Runs the built program with data locations that cannot hold the song store. Each run must report
 * the store failure, stay up until told to end and then exit with a failure status. A file that is
 * not a database, or a link that points nowhere, must also stay exactly as it was.
 */
#include "ProgramRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// SHA-256 of the whole file, used to show its bytes are unchanged by the run.
QByteArray digestOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The program reported the failure, showed it until asked to end, and ended with a failure status.
void expectFatalReport(const ProgramRun& run) {
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("Could not create ModelContainer: ")))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.waitedAfterReporting);
    EXPECT_NE(run.exitCode, 0);
}

} // namespace

// A plain file is given as the data home, so no folders can be made under it.
TEST(FatalStoreTest, AnUnusableLocationIsReportedWithTheFatalMessage) {
    QTemporaryDir folder;
    QFile blocker(folder.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    expectFatalReport(runUntilStoreFailure(blocker.fileName()));
}

TEST(FatalStoreTest, AFileThatIsNotADatabaseIsReportedAndLeftUntouched) {
    QTemporaryDir dataHome;
    const QString storePath = storeFileUnder(dataHome.path());
    QFile store(storePath);
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x', which is not an SQLite database.
    store.write(QByteArray(8192, 'x'));
    store.close();
    const QByteArray before = digestOf(storePath);

    expectFatalReport(runUntilStoreFailure(dataHome.path()));
    EXPECT_EQ(digestOf(storePath), before);
    // The folder still holds only the store file, so the run left no other file beside it.
    EXPECT_EQ(QFileInfo(storePath).dir().entryList(QDir::Files), QStringList{QStringLiteral("songs.sqlite")});
}

TEST(FatalStoreTest, ALinkThatPointsNowhereIsReportedAndKept) {
    QTemporaryDir dataHome;
    const QString storePath = storeFileUnder(dataHome.path());
    // The target lies in a folder that does not exist, so the link dangles.
    const QString target = dataHome.filePath(QStringLiteral("unplugged-drive/songs.sqlite"));
    ASSERT_TRUE(QFile::link(target, storePath));

    expectFatalReport(runUntilStoreFailure(dataHome.path()));
    // The link is still a link to the same target and has not been replaced by a new store.
    EXPECT_TRUE(QFileInfo(storePath).isSymLink());
    EXPECT_EQ(QFileInfo(storePath).symLinkTarget(), target);
}
