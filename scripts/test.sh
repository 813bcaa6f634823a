#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer flavours with warnings as errors,
# runs every test of both, and runs each fuzzer of the fuzz flavour for a fixed number of runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

scripts/build.sh release
scripts/build.sh asan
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
scripts/fuzz.sh || status=1
exit $status
