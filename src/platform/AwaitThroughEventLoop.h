#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QCoroTimer>
#include <QFuture>

#include <chrono>

namespace vocalyte {

/// The result of work started on another thread, delivered by the awaiting thread's event loop and
/// never inside the call that started the work. Awaiting a future that is already finished resumes at
/// once, so a job that outran its caller would otherwise finish in the middle of the caller's own
/// state change (a seek with its player stopped, say): callers may rely on seeing the result later.
template <typename T>
QCoro::Task<T> awaitThroughEventLoop(QFuture<T> future) {
    co_await QCoro::sleepFor(std::chrono::milliseconds{0});
    co_return co_await future;
}

} // namespace vocalyte
