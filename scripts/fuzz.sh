#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each on a copy of its
# seed corpus under fuzz/corpus/.
#
#   scripts/fuzz.sh                 every target for 5 s (what ./test runs)
#   FUZZ_SECONDS=3600 scripts/fuzz.sh vkd dump    a long run of two targets
#   FUZZ_RUNS=10000000 scripts/fuzz.sh answers    ten million executions
#
# A crash stops the run, leaves the input as build-fuzz/crash-* and exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang++ >/dev/null || { echo "fuzz: clang++ is not installed, skipped"; exit 0; }

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(vkd dump intel_hex answers frd)
seconds=${FUZZ_SECONDS:-5}
jobs=${JOBS:-2}

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKARON_FUZZ=ON \
  -DVELKARON_BUILD_UI=OFF -DVELKARON_BUILD_TESTS=OFF -DVELKARON_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp fuzz/corpus/"$t"/* "$work/$t/"
  limit=(-max_total_time="$seconds")
  [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
  echo "fuzz_$t: ${limit[*]}"
  (cd build-fuzz && ./bin/fuzz_"$t" "${limit[@]}" -print_final_stats=1 "$work/$t" 2>"$work/$t.log") || {
    tail -40 "$work/$t.log"; echo "fuzz_$t found a crash"; exit 1; }
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$work/$t.log" | sed "s/^/  /"
done
