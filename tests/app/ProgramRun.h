#pragma once

#include <QProcessEnvironment>
#include <QString>

/// How a run of the program whose store could not be created went.
struct ProgramRun {
    int exitCode = 0;
    QString standardError;
    /// The program still ran a moment after it reported the failure: its window waited for the player.
    bool waitedAfterReporting = false;
};

/// Runs the program offscreen with its data directory under `dataHome` and `extra` added to the
/// environment until it reports on standard error that its store cannot be created, then ends it as
/// the desktop does at a logout (SIGTERM).
ProgramRun runUntilStoreFailure(const QString& dataHome, const QProcessEnvironment& extra = {});
