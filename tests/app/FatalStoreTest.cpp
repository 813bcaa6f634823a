#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = 0;
    QString standardError;
};

/// Runs the program with its data directory under `dataHome`, expecting it to stop on its own.
ProgramRun runProgram(const QString& dataHome) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VOCALYTE_PROGRAM_PATH), {});
    const bool finished = program.waitForFinished(30000);
    if (!finished) {
        program.kill();
        program.waitForFinished();
    }
    EXPECT_TRUE(finished) << "the program did not stop";
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError())};
}

QByteArray digestOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

TEST(FatalStoreTest, AnUnusableLocationStopsTheProgramWithTheFatalMessage) {
    QTemporaryDir folder;
    QFile blocker(folder.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const ProgramRun run = runProgram(blocker.fileName());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("Could not create ModelContainer: ")))
        << run.standardError.toStdString();
}

TEST(FatalStoreTest, AFileThatIsNotADatabaseIsReportedAndLeftUntouched) {
    QTemporaryDir dataHome;
    const QString storeFolder = dataHome.filePath(QStringLiteral("Vocalyte/Vocalyte"));
    ASSERT_TRUE(QDir().mkpath(storeFolder));
    const QString storePath = storeFolder + QStringLiteral("/songs.sqlite");
    QFile store(storePath);
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write(QByteArray(8192, 'x'));
    store.close();
    const QByteArray before = digestOf(storePath);

    const ProgramRun run = runProgram(dataHome.path());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("Could not create ModelContainer: ")))
        << run.standardError.toStdString();
    EXPECT_EQ(digestOf(storePath), before);
    EXPECT_EQ(QDir(storeFolder).entryList(QDir::Files), QStringList{QStringLiteral("songs.sqlite")});
}

TEST(FatalStoreTest, ALinkThatPointsNowhereIsReportedAndKept) {
    QTemporaryDir dataHome;
    const QString storeFolder = dataHome.filePath(QStringLiteral("Vocalyte/Vocalyte"));
    ASSERT_TRUE(QDir().mkpath(storeFolder));
    const QString storePath = storeFolder + QStringLiteral("/songs.sqlite");
    const QString target = dataHome.filePath(QStringLiteral("unplugged-drive/songs.sqlite"));
    ASSERT_TRUE(QFile::link(target, storePath));

    const ProgramRun run = runProgram(dataHome.path());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("Could not create ModelContainer: ")))
        << run.standardError.toStdString();
    EXPECT_TRUE(QFileInfo(storePath).isSymLink());
    EXPECT_EQ(QFileInfo(storePath).symLinkTarget(), target);
}
