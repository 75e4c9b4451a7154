#!/usr/bin/env bash
# One reading session of the demo book under valgrind's memcheck: pages
# turned, the typed answer, the key and the Enter the waits ask for, the help
# page, and alt+x, which leaves the book and records the reading. Fails on
# any memcheck error, on a definite or indirect leak, and when the program's
# own lost-memory or heap report speaks.
# Usage: valgrind-play.sh <nuvrabook> <demo.nvb>
set -euo pipefail
tool=$(realpath "${1:?usage: valgrind-play.sh <nuvrabook> <demo.nvb>}")
book=$(realpath "${2:?usage: valgrind-play.sh <nuvrabook> <demo.nvb>}")

work=$(mktemp -d "${TMPDIR:-/tmp}/nuvra-valgrind-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$book" "$work/demo.nvb"
# indice -> leggere -> oggetti -> colori -> figure -> parole -> attese, whose
# waits want "Roma", then S, then Enter (on to tempo); F1 shows help.
cat >"$work/session.play" <<'PLAY'
key right
key right
key right
key right
key right
key right
type Roma
key enter
key s
key enter
key f1
key esc
key alt+x
PLAY

status=0
(cd "$work" && valgrind --tool=memcheck --leak-check=full \
  --errors-for-leak-kinds=definite,indirect --error-exitcode=1 \
  --log-file="$work/memcheck.log" \
  "$tool" play demo.nvb session.play --auto-ok >"$work/out" 2>"$work/err") || status=$?
cat "$work/out"
if [ "$status" -ne 0 ]; then
  cat "$work/memcheck.log" "$work/err" >&2
  echo "valgrind-play: memcheck or the reader failed (status $status)" >&2
  exit 1
fi
if [ -s "$work/err" ] || grep -q "deallocazione\|heap" "$work/out"; then
  cat "$work/err" >&2
  echo "valgrind-play: the reader reported a problem" >&2
  exit 1
fi
for page in attese tempo help; do
  grep -qx "page $page" "$work/out" || { echo "valgrind-play: page $page never shown" >&2; exit 1; }
done
[ -f "$work/Demo.ilr" ] || { echo "valgrind-play: alt+x recorded no reading" >&2; exit 1; }
grep -E "ERROR SUMMARY|in use at exit|definitely|indirectly" "$work/memcheck.log"
