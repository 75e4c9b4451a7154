#!/usr/bin/env bash
# Sets up, builds and runs every test. NUVRA_SANITIZE=1 runs them instead in
# the sanitizer build (scripts/sanitize.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NUVRA_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
[ -n "${NUVRA_SANITIZE:-}" ] && exec "$root/scripts/sanitize.sh"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
