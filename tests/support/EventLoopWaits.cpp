/*
 * Turns the calling thread's Qt event loop for a fixed time or until a condition holds, each by
 * timers that quit a local QEventLoop.
 */
#include "support/EventLoopWaits.h"

#include <QEventLoop>
#include <QTimer>

namespace vocalyte::test {

namespace {

constexpr std::chrono::milliseconds lookInterval{5};

} // namespace

void runEventLoopFor(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool runEventLoopUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    if (condition()) {
        return true;
    }
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition()) {
            loop.quit();
        }
    });
    look.start(lookInterval);
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec();
    // Checked once more after the loop, so a condition that came true as the timeout fired still
    // counts.
    return condition();
}

} // namespace vocalyte::test
