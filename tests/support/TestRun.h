#pragma once

namespace vocalyte::test {

/// Runs the tests GoogleTest was told to run, then lets the event loop settle what they left pending.
/// Ends with 0 when all passed, with the status CTest reads as skipped when some skipped themselves and
/// none failed, and with 1 otherwise.
int runAllTests();

} // namespace vocalyte::test
