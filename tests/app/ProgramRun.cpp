/*
 * Starts the built program as a child process with `XDG_DATA_HOME` redirected and the offscreen
 * platform. `runUntilStoreFailure` collects standard error until the store report appears, the
 * program ends, or 30 seconds pass. It then records whether the program was still running, asks it
 * to end, and keeps the exit code.
 */
#include "ProgramRun.h"

#include <QDeadlineTimer>
#include <QDir>

#include <gtest/gtest.h>

QString storeFileUnder(const QString& dataHome) {
    // The store lives at <dataHome>/Vocalyte/Vocalyte/songs.sqlite. `mkpath` creates every missing
    // folder on the way.
    const QString folder = dataHome + QStringLiteral("/Vocalyte/Vocalyte");
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder + QStringLiteral("/songs.sqlite");
}

void setUpProgram(QProcess& program, const QString& dataHome, const QProcessEnvironment& extra) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // `extra` is inserted last, so its values override the system environment and the two settings
    // above.
    environment.insert(extra);
    program.setProcessEnvironment(environment);
    program.setProgram(QStringLiteral(VOCALYTE_PROGRAM_PATH));
}

ProgramRun runUntilStoreFailure(const QString& dataHome, const QProcessEnvironment& extra) {
    QProcess program;
    setUpProgram(program, dataHome, extra);
    program.setReadChannel(QProcess::StandardError);
    program.start();

    ProgramRun run;
    const QString report = QStringLiteral("Could not create ModelContainer: ");
    const QDeadlineTimer deadline(30000);
    while (!run.standardError.contains(report) && program.state() != QProcess::NotRunning &&
           !deadline.hasExpired()) {
        // Polls in 100 ms steps, appending whatever standard error has produced.
        program.waitForReadyRead(100);
        run.standardError += QString::fromLocal8Bit(program.readAllStandardError());
    }
    // If the program has not ended within 250 ms of the loop, it is taken to have waited after
    // reporting. If it ended on its own, this is false.
    run.waitedAfterReporting = !program.waitForFinished(250);
    program.terminate();
    const bool finished = program.waitForFinished(10000);
    // A program that ignores the termination request for 10 seconds is killed, and the `EXPECT`
    // below then fails the test.
    if (!finished) {
        program.kill();
        program.waitForFinished();
    }
    EXPECT_TRUE(finished) << "the program did not end when asked to";
    // Output written while ending is read after the program has exited and added to the rest.
    run.standardError += QString::fromLocal8Bit(program.readAllStandardError());
    run.exitCode = program.exitCode();
    return run;
}
