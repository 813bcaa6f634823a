#include "ProgramRun.h"
#include "support/HeldWriteLock.h"
#include "support/StoreFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The program started while another program holds the write lock of its new library.
TEST(LockedStoreTest, TheProgramWaitsForABusyLibraryAndStartsOnceItIsFree) {
    QTemporaryDir dataHome;
    const QString storePath = storeFileUnder(dataHome.path());
    HeldWriteLock otherProgram(storePath);
    ASSERT_TRUE(otherProgram.isHeld());

    QProcess program;
    setUpProgram(program, dataHome.path());
    program.start();
    ASSERT_TRUE(program.waitForStarted());
    // Long enough for the program to come up and find the library busy: it waits.
    EXPECT_FALSE(program.waitForFinished(1500)) << program.readAllStandardError().toStdString();

    otherProgram.release();
    // Once free, the library is prepared, and the first window adds the bundled songs.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return querySql(storePath, QStringLiteral("SELECT count(*) FROM Song")) == u"6" ||
                   program.state() == QProcess::NotRunning;
        },
        10000));
    EXPECT_EQ(program.state(), QProcess::Running);
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(10000));
    const std::string errors = program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(program.exitCode(), 0) << errors;
    EXPECT_EQ(querySql(storePath, QStringLiteral("SELECT count(*) FROM Song")), QStringLiteral("6"));
}
