#!/usr/bin/env bash
# The web reader's benchmarks in headless Chromium (tests/web/bench.mjs):
# page load to the first frame, a key to the next frame, a page change, and
# the site's gzipped sizes. Goals: first frame < 250 ms after load, key to
# frame < 16 ms, page change < 2 ms, wasm + JavaScript < 200 KB gzipped.
#
#   scripts/bench-web.sh [runs]     # default 20
#
# NUVRA_BUILD_DIR names the build (default build/), which must hold the web
# reader; the browser test's npm packages must be installed (scripts/setup.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NUVRA_BUILD_DIR:-$root/build}
[ -f "$build/web-reader/nuvra.wasm" ] || { echo "bench-web: build the web reader first (needs emscripten)"; exit 1; }
[ -d "$root/tests/web/node_modules/puppeteer-core" ] ||
  { echo "bench-web: npm ci --prefix tests/web first"; exit 1; }
exec node "$root/tests/web/bench.mjs" "$build/tools/nuvrabook" "$build/books/demo.nvb" "${1:-20}"
