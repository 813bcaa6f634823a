#!/usr/bin/env bash
# Runs every libFuzzer harness of the fuzz build for a fixed number of runs from a fixed seed, so a
# run is repeatable: 10 to 20 s each on two cores. New inputs go to a scratch folder, never
# into the committed seeds; a crash leaves its input in build/fuzz/crashes and fails the script.
#   scripts/fuzz.sh [scale]    (scale multiplies every run count and the time limit; default 1, and a
#                               fraction such as 0.25 for a run of a few seconds each)
set -euo pipefail
cd "$(dirname "$0")/.."

scale="${1:-1}"
if ! [[ "$scale" =~ ^[0-9]*\.?[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh [scale], a scale such as 10 or 0.1" >&2
  exit 2
fi
# scaled <number>: the number times the scale, rounded down to a whole one.
scaled() {
  awk -v number="$1" -v scale="$scale" 'BEGIN { printf "%d", number * scale }'
}
# harness name and runs at scale 1
fuzzers=(
  "lrc_parser 400000"
  "text_decoding 400000"
  "lrclib_answer 500000"
  "lyrica_answer 500000"
  "catalogue_answer 600000"
  "update_feed 200000"
  "media_metadata 3000"
)

scratch="$(mktemp -d "${TMPDIR:-/tmp}/vocalyte-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir -p build/fuzz/crashes
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for entry in "${fuzzers[@]}"; do
  read -r name runs <<<"$entry"
  mkdir -p "$scratch/$name"
  # The time limit only guards against a machine far slower than expected.
  if build/fuzz/tests/fuzz/"${name}_fuzz" -seed=1 -runs="$(scaled "$runs")" \
      -max_total_time="$(scaled 120)" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/crashes/${name}-" "$scratch/$name" "tests/fuzz/$name" \
      >"$scratch/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -E '^stat::number_of_executed_units' "$scratch/$name.log" | awk '{print $2}') runs, no crash"
  else
    echo "fuzz $name: FAILED" >&2
    tail -n 40 "$scratch/$name.log" >&2
    status=1
  fi
done
exit $status
