#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The program on a real X display: it must come up, keep running, and end in order when asked to.
TEST(ProgramWindowTest, StartsAndKeepsRunningOnARealDisplay) {
    const QByteArray display = qgetenv("VOCALYTE_TEST_DISPLAY");
    if (display.isEmpty()) {
        GTEST_SKIP() << "no test display (scripts/test.sh starts one)";
    }
    QTemporaryDir dataHome;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VOCALYTE_PROGRAM_PATH), {});
    ASSERT_TRUE(program.waitForStarted());

    // A busy machine may take a while to start it; the store appears once it is up.
    const QString store = dataHome.filePath(QStringLiteral("Vocalyte/Vocalyte/songs.sqlite"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(store) || program.state() == QProcess::NotRunning; }, 60000));
    EXPECT_FALSE(program.waitForFinished(2000)) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(store));
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(10000));
    const std::string errors = program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(program.exitCode(), 0) << errors;
}
