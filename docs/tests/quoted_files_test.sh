#!/usr/bin/env bash
# What the guide and the reference show of a book is the book: a code block
# that follows a line "<!-- file: <path> -->" (the path under docs/) must be
# that file, byte for byte. Every other code block is a command ("sh") or a
# pattern of the syntax ("syntax"), so that an example cannot be written
# into the text without being a file that the example tests read.
#
# Usage: quoted_files_test.sh <docs dir> <document.md>...
set -uo pipefail
. "$(dirname "$0")/report.sh"
docs=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for document in "$@"; do
  # Each block to <work>/<n>.block, with a line in the list: "<n> <line> file
  # <path>" for a quoted file, "<n> <line> kind <info string>" for the others.
  rm -f "$work"/*.block
  awk -v out="$work" '
    function endBlock() { close(block); inBlock = 0 }
    inBlock && /^```/ { endBlock(); next }
    inBlock { print > block; next }
    /^<!-- file: .* -->$/ { marked = $3; markedAt = NR; next }
    /^```/ {
      n++; block = out "/" n ".block"; printf "" > block; inBlock = 1
      kind = substr($0, 4)
      if (marked != "" && markedAt == NR - 1) print n, NR, "file", marked > (out "/list")
      else print n, NR, "kind", kind > (out "/list")
      marked = ""
      next
    }
    { marked = "" }
    END { if (inBlock) print "unclosed", NR, "kind", "" > (out "/list") }
  ' "$document"
  [ -e "$work/list" ] || continue
  while read -r n line what value; do
    where="$(basename "$document"):$line"
    if [ "$n" = unclosed ]; then
      fail "$where: a code block is not closed"
    elif [ "$what" = file ]; then
      if [ ! -f "$docs/$value" ]; then
        fail "$where: $value is not a file under docs/"
      elif ! diff -u "$docs/$value" "$work/$n.block" >"$work/diff"; then
        fail "$where: the block is not $value as it is:"
        cat "$work/diff"
      fi
    elif [ "$value" != sh ] && [ "$value" != syntax ]; then
      fail "$where: a code block that is neither a file (<!-- file: ... -->" \
        "before it) nor a command (sh) nor a pattern (syntax)"
    fi
  done <"$work/list"
  rm -f "$work/list"
done

finish "every quoted file is as it is"
