#!/usr/bin/env bash
# Decoding a 640 x 480, 16-colour PCX picture to PPM as whole processes, side
# by side: `nuvrabook pcx2png` against netpbm's pcxtoppm and ImageMagick's
# convert, on a drawn picture (flat areas, long runs) and on noise (almost no
# runs). Every program writes its PPM to a file. Prints each median and how
# many times longer the others take than nuvrabook.
#
#   scripts/bench-pcx.sh [runs]        # default 100 runs a program and picture
#
# NUVRA_BUILD_DIR names the build (default build/). Uses hyperfine when it is
# installed (apt-get install hyperfine), otherwise a timing loop of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NUVRA_BUILD_DIR:-$root/build}
runs=${1:-100}
nuvrabook=$build/tools/nuvrabook
[ -x "$nuvrabook" ] || { echo "bench-pcx: build nuvrabook first ($nuvrabook)"; exit 1; }
# ImageMagick itself, not a wrapper that may stand in front of it on the PATH.
convert=$(command -v convert-im6.q16 || command -v magick || command -v convert) ||
  { echo "bench-pcx: ImageMagick's convert is missing"; exit 1; }
command -v pcxtoppm >/dev/null && command -v ppmtopcx >/dev/null ||
  { echo "bench-pcx: netpbm is missing"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# netpbm writes pictures of at most 16 colours as four planes of one bit, the
# kind the reader decodes.
"$convert" -seed 7 -size 640x480 plasma:fractal -blur 0x2 +dither -colors 16 "$work/drawn.ppm"
"$convert" -seed 7 -size 640x480 xc: +noise Random +dither -colors 16 "$work/noise.ppm"
for picture in drawn noise; do
  ppmtopcx "$work/$picture.ppm" >"$work/$picture.pcx" 2>/dev/null
  planes=$(od -An -tu1 -j65 -N1 "$work/$picture.pcx" | tr -d ' ')
  [ "$planes" = 4 ] || { echo "bench-pcx: $picture.pcx has $planes planes, not 4"; exit 1; }
done

# One CSV line a program: name,median seconds.
time_hyperfine() {
  local picture=$1
  hyperfine -N --style none --warmup 10 --runs "$runs" --output="$work/stdout.ppm" \
    --export-csv "$work/$picture.csv" \
    -n nuvrabook "$nuvrabook pcx2png $work/$picture.pcx $work/a.ppm" \
    -n pcxtoppm "pcxtoppm $work/$picture.pcx" \
    -n convert "$convert $work/$picture.pcx $work/c.ppm" >/dev/null 2>"$work/hyperfine.log"
  tail -n +2 "$work/$picture.csv" | cut -d, -f1,4
}

# Without hyperfine: the mean of a loop, in seconds, after one warm-up run.
loop_seconds() {
  local out=$1
  shift
  "$@" >"$out"
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" >"$out"; done
  end=$(date +%s%N)
  awk -v ns=$((end - start)) -v n="$runs" 'BEGIN { printf "%.9f\n", ns / n / 1e9 }'
}

time_loop() {
  local picture=$1
  echo "nuvrabook,$(loop_seconds /dev/null "$nuvrabook" pcx2png "$work/$picture.pcx" "$work/a.ppm")"
  echo "pcxtoppm,$(loop_seconds "$work/stdout.ppm" pcxtoppm "$work/$picture.pcx")"
  echo "convert,$(loop_seconds /dev/null "$convert" "$work/$picture.pcx" "$work/c.ppm")"
}

if command -v hyperfine >/dev/null; then
  timer=time_hyperfine
  echo "hyperfine, $runs runs, medians; $(nproc) cores"
else
  timer=time_loop
  echo "timing loop, $runs runs, means; $(nproc) cores"
fi
for picture in drawn noise; do
  echo "$picture 640 x 480, $(stat -c %s "$work/$picture.pcx") bytes of PCX:"
  $timer "$picture" | awk -F, '
    { name[NR] = $1; t[NR] = $2 }
    END {
      for (i = 1; i <= NR; i++)
        printf "  %-10s %8.2f ms  %5.2f x nuvrabook\n", name[i], t[i] * 1000, t[i] / t[1]
    }'
done
