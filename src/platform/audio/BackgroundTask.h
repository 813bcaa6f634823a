#pragma once

#include <QCoroTask>
#include <QCoroTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace vocalyte::audio {

namespace detail {
inline std::atomic<int> tasksAwaitingResults{0};
} // namespace detail

/// How many runInBackground calls are still waiting for their work's result. Work cannot be called off,
/// so whoever must leave nothing suspended behind (a test at its end) waits for this to reach zero.
inline int backgroundTasksInFlight() {
    return detail::tasksAwaitingResults.load(std::memory_order_relaxed);
}

/// Runs `work` on a thread of its own and resumes the awaiting coroutine on its thread (the main thread)
/// with the result. The awaiting side looks at an atomic flag every few milliseconds instead of being
/// woken across threads: the hand-over is ordered by the standard library alone, no wake-up can be
/// missed, and the work's thread never touches Qt. The work takes far longer than the look-up interval.
template <typename T>
QCoro::Task<T> runInBackground(std::function<T()> work) {
    struct Handover {
        std::optional<T> result;
        std::atomic<bool> done{false};
    };
    auto handover = std::make_shared<Handover>();
    ++detail::tasksAwaitingResults;
    std::thread([handover, work = std::move(work)] {
        // Runs on the background thread.
        handover->result.emplace(work());
        handover->done.store(true, std::memory_order_release);
    }).detach();
    constexpr std::chrono::milliseconds lookUpInterval{5};
    while (!handover->done.load(std::memory_order_acquire)) {
        co_await QCoro::sleepFor(lookUpInterval);
    }
    --detail::tasksAwaitingResults;
    co_return std::move(*handover->result);
}

} // namespace vocalyte::audio
