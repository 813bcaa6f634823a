#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer flavours with warnings as errors,
# and runs every test of both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

scripts/build.sh release
scripts/build.sh asan

source scripts/test-services.sh
start_test_services
trap stop_test_services EXIT

jobs=$(nproc)
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
ctest --test-dir build/release --output-on-failure -j "$jobs" || status=1
ctest --test-dir build/asan --output-on-failure -j "$jobs" || status=1
exit $status
