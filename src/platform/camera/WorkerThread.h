#pragma once

#include <QString>
#include <QThread>

#include <functional>

namespace vocalyte::camera {

/// A serial queue: blocks run one at a time, in the order queued, on the queue's own thread.
class WorkerThread {
public:
    explicit WorkerThread(const QString& label, QThread::Priority priority = QThread::InheritPriority);
    /// Lets the block that is running finish; blocks still waiting are dropped.
    ~WorkerThread();

    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    const QString& label() const { return m_label; }

    /// Queues `block` and returns at once. Any thread.
    void async(std::function<void()> block);
    /// Queues `block` and waits until it has run. Any thread but the queue's own.
    void sync(std::function<void()> block);

private:
    QString m_label;
    QThread m_thread;
    QObject* m_context;
};

} // namespace vocalyte::camera
