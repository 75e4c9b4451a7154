#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or $NUVRA_FUZZ_DIR)
# and fuzzes each one over a copy of its seed corpus, all in parallel.
# Usage: tests/fuzz/run_fuzzers.sh [seconds per target, default 600] [targets...]
# New inputs go to build-fuzz/corpus/<target>/, crashes to build-fuzz/findings/<target>/;
# NUVRA_FUZZ_FLAGS adds libFuzzer flags (e.g. -use_value_profile=1).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${NUVRA_FUZZ_DIR:-$root/build-fuzz}
seconds=${1:-600}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(archive global page_index pcx font card script record)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DNUVRA_FUZZ=ON -DNUVRA_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${NUVRA_JOBS:-6}" --target "${targets[@]/%/_fuzzer}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  cp -n "$root/tests/fuzz/corpus/$t/"* "$build/corpus/$t/"
  (cd "$build/findings/$t" && "$build/tests/fuzz/${t}_fuzzer" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t/" ${NUVRA_FUZZ_FLAGS:-} \
    "$build/corpus/$t" >"$build/findings/$t.log" 2>&1) &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
for t in "${targets[@]}"; do
  echo "== $t"
  grep -E "^stat::number_of_executed_units|^stat::new_units_added|ERROR|fuzz check failed" \
    "$build/findings/$t.log" || true
done
exit $status
