#!/usr/bin/env bash
# Builds the Debian package nuvra_<version>_<arch>.deb: the programs built
# with Debian's own compiler and linker flags (dpkg-buildflags, every
# hardening feature) into build-deb/ (or $NUVRA_DEB_DIR), without tests and
# benchmarks, packed by cpack and checked by lintian. Prints where the
# package is; it installs with `sudo apt install ./nuvra_<version>_<arch>.deb`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NUVRA_DEB_DIR:-$root/build-deb}
"$root/scripts/setup.sh" --packages-only

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
CFLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DNUVRA_BUILD_TESTS=OFF -DNUVRA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${NUVRA_JOBS:-$(nproc)}"
rm -f "$build"/nuvra_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/nuvra_*.deb)

lintian --fail-on error,warning --display-info "$package"
echo "$package: $(stat -c %s "$package") bytes"
echo "Install it with: sudo apt install $package"
