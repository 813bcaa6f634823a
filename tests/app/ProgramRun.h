#pragma once

#include <QProcessEnvironment>
#include <QString>

/// How a run of the program that stopped on its own ended.
struct ProgramRun {
    int exitCode = 0;
    QString standardError;
};

/// Runs the program offscreen with its data directory under `dataHome` and `extra` added to the
/// environment, expecting it to stop on its own.
ProgramRun runProgram(const QString& dataHome, const QProcessEnvironment& extra = {});
