#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer flavours with warnings as errors, runs
# every test of both (each fuzzer's seeds among them) and the threaded code's tests under
# ThreadSanitizer, builds the fuzz flavour and fuzzes each harness for a few seconds, then prints how
# long each phase took. With CI set, a test that skipped itself fails the run, unless it skips on purpose
# and is named below or in scripts/tsan-targets.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

phase_names=()
phase_seconds=()
phase_start=$SECONDS
end_phase() {
  phase_names+=("$1")
  phase_seconds+=($((SECONDS - phase_start)))
  phase_start=$SECONDS
}
print_phases() {
  echo
  echo "Phase times:"
  local i
  for i in "${!phase_names[@]}"; do
    printf '  %-26s %3d min %02d s\n' "${phase_names[$i]}" $((phase_seconds[i] / 60)) $((phase_seconds[i] % 60))
  done
  printf '  %-26s %3d min %02d s\n' "total" $((SECONDS / 60)) $((SECONDS % 60))
}
trap print_phases EXIT

scripts/setup.sh
end_phase "setup"
scripts/build.sh release
end_phase "build release"
scripts/build.sh asan
end_phase "build asan"
scripts/build.sh tsan
end_phase "build tsan"
scripts/build.sh fuzz
end_phase "build fuzz"

source scripts/test-services.sh
start_test_services
trap 'stop_test_services; print_phases' EXIT

skips="$(mktemp -d "${TMPDIR:-/tmp}/vocalyte-test-skips.XXXXXX")"
jobs=$(nproc)
status=0
# run_ctest <name> <test folder> <ctest arguments...>: runs the folder's tests and keeps, under the name,
# the GoogleTest name of each test that skipped itself (CTest names only its suite).
run_ctest() {
  local name="$1" folder="$2" result=0
  shift 2
  ctest --output-on-failure -j "$jobs" --test-dir "$folder" "$@" || result=$?
  grep -o '^\[  SKIPPED \] [^ ]*\.[^ ]*' "$folder/Testing/Temporary/LastTest.log" | cut -c 14- | sort -u \
    > "$skips/$name" || true
  return $result
}

# The tests that skip when the machine is too busy for their timing to mean anything.
busy_machine_skips=(
  CatalogueSearcherTest.QuickTypingAsksTheCatalogueOnceForTheWholeText
  SongPickSearchTest.TheLibraryFilterFollowsEveryKeystrokeAndTheCatalogueIsAskedOnceTypingPauses
)
# Prints each test that skipped in the run of the given record and is not one of the other arguments.
unexpected_skips() {
  local record="$1"
  shift
  while read -r test; do
    case " $* " in
      *" $test "*) ;;
      *) echo "$test" ;;
    esac
  done < "$record"
}

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_ctest release build/release --label-exclude '^(device|e2e)$' || status=1
# The tests that sing through the sound server are run again once if they fail: this virtual machine can
# stall for a tenth of a second, real-time threads included, when other work on it faults in memory
# heavily, which the server hears as a dropout. A fault of ours fails the second run as well.
run_ctest release-sung build/release --label-regex '^(device|e2e)$' --repeat until-pass:2 || status=1
end_phase "test release"

# Leaks that Qt or a system library makes on its own threads are suppressed by name in tests/lsan.supp.
# The tests that sing through the sound server or watch the X server run once, in the release suite:
# they judge timing, which the sanitizer slows, and they run alone, so a second run would cost minutes
# while the suite's other tests already take the same code paths under the sanitizer.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
run_ctest asan build/asan --label-exclude '^(device|e2e|live)$' || status=1
end_phase "test asan"

# Under ThreadSanitizer the device tests skip (no microphone pipe): they sing through the PulseAudio
# client library, which is not built for the detector, and the release suite runs them. Orderings that
# only a Qt call gives to our code are suppressed by name in tests/tsan.supp.
# shellcheck source=scripts/tsan-targets.sh
source scripts/tsan-targets.sh
export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
for folder in "${tsan_test_folders[@]}"; do
  (unset VOCALYTE_TEST_MIC_PIPE
   run_ctest "tsan-${folder//\//-}" "build/tsan/tests/$folder" -E "$tsan_excluded_tests") || status=1
done
end_phase "test tsan"

# The README's fuzzing command, at a quarter of its runs: a few seconds a harness, enough to show that
# each one builds, finds its seeds and fuzzes.
scripts/fuzz.sh 0.25 || status=1
end_phase "fuzz"

if [ -n "${CI:-}" ]; then
  skipped="$(for record in "$skips"/*; do
    case "$record" in
      */tsan-*) unexpected_skips "$record" "${busy_machine_skips[@]}" "${tsan_skipped_tests[@]}" ;;
      *) unexpected_skips "$record" "${busy_machine_skips[@]}" ;;
    esac
  done)"
  if [ -n "$skipped" ]; then
    echo "These tests skipped, which CI does not allow:" >&2
    echo "$skipped" >&2
    status=1
  fi
fi
rm -rf "$skips"
exit $status
