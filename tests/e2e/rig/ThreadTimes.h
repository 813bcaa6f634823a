#pragma once

#include <QString>

#include <sys/types.h>
#include <vector>

namespace vocalyte::e2e {

/// How long one thread of this process has run so far.
struct ThreadTime {
    pid_t id = 0;
    /// The name the system keeps for the thread (at most 15 characters); a thread that was never named
    /// carries the process's.
    QString name;
    double seconds = 0.0;
};

/// Every thread of this process with its processor time so far, the main thread first.
std::vector<ThreadTime> threadTimes();

/// The threads other than the main one that were never given a name of their own.
std::vector<ThreadTime> unnamedThreads();

} // namespace vocalyte::e2e
