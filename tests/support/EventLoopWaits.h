#pragma once

#include <chrono>
#include <functional>

namespace vocalyte::test {

/// Runs the main thread's event loop for `duration`; the thread sleeps whenever nothing is due.
void runEventLoopFor(std::chrono::milliseconds duration);

/// Runs the event loop until `condition` holds or `timeout` has passed, looking at the condition every
/// few milliseconds in between (the thread sleeps meanwhile); says whether it held.
bool runEventLoopUntil(const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace vocalyte::test
