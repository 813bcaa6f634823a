/*
 * Lists this process's threads from /proc/self/task, each with the name from its comm file and its
 * processor time from its schedstat file. threadTimes puts the main thread (the one whose id
 * equals the process id) first. unnamedThreads uses that order to take the process name from the
 * front entry, then keeps the other threads that still carry it.
 */
#include "rig/ThreadTimes.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <unistd.h>

namespace vocalyte::e2e {

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The thread's time on a processor, from the scheduler's own count in nanoseconds.
double runSeconds(const QString& task) {
    const QList<QByteArray> fields = readAll(task + QStringLiteral("/schedstat")).split(' ');
    // The first schedstat field is run time in nanoseconds; an unreadable file yields 0.
    return fields.isEmpty() ? 0.0 : fields.front().toDouble() * 1e-9;
}

} // namespace

std::vector<ThreadTime> threadTimes() {
    std::vector<ThreadTime> times;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString task = tasks.filePath(id);
        times.push_back({static_cast<pid_t>(id.toInt()),
                         QString::fromLocal8Bit(readAll(task + QStringLiteral("/comm")).trimmed()),
                         runSeconds(task)});
    }
    // The stable partition moves the main thread to the front and keeps the other threads in
    // directory order.
    std::stable_partition(times.begin(), times.end(),
                          [](const ThreadTime& thread) { return thread.id == getpid(); });
    return times;
}

std::vector<ThreadTime> unnamedThreads() {
    std::vector<ThreadTime> threads = threadTimes();
    // The front entry is the main thread after the partition, so its name serves as the process
    // name.
    const QString processName = threads.front().name;
    std::erase_if(threads, [&](const ThreadTime& thread) {
        return thread.id == getpid() || thread.name != processName;
    });
    return threads;
}

} // namespace vocalyte::e2e
