#include "platform/audio/WorkerPool.h"

#include "support/EventLoopWaits.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QFuture>
#include <QThread>

#include <gtest/gtest.h>
#include <latch>
#include <optional>
#include <pthread.h>
#include <thread>

namespace vocalyte::audio {
namespace {

std::string currentThreadName() {
    std::array<char, 16> name{};
    pthread_getname_np(pthread_self(), name.data(), name.size());
    return name.data();
}

// The awaiting coroutine must resume on the main thread, woken by the result, with the job's own value.
TEST(WorkerPoolTest, RunsAJobOnANamedThreadAndResumesTheAwaiterOnItsThreadWithTheResult) {
    WorkerPool pool("jobs", 2);
    QThread* const awaiter = QThread::currentThread();
    std::function<std::string()> job = [] { return currentThreadName(); };
    QThread* resumedOn = nullptr;
    const auto ran = [&]() -> QCoro::Task<std::string> {
        std::string name = co_await pool.run(std::move(job));
        resumedOn = QThread::currentThread();
        co_return name;
    };
    const std::string name = QCoro::waitFor(ran());
    EXPECT_TRUE(name == "jobs.1" || name == "jobs.2") << name;
    EXPECT_EQ(resumedOn, awaiter);
}

// A job that outruns its caller must still not finish inside the call that started it.
TEST(WorkerPoolTest, AResultThatIsAlreadyThereArrivesThroughTheEventLoop) {
    QCoro::Task<int> awaiting = awaitThroughEventLoop(QtFuture::makeReadyFuture(7));
    EXPECT_FALSE(awaiting.isReady());
    QCoreApplication::processEvents();
    EXPECT_TRUE(awaiting.isReady());
    EXPECT_EQ(QCoro::waitFor(std::move(awaiting)), 7);
}

TEST(WorkerPoolTest, JobsRunSideBySideOnTheirOwnThreads) {
    WorkerPool pool("jobs", 2);
    // Each job waits for the other: only two threads running at once let both end.
    std::latch bothRunning(2);
    std::function<int()> first = [&] {
        bothRunning.arrive_and_wait();
        return 1;
    };
    std::function<int()> second = [&] {
        bothRunning.arrive_and_wait();
        return 2;
    };
    QCoro::Task<int> one = pool.run(std::move(first));
    QCoro::Task<int> two = pool.run(std::move(second));
    EXPECT_EQ(QCoro::waitFor(std::move(one)), 1);
    EXPECT_EQ(QCoro::waitFor(std::move(two)), 2);
}

// At the pool's end the running job finishes and gives its result; the waiting one is dropped and its
// awaiter still wakes, with an empty result.
TEST(WorkerPoolTest, EndingThePoolFinishesTheRunningJobAndDropsTheWaitingOnes) {
    std::optional<std::shared_ptr<int>> running;
    std::optional<std::shared_ptr<int>> waiting;
    bool waitingJobRan = false;
    std::latch started(1);
    std::latch release(1);
    std::jthread releaser;
    {
        WorkerPool pool("jobs", 1);
        std::function<std::shared_ptr<int>()> slow = [&] {
            started.count_down();
            release.wait();
            return std::make_shared<int>(7);
        };
        std::function<std::shared_ptr<int>()> queued = [&] {
            waitingJobRan = true;
            return std::make_shared<int>(8);
        };
        const auto await = [](QCoro::Task<std::shared_ptr<int>> task,
                              std::optional<std::shared_ptr<int>>& into) -> QCoro::Task<> {
            into = co_await std::move(task);
        };
        await(pool.run(std::move(slow)), running);
        await(pool.run(std::move(queued)), waiting);
        started.wait();
        // The pool's end waits for the running job, which ends a little later.
        releaser = std::jthread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release.count_down();
        });
    }
    ASSERT_TRUE(test::runEventLoopUntil([&] { return running.has_value() && waiting.has_value(); }));
    ASSERT_NE(*running, nullptr);
    EXPECT_EQ(**running, 7);
    EXPECT_EQ(*waiting, nullptr);
    EXPECT_FALSE(waitingJobRan);
}

} // namespace
} // namespace vocalyte::audio
