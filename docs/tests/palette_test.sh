#!/usr/bin/env bash
# docs/palette.ppm is the reader's sixteen colours, pixel value 0 first, as
# the guide says and as authors use it to make pictures:
# - the reference's table of colour letters gives each letter its pixel value
#   and the colour of the file;
# - each swatch of the colours example's page "letters" (a rectangle filled
#   with one letter) shows that colour on the rendered screen;
# - the guide's way of making a picture with netpbm (pnmremap to the palette,
#   ppmtopcx with four planes and the palette) gives a PCX that the reader
#   decodes to the very colours it started from.
#
# Usage: palette_test.sh <nuvrabook> <docs dir> <work dir>
set -uo pipefail
. "$(dirname "$0")/report.sh"
nuvrabook=$1
docs=$2
work=$3
palette=$docs/palette.ppm
fresh_dir "$work"

# The colours of a PPM as lines "rrggbb", in reading order.
colours() {
  pnmtoplainpnm "$1" | tail -n +4 | tr -s ' \n' '\n\n' | grep . | paste -d' ' - - - |
    while read -r r g b; do printf '%02x%02x%02x\n' "$r" "$g" "$b"; done
}
mapfile -t rgb < <(colours "$palette")
[ "${#rgb[@]}" -eq 16 ] || fail "palette.ppm holds ${#rgb[@]} colours, not 16"
letters=(A B C D E F G H I J K L M N O P)

for i in "${!rgb[@]}"; do
  row="| ${letters[$i]} | $i | ${rgb[$i]} |"
  grep -qF -- "$row" "$docs/reference.md" || fail "reference.md has no row \"$row\""
done

book=$work/colours.nvb
"$nuvrabook" pack "$docs/examples/colours" "$book" --utf8 >/dev/null &&
  "$nuvrabook" render "$book" letters "$work/letters.ppm" >/dev/null ||
  { fail "the colours example does not render"; exit 1; }
# The page area's top-left pixel is at (16, 70) on the screen.
swatches=0
while read -r x y w h letter; do
  i=$(printf '%d' "'$letter")
  i=$((i - 65))
  px=$((16 + x + w / 2))
  py=$((70 + y + h / 2))
  got=$(pamcut -left "$px" -top "$py" -width 1 -height 1 "$work/letters.ppm" >"$work/pixel.ppm" &&
    colours "$work/pixel.ppm")
  [ "$got" = "${rgb[$i]}" ] || fail "swatch $letter at ($px, $py) shows $got, not ${rgb[$i]}"
  swatches=$((swatches + 1))
done < <(sed -nE 's/^-R @([0-9]+),([0-9]+) D([0-9]+),([0-9]+) A([A-P])$/\1 \2 \3 \4 \5/p' \
  "$docs/examples/colours/letters.crd")
[ "$swatches" -eq 16 ] || fail "letters.crd has $swatches swatches of one letter, not 16"

pnmremap -quiet -mapfile="$palette" -nofloyd "$palette" |
  ppmtopcx -quiet -planes=4 -palette="$palette" >"$work/palette.pcx" &&
  "$nuvrabook" pcx2png "$work/palette.pcx" "$work/decoded.ppm" ||
  fail "the netpbm recipe or pcx2png failed"
if [ -e "$work/decoded.ppm" ] && ! diff <(colours "$palette") <(colours "$work/decoded.ppm"); then
  fail "a picture made with the palette does not decode to its colours (above)"
fi

finish "the palette is the reader's"
