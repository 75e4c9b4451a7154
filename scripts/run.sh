#!/usr/bin/env bash
# Sets up, builds and opens the demo book.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NUVRA_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
exec "$build/reader/nuvra" "$@"
