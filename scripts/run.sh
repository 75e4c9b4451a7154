#!/usr/bin/env bash
# Sets up, builds and opens a book (the demo book unless one is named) in a
# window. Without a display, renders every page of the book to PNG files
# under the build folder instead and says where they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NUVRA_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
book=${1:-$build/books/demo.nvb}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/reader/nuvra" "$book" "${@:2}"
fi

name=$(basename "$book" .nvb)
pages=$build/pages/$name
rm -rf "$pages" "$pages.index"
mkdir -p "$pages"
# The page names are the first word of each line of the page index.
"$build/tools/nuvrabook" unpack "$book" "$pages.index" >/dev/null
index=$(find "$pages.index" -maxdepth 1 -iname '*.pgx' | head -n 1)
count=0
while read -r page _; do
  [ -n "$page" ] || continue
  count=$((count + 1))
  file=$(printf '%s/%02d-%s.png' "$pages" "$count" "$page")
  "$build/tools/nuvrabook" render "$book" "$page" "$file" | sed "s/^/$page: /"
done <"$index"
rm -rf "$pages.index"
echo "No display here: $count pages of $(basename "$book") rendered as PNG in $pages"
