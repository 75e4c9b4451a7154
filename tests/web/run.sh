#!/usr/bin/env bash
# Runs the browser test (browser_test.mjs) for the build in $1, and says why
# when it cannot: skipped (77) where emscripten, Chromium or the test's npm
# packages are missing, failed in CI, whose setup installs them all.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
e2e_books=$(cd "$2" && pwd)
cannot() {
  echo "The browser test cannot run: $*"
  [ -n "${CI:-}" ] && exit 1
  exit 77
}
[ -f "$build/web-reader/nuvra.wasm" ] ||
  cannot "the web reader is not built (it needs emscripten: apt-get install emscripten, then build again)"
command -v node >/dev/null || cannot "node is not installed"
[ -d "$here/node_modules/puppeteer-core" ] ||
  cannot "its npm packages are not installed (npm ci --prefix tests/web)"
[ -n "${CHROMIUM:-}" ] || command -v chromium >/dev/null ||
  cannot "Chromium is not installed (apt-get install chromium)"
export NUVRABOOK=$build/tools/nuvrabook
export NUVRA_E2E_SCRIPTS=$here/../e2e/scripts
export NUVRA_E2E_BOOKS=$e2e_books
export NUVRA_DEMO_BOOK=$build/books/demo.nvb
exec node --test "$here/browser_test.mjs"
