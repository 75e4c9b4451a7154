#!/usr/bin/env bash
# Installs the Debian packages Nuvra needs (when missing), then configures and
# builds into build/ (or $NUVRA_BUILD_DIR); with --packages-only it stops
# after the packages.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NUVRA_BUILD_DIR:-$root/build}

packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth netpbm clang
  libclang-rt-14-dev valgrind groff-base bash-completion appstream desktop-file-utils
  dpkg-dev file lintian)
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

werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$root" -B "$build" -G Ninja -DNUVRA_WERROR=$werror >/dev/null
cmake --build "$build" -j "$(nproc)"
