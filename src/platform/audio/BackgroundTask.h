#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace vocalyte::audio {

/// Runs `work` on a thread of its own and resumes the awaiting coroutine on its thread (the main thread)
/// with the result. The result crosses through an atomic flag, so the hand-over is ordered by the
/// standard library, not only by Qt's wake-up.
template <typename T>
QCoro::Task<T> runInBackground(std::function<T()> work) {
    struct Handover {
        std::optional<T> result;
        std::atomic<bool> done{false};
        QPromise<void> finished;
    };
    auto handover = std::make_shared<Handover>();
    const QFuture<void> finished = handover->finished.future();
    handover->finished.start();
    std::thread([handover, work = std::move(work)] {
        // Runs on the background thread.
        handover->result.emplace(work());
        handover->done.store(true, std::memory_order_release);
        handover->finished.finish();
    }).detach();
    co_await finished;
    while (!handover->done.load(std::memory_order_acquire)) {
        std::this_thread::yield();
    }
    co_return std::move(*handover->result);
}

} // namespace vocalyte::audio
