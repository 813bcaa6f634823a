/*
 * Runs queued jobs on a fixed set of named threads. enqueue() adds a job under the mutex and wakes
 * one thread, and each thread in serve() takes the oldest job and runs it with the lock released.
 * The destructor sets m_ending, takes out the jobs still waiting and joins every thread.
 */
#include "platform/audio/WorkerPool.h"

#include <pthread.h>

namespace vocalyte::audio {

WorkerPool::WorkerPool(const std::string& name, int threadCount) {
    for (int i = 1; i <= threadCount; ++i) {
        m_threads.emplace_back([this, threadName = name + "." + std::to_string(i)] { serve(threadName); });
    }
}

WorkerPool::~WorkerPool() {
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
        dropped.swap(m_jobs);
    }
    m_queued.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
    // Dropping a job's promise unfinished cancels it, which still wakes its awaiting coroutine.
    dropped.clear();
}

void WorkerPool::enqueue(std::function<void()> job) {
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_queued.notify_one();
}

void WorkerPool::serve(const std::string& name) {
    // Linux keeps 15 characters of a thread's name.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    std::unique_lock lock(m_mutex);
    while (true) {
        m_queued.wait(lock, [this] { return m_ending || !m_jobs.empty(); });
        if (m_ending) {
            return;
        }
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        // Runs without the lock, so other threads can take and queue jobs meanwhile.
        job();
        // The job's captures are released here, before the lock is taken again.
        job = nullptr;
        lock.lock();
    }
}

} // namespace vocalyte::audio
