#!/usr/bin/env bash
# Installs the Debian packages Nuvra needs (when missing) and the browser
# test's npm packages (from its lock file), then configures and builds into
# build/ (or $NUVRA_BUILD_DIR), the web reader included; with --packages-only
# it stops after the Debian packages.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NUVRA_BUILD_DIR:-$root/build}

packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth netpbm clang
  libclang-rt-14-dev valgrind groff-base bash-completion appstream desktop-file-utils
  dpkg-dev file lintian gettext emscripten chromium graphviz)
# node and npm run emscripten's tools and the browser test; a node that is
# already there (not Debian's) serves as well.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
[ "${1:-}" = --packages-only ] && exit 0

# The browser test's packages, exactly as locked; no browser is downloaded.
web_tests=$root/tests/web
if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
  [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
  echo "Installing the browser test's npm packages"
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
fi

werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$root" -B "$build" -G Ninja -DNUVRA_WERROR=$werror >/dev/null
cmake --build "$build" -j "$(nproc)"
