/*
 * Runs queued blocks one at a time on a dedicated thread. async appends under the mutex and wakes
 * the thread, run pops and executes each block with the mutex released, and sync waits on its own
 * condition variable until its block has run.
 */
#include "platform/camera/WorkerThread.h"

#include <pthread.h>

namespace vocalyte::camera {

// m_thread is declared after the mutex, condition variable and queue, so they exist before run
// starts.
WorkerThread::WorkerThread(const std::string& name)
    : m_thread([this] { run(); }) {
    // Linux refuses thread names longer than 15 characters plus the terminator, hence the cut.
    pthread_setname_np(m_thread.native_handle(), name.substr(0, 15).c_str());
}

WorkerThread::~WorkerThread() {
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_queued.notify_one();
    m_thread.join();
}

void WorkerThread::async(std::function<void()> block) {
    {
        const std::lock_guard lock(m_mutex);
        m_blocks.push_back(std::move(block));
    }
    m_queued.notify_one();
}

void WorkerThread::sync(const std::function<void()>& block) {
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
    async([&] {
        block();
        const std::lock_guard lock(mutex);
        done = true;
        ran.notify_one();
    });
    std::unique_lock lock(mutex);
    ran.wait(lock, [&] { return done; });
}

// Runs on the queue's own thread until the queue is destroyed.
void WorkerThread::run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        // Quitting is tested before the queue, so blocks still waiting when the destructor sets
        // m_quit never run.
        m_queued.wait(lock, [this] { return m_quit || !m_blocks.empty(); });
        if (m_quit) {
            return;
        }
        const std::function<void()> block = std::move(m_blocks.front());
        m_blocks.pop_front();
        // Unlocking while the block runs lets other threads, or the block itself, queue more
        // blocks.
        lock.unlock();
        block();
        lock.lock();
    }
}

} // namespace vocalyte::camera
