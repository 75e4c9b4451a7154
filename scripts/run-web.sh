#!/usr/bin/env bash
# Sets up and builds (the web reader with the rest), writes a web site that
# reads the demo book (or the book named) into build/web-site/<book>/ and
# serves it on 127.0.0.1, printing the address to open in a browser.
# NUVRA_WEB_PORT chooses the port (default 8000; 0 for any free one).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NUVRA_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
book=${1:-$build/books/demo.nvb}
if [ ! -f "$build/web-reader/nuvra.wasm" ]; then
  echo "run-web: the web reader was not built: it needs emscripten (apt-get install emscripten)"
  exit 1
fi
name=$(basename "$book" .nvb)
exec "$build/tools/nuvrabook" web "$book" "$build/web-site/$name" --port "${NUVRA_WEB_PORT:-8000}"
