#!/usr/bin/env bash
# Configures and builds one flavour of Vocalyte: release (the default) or asan.
#   scripts/build.sh [release|asan]
set -euo pipefail
cd "$(dirname "$0")/.."

flavour="${1:-release}"
case "$flavour" in
  release) options=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOCALYTE_SANITIZE=ON -DVOCALYTE_BUILD_BENCHMARKS=OFF) ;;
  *) echo "unknown build flavour: $flavour" >&2; exit 2 ;;
esac
[ "${VOCALYTE_WERROR:-ON}" = ON ] && options+=(-DVOCALYTE_WERROR=ON)

# Let ccache reuse objects compiled in another checkout of the project.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

cmake -S . -B "build/$flavour" -G Ninja "${options[@]}" >/dev/null
cmake --build "build/$flavour"
