#!/usr/bin/env bash
# Configures and builds one flavour of Vocalyte: release (the default), asan, tsan, or fuzz.
#   scripts/build.sh [release|asan|tsan|fuzz]
# The asan flavour leaves out the benchmarks and tools, and keeps only the line tables of the debug
# information, which is all a sanitizer's stack trace needs. The tsan flavour builds only the test
# programs of the threaded code (audio, camera, engine), which scripts/test.sh runs under ThreadSanitizer,
# with the same light optimisation and line tables as the asan flavour.
# The fuzz flavour builds only the libFuzzer harnesses of tests/fuzz and the libraries they link, with
# clang.
set -euo pipefail
cd "$(dirname "$0")/.."

flavour="${1:-release}"
targets=()
case "$flavour" in
  release) options=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan)
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
             "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DVOCALYTE_SANITIZE=ON
             -DVOCALYTE_BUILD_BENCHMARKS=OFF -DVOCALYTE_BUILD_TOOLS=OFF)
    ;;
  tsan)
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
             "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DVOCALYTE_THREAD_SANITIZER=ON
             -DVOCALYTE_BUILD_BENCHMARKS=OFF)
    # shellcheck source=scripts/tsan-targets.sh
    source scripts/tsan-targets.sh
    targets=(--target vocalyte_resources)
    for folder in "${tsan_test_folders[@]}"; do
      targets+=(--target "vocalyte_${folder//\//_}_tests")
    done
    ;;
  fuzz)
    options=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVOCALYTE_FUZZ=ON
             -DVOCALYTE_BUILD_TESTS=OFF -DVOCALYTE_BUILD_BENCHMARKS=OFF)
    targets=(--target vocalyte_fuzzers)
    ;;
  *) echo "unknown build flavour: $flavour" >&2; exit 2 ;;
esac
# Given every time: a build tree keeps what it was configured with, so leaving it out would keep the
# last run's choice.
options+=("-DVOCALYTE_WERROR=${VOCALYTE_WERROR:-ON}")

# Let ccache reuse objects compiled in another checkout of the project, and those compiled with a
# precompiled header.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

cmake -S . -B "build/$flavour" -G Ninja "${options[@]}" >/dev/null
cmake --build "build/$flavour" "${targets[@]}"
