#!/usr/bin/env bash
# One example book of the guide, as an author uses it:
# - docs/examples/<book>/ packs (--utf8), and `nuvrabook check` finds nothing
#   to say about it, not even a warning, or, for a book that shows what check
#   says, exactly docs/examples/<book>.check.expect;
# - every page of its index renders;
# - its play scripts, docs/examples/<book>.*.play, run in name order on the
#   same copy of the book (so a reading record left by one is there for the
#   next) and print exactly their <script>.expect; a script's options are on
#   its line "# options: ...";
# - its map, when docs/examples/<book>.map.expect is there, is exactly that;
# - each picture the guide shows of it, docs/pictures/<book>.<page>.png, has
#   the pixels of that page rendered now.
# With --update the pictures are rendered anew into docs/pictures instead.
#
# Usage: example_test.sh <nuvrabook> <docs dir> <book> <work dir> [--update]
set -uo pipefail
. "$(dirname "$0")/report.sh"
nuvrabook=$1
docs=$2
book=$3
work=$4
update=${5:-}


fresh_dir "$work"
packed=$work/$book.nvb
if ! "$nuvrabook" pack "$docs/examples/$book" "$packed" --utf8 >"$work/pack.out" 2>&1; then
  fail "pack: $(cat "$work/pack.out")"
  exit 1
fi
checked=$docs/examples/$book.check.expect
if [ -e "$checked" ]; then
  "$nuvrabook" check "$packed" >"$work/check.out" 2>&1
  diff -u "$checked" "$work/check.out" || fail "check does not say what $(basename "$checked") says (above)"
elif ! "$nuvrabook" check "$packed" >"$work/check.out" 2>&1 || [ -s "$work/check.out" ]; then
  fail "check has something to say:"
  cat "$work/check.out"
fi

# The pages in book order: the first word of each line of the index.
pages=$(awk 'NF { print $1 }' "$docs/examples/$book/$book.pgx")
for page in $pages; do
  if ! "$nuvrabook" render "$packed" "$page" "$work/$page.png" >"$work/$page.render" 2>&1; then
    fail "render $page: $(cat "$work/$page.render")"
  fi
done

mapped=$docs/examples/$book.map.expect
if [ -e "$mapped" ]; then
  "$nuvrabook" map "$packed" >"$work/map.out" 2>&1
  diff -u "$mapped" "$work/map.out" || fail "map does not draw what $(basename "$mapped") says (above)"
fi

for script in "$docs/examples/$book".*.play; do
  [ -e "$script" ] || continue
  name=$(basename "$script" .play)
  expect=${script%.play}.expect
  read -ra options <<<"$(sed -n 's/^# options://p' "$script")"
  (cd "$work" && "$nuvrabook" play "$book.nvb" "$script" "${options[@]}") \
    >"$work/$name.out" 2>"$work/$name.err"
  [ -s "$work/$name.err" ] && fail "$name: $(cat "$work/$name.err")"
  if [ ! -e "$expect" ]; then
    fail "$name has no $(basename "$expect")"
  elif ! diff -u "$expect" "$work/$name.out"; then
    fail "$name: the reading differs from $(basename "$expect") (above)"
  fi
done

for picture in "$docs/pictures/$book".*.png; do
  [ -e "$picture" ] || continue
  page=$(basename "$picture" .png)
  page=${page#"$book".}
  if [ ! -e "$work/$page.png" ]; then
    fail "$(basename "$picture"): $book has no page $page"
  elif [ "$update" = --update ]; then
    cp "$work/$page.png" "$picture"
  elif ! cmp -s <(pngtopnm "$picture") <(pngtopnm "$work/$page.png"); then
    fail "$(basename "$picture") is not what page $page looks like now ($work/$page.png);" \
      "if the change is meant, run: $0 $nuvrabook $docs $book $work --update"
  fi
done

finish "$book: packed, checked, $(wc -w <<<"$pages") pages rendered"
