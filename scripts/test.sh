#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer flavours with warnings as errors,
# runs every test of both and the threaded code's tests under ThreadSanitizer, and runs each fuzzer of
# the fuzz flavour for a fixed number of runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

scripts/build.sh release
scripts/build.sh asan
scripts/build.sh tsan
scripts/build.sh fuzz

source scripts/test-services.sh
start_test_services
trap stop_test_services EXIT

jobs=$(nproc)
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
ctest --test-dir build/release --output-on-failure -j "$jobs" || status=1
ctest --test-dir build/asan --output-on-failure -j "$jobs" || status=1

# Under ThreadSanitizer the device tests skip (no microphone pipe): the PulseAudio client and Qt's
# audio backend synchronise their own threads in code the detector cannot see into. Orderings that only
# a Qt call gives to our code are suppressed by name in tests/tsan.supp.
# shellcheck source=scripts/tsan-targets.sh
source scripts/tsan-targets.sh
export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
for folder in "${tsan_test_folders[@]}"; do
  env -u VOCALYTE_TEST_MIC_PIPE ctest --test-dir "build/tsan/tests/$folder" --output-on-failure -j "$jobs" \
    -E "$tsan_excluded_tests" || status=1
done
scripts/fuzz.sh || status=1
exit $status
