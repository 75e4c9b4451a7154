#!/usr/bin/env bash
# The reader as a whole process on the headless machine: `nuvrabook play`
# opens the demo book, shows its first page, lets two seconds of the virtual
# clock pass and leaves with Alt+X. Prints the time of the whole run and the
# peak resident memory (goal: under 30 MB). The in-process figure to the
# first complete frame is build/bench/startup_bench.
#
#   scripts/bench-startup.sh [runs]     # default 30
#
# NUVRA_BUILD_DIR names the build (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NUVRA_BUILD_DIR:-$root/build}
runs=${1:-30}
nuvrabook=$build/tools/nuvrabook
demo=$build/books/demo.nvb
[ -x "$nuvrabook" ] && [ -f "$demo" ] || { echo "bench-startup: build nuvrabook and the demo book first"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy, so that the reading record the run leaves stays out of the build.
cp "$demo" "$work/demo.nvb"
printf 'wait 2000\nkey alt+x\n' >"$work/leave.play"
run=("$nuvrabook" play "$work/demo.nvb" "$work/leave.play")

"${run[@]}" >"$work/out.txt" || { echo "bench-startup: play failed:"; cat "$work/out.txt"; exit 1; }
peak=$(/usr/bin/time -f %M "${run[@]}" 2>&1 >/dev/null | tail -n1)
if command -v hyperfine >/dev/null; then
  hyperfine -N --style none --warmup 3 --runs "$runs" --export-csv "$work/t.csv" "${run[*]}" \
    >/dev/null 2>&1
  median=$(tail -n1 "$work/t.csv" | cut -d, -f4)
else
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "${run[@]}" >/dev/null; done
  median=$(awk -v ns=$(($(date +%s%N) - start)) -v n="$runs" 'BEGIN { print ns / n / 1e9 }')
fi
awk -v t="$median" -v kb="$peak" -v n="$runs" -v c="$(nproc)" 'BEGIN {
  printf "demo book read headless, %d runs, %d cores: %.2f ms a run, peak %.1f MB\n",
         n, c, t * 1000, kb / 1024 }'
