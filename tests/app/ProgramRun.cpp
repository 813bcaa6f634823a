#include "ProgramRun.h"

#include <QProcess>

#include <gtest/gtest.h>

ProgramRun runProgram(const QString& dataHome, const QProcessEnvironment& extra) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(extra);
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
