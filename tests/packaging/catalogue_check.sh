#!/usr/bin/env bash
# Every catalogue in step with the texts of the libraries: the template is
# gathered afresh from the texts headers, and each <language>.po of the
# catalogue folder must translate every text of it (none missing, left
# untranslated or fuzzy), hold no text the program no longer has, take the
# same printf arguments as each source text, keep the hot letter's "~" of a
# menu text, and be drawable in code page 437. Prints each catalogue's
# coverage.
#
# Usage: catalogue_check.sh <texts2pot> <source root> <catalogue folder> <texts.h>...
set -uo pipefail
texts2pot=$1 root=$2 catalogues=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pot=$work/nuvra.pot
"$texts2pot" "$root" "$pot" "$@" || exit 1

failures=0
# The tools' report, each place in the template shown as the text there.
fail() {
  echo "FAIL $1"
  grep -v 'warning: this message is not used' "$work/out" | while IFS= read -r line; do
    if [[ $line =~ ^$pot:([0-9]+):\ (.*)$ ]]; then
      text=$(awk -v n="${BASH_REMATCH[1]}" 'NR <= n && /^msgid / { id = $0; next_is = NR + 1 }
        NR == next_is && id == "msgid \"\"" { id = "msgid " $0 " ..." } END { print id }' "$pot")
      line="${BASH_REMATCH[2]}: $text"
    fi
    echo "  ${line//$pot/the template}"
  done
  failures=$((failures + 1))
}

shopt -s nullglob
found=0
for po in "$catalogues"/*.po; do
  found=1
  language=$(basename "$po" .po)
  msgcmp -N "$po" "$pot" >"$work/out" 2>&1 ||
    fail "$language: texts of the program missing, untranslated or fuzzy"
  msgcmp -N --use-untranslated --use-fuzzy "$pot" "$po" >"$work/out" 2>&1 ||
    fail "$language: texts the program no longer has (stale)"
  msgfmt --check --check-accelerators='~' -o /dev/null "$po" >"$work/out" 2>&1 ||
    fail "$language: formats, header or hot letters"
  if ! iconv -f UTF-8 -t CP437 "$po" >/dev/null 2>"$work/iconv"; then
    at=$(grep -o 'position [0-9]*' "$work/iconv" | grep -o '[0-9]*')
    line=$(($(head -c "${at:-0}" "$po" | wc -l) + 1))
    echo "$po:$line: a character code page 437 cannot show" >"$work/out"
    fail "$language: texts that cannot be drawn"
  fi
  echo "$language: $(msgfmt --statistics -o /dev/null "$po" 2>&1)"
done
[ "$found" -eq 1 ] || { echo "FAIL no catalogue in $catalogues"; exit 1; }
if [ "$failures" -ne 0 ]; then
  echo "After changing a text: cmake --build <build> --target update-po, then translate"
  echo "what is new or fuzzy in each catalogue and remove what is obsolete (#~)."
  exit 1
fi
