#pragma once

#include "platform/AwaitThroughEventLoop.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>

#include <atomic>
#include <concepts>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vocalyte::audio {

/// A few named threads for the long jobs of the main thread (decoding a track, cancelling its centre):
/// a job runs on one of them and its result wakes the coroutine that awaits it, on that coroutine's
/// thread. Made once by whoever composes the program and handed down; it must outlive the objects that
/// start jobs on it.
class WorkerPool {
public:
    /// Starts `threadCount` threads named `name` followed by ".1", ".2" and so on.
    WorkerPool(const std::string& name, int threadCount);
    /// Lets the jobs that are running finish, drops those still waiting and ends the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Runs `work` on a pool thread and gives its result. A job dropped by the pool's end gives T{}.
    template <std::default_initializable T>
    QCoro::Task<T> run(std::function<T()> work) {
        // The result crosses in a slot of its own, so it is moved, never copied; the future only wakes.
        // The slot's own flag orders the hand-over where a race detector can see it, which it cannot
        // inside Qt's future.
        struct Slot {
            std::optional<T> value;
            std::atomic<bool> filled{false};
        };
        const auto result = std::make_shared<Slot>();
        auto done = std::make_shared<QPromise<void>>();
        QFuture<void> finished = done->future();
        done->start();
        enqueue([result, done = std::move(done), work = std::move(work)] {
            result->value.emplace(work());
            result->filled.store(true, std::memory_order_release);
            done->finish();
        });
        co_await awaitThroughEventLoop(std::move(finished));
        co_return result->filled.load(std::memory_order_acquire) ? std::move(*result->value) : T{};
    }

private:
    /// Queues `job` for the next free thread. Any thread.
    void enqueue(std::function<void()> job);
    /// Runs on a pool thread until the pool ends.
    void serve(const std::string& name);

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<std::function<void()>> m_jobs;
    bool m_ending = false;
    std::vector<std::thread> m_threads;
};

} // namespace vocalyte::audio
