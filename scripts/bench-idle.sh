#!/usr/bin/env bash
# CPU use of the reader in its SDL2 window under Xvfb while it waits for the
# user: on a page with no timers, on a page whose "inString" caret blinks,
# and on the demo book's first page. For each, utime + stime of the process
# (all its threads, from /proc/<pid>/stat) over a window of seconds once the
# reader has settled, as a share of one core, and its peak resident memory
# (VmHWM). Goals: under 1% idle, under 3% with the caret, under 30 MB.
#
#   scripts/bench-idle.sh [seconds]     # default 10
#
# NUVRA_BUILD_DIR names the build (default build/). Needs Xvfb (xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NUVRA_BUILD_DIR:-$root/build}
seconds=${1:-10}
settle=3
nuvra=$build/reader/nuvra
nuvrabook=$build/tools/nuvrabook
demo=$build/books/demo.nvb
for f in "$nuvra" "$nuvrabook"; do
  [ -x "$f" ] || { echo "bench-idle: build $f first"; exit 1; }
done
command -v Xvfb >/dev/null || { echo "bench-idle: Xvfb is missing (apt-get install xvfb)"; exit 1; }

work=$(mktemp -d)
xvfb=""
reader=""
cleanup() {
  [ -n "$reader" ] && kill "$reader" 2>/dev/null && wait "$reader" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A one-page book packed from loose files; $2 is the page card's text.
make_book() {
  local name=$1 card=$2 dir=$work/$1
  mkdir -p "$dir"
  printf '\001\000\002\002' >"$dir/$name.ver"
  printf 'pagina\r\n' >"$dir/$name.pgx"
  printf '"Libro di prova\r\n' >"$dir/$name.glb"
  printf '%s' "$card" >"$dir/pagina.crd"
  "$nuvrabook" pack "$dir" "$work/$name.nvb" >/dev/null
}

# Objects enough to make a page, none with a timer or a blinking part.
objects=$'-R"titolo @20,20 D560,60 AL BA b2\r\n"Una pagina che aspetta\r\n'
objects+=$'-O"tondo @40,120 D200,150 AN\r\n'
objects+=$'-R"risposta @300,140 D260,40 AP BA\r\n"\r\n'
make_book calma $'=\r\n'"$objects"
make_book attesa $'=\r\n::@openPage\r\n:inString risposta Roma giusto\r\n'"$objects"

# Our own X server, on the first free display.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "bench-idle: Xvfb did not start"; exit 1; }
display=:$(head -n1 "$work/display")

# utime + stime of a process in clock ticks.
cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }  # the fields after the command name
  awk '{ print $12 + $13 }' <<<"$stat"
}

measure() {
  local label=$1 book=$2
  DISPLAY=$display "$nuvra" "$book" >"$work/$label.log" 2>&1 &
  reader=$!
  sleep "$settle"
  kill -0 "$reader" 2>/dev/null || { echo "bench-idle: nuvra ended early ($label):"; tail -3 "$work/$label.log"; exit 1; }
  local before after hwm
  before=$(cpu_ticks "$reader")
  sleep "$seconds"
  after=$(cpu_ticks "$reader")
  hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$reader/status")
  kill "$reader"
  wait "$reader" 2>/dev/null || true
  reader=""
  awk -v d=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v kb="$hwm" \
    -v l="$label" 'BEGIN { printf "  %-22s %5.2f%% of a core (%d ticks of 1/%d s), peak %.1f MB\n",
                           l, 100 * d / hz / s, d, hz, kb / 1024 }'
}

echo "nuvra waiting in an SDL window on Xvfb, ${seconds} s after ${settle} s to settle; $(nproc) cores"
measure "no timers" "$work/calma.nvb"
measure "inString caret" "$work/attesa.nvb"
[ -f "$demo" ] && measure "demo book, first page" "$demo"
