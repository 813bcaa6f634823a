#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace vocalyte::camera {

/// A serial queue: blocks run one at a time, in the order queued, on the queue's own thread.
class WorkerThread {
public:
    /// `name` names the system thread (cut to the 15 characters Linux keeps), for debuggers and `top`.
    explicit WorkerThread(const std::string& name);
    /// Lets the block that is running finish; blocks still waiting are dropped.
    ~WorkerThread();

    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    /// Queues `block` and returns at once. Any thread.
    void async(std::function<void()> block);
    /// Queues `block` and waits until it has run. Any thread but the queue's own.
    void sync(const std::function<void()>& block);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<std::function<void()>> m_blocks;
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace vocalyte::camera
