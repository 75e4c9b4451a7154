#!/usr/bin/env bash
# What a software centre and a desktop read of the reader, checked by their
# own validators offline: the AppStream metadata (appstreamcli), the desktop
# entry (desktop-file-validate), and each screenshot the metadata names,
# rendered by the build, of the size the metadata gives.
#
# Usage: desktop_metadata_check.sh <metainfo.xml> <nuvra.desktop> <screenshot dir>
set -uo pipefail
metainfo=$1
desktop=$2
screenshots=$3
failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

for tool in appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (see scripts/setup.sh)"; exit 1; }
done

appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli refuses $metainfo"
# Its hints too: an entry it has anything to say about is not clean.
said=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate refuses $desktop"
[ -z "$said" ] || fail "desktop-file-validate: $said"

# <image type="source" width="640" height="480">URL</image>, one a line.
images=$(grep -oE '<image [^>]*>[^<]+</image>' "$metainfo")
[ -n "$images" ] || fail "no screenshot in $metainfo"
while IFS= read -r image; do
  [ -n "$image" ] || continue
  url=${image#*>}
  url=${url%<*}
  file=$screenshots/$(basename "$url")
  width=$(sed -nE 's/.*width="([0-9]+)".*/\1/p' <<<"$image")
  height=$(sed -nE 's/.*height="([0-9]+)".*/\1/p' <<<"$image")
  if [ ! -f "$file" ]; then
    fail "no screenshot $file for $url"
    continue
  fi
  # A PNG: the signature, then the IHDR chunk with width and height (big-endian).
  header=($(od -An -tu1 -N24 "$file"))
  signature="${header[*]:0:8}"
  size=$(((header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19])))x$(((header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23])))
  [ "$signature" == "137 80 78 71 13 10 26 10" ] || fail "$file is not a PNG"
  [ "$size" == "${width}x$height" ] || fail "$file is $size, the metadata says ${width}x$height"
done <<<"$images"

[ "$failures" -eq 0 ] && echo "ok: $(basename "$metainfo"), $(basename "$desktop") and the screenshots"
[ "$failures" -eq 0 ]
