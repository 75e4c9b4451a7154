#!/usr/bin/env bash
# The reader started from a terminal prints only what it means to: its usage
# for "/?", and nothing at all for a reading, headless or in a window on a
# machine without a sound card, where ALSA and the Wayland client would talk.
# No XDG_RUNTIME_DIR is set in any case. The book plays a tone on its page and
# quits by a timer.
#
# Usage: quiet_terminal.sh <nuvra> <quieto.nvb>
set -euo pipefail
nuvra=$1
book=$2

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp "$book" "$work/"
failures=0

# In the sanitizer build its options go along. SDL2's D-Bus connection (input
# methods, the screen saver) is the system library's memory, held to the end
# of the process: not the reader's leak.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
sanitizers=("LSAN_OPTIONS=suppressions=$work/lsan.supp:print_suppressions=0")
for name in ASAN_OPTIONS UBSAN_OPTIONS; do
  [ -n "${!name:-}" ] && sanitizers+=("$name=${!name}")
done

# expect <case> <exit status> <stdout> -- [VAR=value...]: runs the reader in
# a bare environment with the variables and the arguments after them.
expect() {
  local name=$1 want_status=$2 want_out=$3
  shift 4
  local vars=() status=0
  while [ $# -gt 0 ] && [[ $1 == *=* ]]; do
    vars+=("$1")
    shift
  done
  (cd "$work" && env -i PATH="$PATH" HOME="$work" "${sanitizers[@]}" "${vars[@]}" \
    timeout 20 "$nuvra" "$@" >"$work/out" 2>"$work/err") || status=$?
  local out err
  out=$(<"$work/out")
  err=$(<"$work/err")
  if [ "$status" != "$want_status" ] || [ "$out" != "$want_out" ] || [ -n "$err" ]; then
    echo "FAIL $name: exit $status (want $want_status)"
    [ "$out" != "$want_out" ] && printf 'stdout:\n%s\nwanted:\n%s\n' "$out" "$want_out"
    [ -n "$err" ] && printf 'stderr:\n%s\n' "$err"
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

usage=$'\nUso: Nuvra [/c] [/?] [<libro>]\n\n  /c       Utilizza VGA colore anche se non rilevata\n  /?       Mostra queste linee di aiuto\n  <libro>  Nome o pathname completo del libro da leggere'

expect "usage without a display" 1 "$usage" -- '/?'
expect "reading headless" 0 "" -- /c quieto.nvb

command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is missing (apt-get install xvfb)"; exit 1; }
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
display=:$(head -n1 "$work/display")

# ALSA looks for the card ALSA_CARD names, as on a machine that has none.
expect "usage in a window system without a sound card" 1 "$usage" -- \
  DISPLAY="$display" SDL_AUDIODRIVER=alsa ALSA_CARD=NuvraHasNoSuchCard '/?'
expect "reading in a window without a sound card" 0 "" -- \
  DISPLAY="$display" SDL_AUDIODRIVER=alsa ALSA_CARD=NuvraHasNoSuchCard quieto.nvb
expect "reading in a window, sound as the machine has it" 0 "" -- DISPLAY="$display" quieto.nvb

[ "$failures" -eq 0 ]
