#include "support/TestRun.h"

#include "support/EventLoopWaits.h"

#include <gtest/gtest.h>

namespace vocalyte::test {

namespace {

// The build gives it to CTest as the skip status too; 77 is also what Automake's harness reads as skipped.
constexpr int skippedRunStatus = VOCALYTE_SKIPPED_RUN_STATUS;

} // namespace

int runAllTests() {
    const int status = RUN_ALL_TESTS();
    // Every worker pool has ended with its test, and a job it dropped or finished last wakes its awaiting
    // coroutine through the event loop; a zero-length pause may still be pending too. They resume here
    // rather than being left suspended at exit, where the leak checker would count them.
    runEventLoopFor(std::chrono::milliseconds(100));
    if (status == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0) {
        return skippedRunStatus;
    }
    return status;
}

} // namespace vocalyte::test
