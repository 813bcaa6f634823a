#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

/// How a run of the program whose store could not be created went.
struct ProgramRun {
    int exitCode = 0;
    QString standardError;
    /// The program still ran a moment after it reported the failure: its window waited for the player.
    bool waitedAfterReporting = false;
};

/// Where the program keeps its store with its data directory under `dataHome`; makes the folder.
QString storeFileUnder(const QString& dataHome);

/// Sets `program` up to run the program offscreen with its data directory under `dataHome` and `extra`
/// added to the environment.
void setUpProgram(QProcess& program, const QString& dataHome, const QProcessEnvironment& extra = {});

/// Runs the program offscreen with its data directory under `dataHome` and `extra` added to the
/// environment until it reports on standard error that its store cannot be created, then ends it as
/// the desktop does at a logout (SIGTERM).
ProgramRun runUntilStoreFailure(const QString& dataHome, const QProcessEnvironment& extra = {});
