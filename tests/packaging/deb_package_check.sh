#!/usr/bin/env bash
# Packs the build as scripts/package.sh does (the same cpack configuration)
# and checks the package as a distribution would:
# - its fields: name, the build's version, this machine's architecture, and
#   dependencies computed from the binaries (libc, SDL2, libpng);
# - its files: exactly those `cmake --install` puts under /usr, the
#   programs stripped, the manual pages, the copyright and the changelog, and
#   the catalogues, which the packed nuvra finds: English under LANGUAGE=en;
# - lintian: no error and no warning;
# - appstreamcli over the unpacked tree: the metadata with its desktop entry.
#
# Usage: deb_package_check.sh <build dir> <version>
set -uo pipefail
build=$1
version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
arch=$(dpkg --print-architecture)
package=$work/out/nuvra_${version}_$arch.deb
[ -f "$package" ] || { ls "$work/out"; echo "FAIL: no $(basename "$package")"; exit 1; }
echo "$(basename "$package"): $(stat -c %s "$package") bytes"

field() { dpkg-deb --field "$package" "$1"; }
[ "$(field Package)" == nuvra ] || fail "Package: $(field Package)"
[ "$(field Version)" == "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" == "$arch" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
echo "Depends: $depends"
for library in libc6 libsdl2-2.0-0 libpng16-16 libstdc++6; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library"
done

# What the package holds against what `cmake --install` puts under /usr.
dpkg-deb --fsys-tarfile "$package" | tar -t | sed -E 's|^\./|/|' | grep -v '/$' | sort >"$work/packed"
DESTDIR=$work/stage cmake --install "$build" --prefix /usr >/dev/null ||
  fail "cmake --install into a staging folder"
(cd "$work/stage" && find . -type f -o -type l) | sed -E 's|^\./|/|' | sort >"$work/installed"
diff -u "$work/installed" "$work/packed" >"$work/difference" ||
  fail "the package's files differ from the installed ones (-installed +packed):
$(cat "$work/difference")"
for file in /usr/bin/nuvra /usr/bin/nuvrabook /usr/share/man/man1/nuvra.1.gz \
  /usr/share/man/man1/nuvrabook.1.gz /usr/share/doc/nuvra/copyright \
  /usr/share/doc/nuvra/changelog.gz /usr/share/metainfo/org.nuvra.Nuvra.metainfo.xml \
  /usr/share/locale/en/LC_MESSAGES/nuvra.mo /usr/share/locale/it/LC_MESSAGES/nuvra.mo; do
  grep -qxF "$file" "$work/packed" || fail "the package lacks $file"
done
dpkg-deb --extract "$package" "$work/root"
for program in "$work"/root/usr/bin/*; do
  file "$program" | grep -q ', stripped' || fail "$(basename "$program") is not stripped"
done
usage=$(env -i LANGUAGE=en LC_ALL=C.UTF-8 "$work/root/usr/bin/nuvra" '/?')
[[ $usage == *"Usage: Nuvra [/c] [/?] [<book>]"* ]] ||
  fail "the packed nuvra is not in English under LANGUAGE=en: $usage"

# Lintian's findings are all printed; errors and warnings fail.
lintian --fail-on error,warning --display-info "$package" 2>&1 | grep -v 'root privileges'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian"

appstreamcli validate-tree --no-net "$work/root" || fail "appstreamcli validate-tree"

[ "$failures" -eq 0 ] && echo "ok: $(basename "$package")"
[ "$failures" -eq 0 ]
