#!/usr/bin/env bash
# Drives nuvrabook's bash completion as bash does on Tab, through
# bash-completion, in a folder of books, pictures, other files and a
# subfolder: each typed line must give exactly the candidates listed.
#
# Usage: completion_test.sh <completion file> <nuvrabook> <help_with_new_subcommand.sh>
set -uo pipefail
completion=$(realpath "$1")
nuvrabook=$(realpath "$2")
with_new_subcommand=$(realpath "$3")
export LC_ALL=C

source /usr/share/bash-completion/bash_completion ||
  { echo "FAIL: bash-completion is missing (apt-get install bash-completion)"; exit 1; }
source "$completion"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/books/capitoli" "$work/bin"
touch "$work/books/"{storia.nvb,VECCHIO.NVB,barca.pcx,note.txt}
cd "$work/books" || exit 1
failures=0

# The candidates for the line typed so far, Tab pressed at its end.
candidates() {
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  read -ra COMP_WORDS <<<"$COMP_LINE"
  [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _nuvrabook nuvrabook "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ *$//'
}

expect() {
  local got
  got=$(candidates "$1")
  if [ "$got" == "$2" ]; then
    echo "ok \"$1\" -> $2"
  else
    echo "FAIL \"$1\": got \"$got\", wanted \"$2\""
    failures=$((failures + 1))
  fi
}

ln -s "$nuvrabook" "$work/bin/nuvrabook"
PATH=$work/bin:$PATH
expect "nuvrabook p" "pack pcx pcx2png play preview"
expect "nuvrabook n" "new"
expect "nuvrabook -" "--help"
expect "nuvrabook frobnicate " ""
expect "nuvrabook list " "VECCHIO.NVB capitoli storia.nvb"
expect "nuvrabook list st" "storia.nvb"
expect "nuvrabook text storia.nvb " ""
expect "nuvrabook pack " "capitoli"
expect "nuvrabook pack capitoli " "VECCHIO.NVB capitoli storia.nvb"
expect "nuvrabook pack capitoli nuova.nvb --" "--cp437 --utf8"
expect "nuvrabook pcx2png " "barca.pcx capitoli"
expect "nuvrabook pcx2png barca.pcx " "VECCHIO.NVB barca.pcx capitoli note.txt storia.nvb"
expect "nuvrabook render storia.nvb " ""
expect "nuvrabook render storia.nvb indice " "capitoli"
expect "nuvrabook play storia.nvb " "VECCHIO.NVB barca.pcx capitoli note.txt storia.nvb"
expect "nuvrabook play --trace storia.nvb n" "note.txt"
expect "nuvrabook play storia.nvb giro.play --" "--allow-run --auto-ok --trace"
expect "nuvrabook play storia.nvb giro.play --t" "--trace"
expect "nuvrabook preview " "capitoli"
expect "nuvrabook preview capitoli " ""
expect "nuvrabook m" "map"
expect "nuvrabook w" "web"
expect "nuvrabook web " "VECCHIO.NVB capitoli storia.nvb"
expect "nuvrabook web storia.nvb " "capitoli"
expect "nuvrabook web storia.nvb sito --" "--port --serve"
expect "nuvrabook web storia.nvb sito --port " ""
expect "nuvrabook web --port 0 storia.nvb " "capitoli"
# Pictures to convert: either kind the placeholder names.
touch foto.png scan.ppm
expect "nuvrabook pcx " "capitoli foto.png scan.ppm"
expect "nuvrabook pcx foto.png " "barca.pcx capitoli"
expect "nuvrabook pcx foto.png foto.pcx --" "--dither"
# A map to write: either kind.
touch mappa.svg mappa.dot
expect "nuvrabook map " "VECCHIO.NVB capitoli storia.nvb"
expect "nuvrabook map storia.nvb " "capitoli mappa.dot mappa.svg"
# A starter book: a name, then a new folder.
expect "nuvrabook new " ""
expect "nuvrabook new Storia " "capitoli"
# The editor: a folder, then the script its option names.
expect "nuvrabook edit " "capitoli"
expect "nuvrabook edit capitoli --script " "VECCHIO.NVB barca.pcx capitoli foto.png mappa.dot mappa.svg note.txt scan.ppm storia.nvb"
expect "nuvrabook edit capitoli --script giro.play " ""

# A subcommand the help gains completes with its option and its value.
rm "$work/bin/nuvrabook"
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$with_new_subcommand" "$nuvrabook" >"$work/bin/nuvrabook"
chmod +x "$work/bin/nuvrabook"
expect "nuvrabook to" "tour"
expect "nuvrabook tour --" "--speed"
expect "nuvrabook tour --speed " ""
expect "nuvrabook tour --speed 2 " "VECCHIO.NVB capitoli storia.nvb"

[ "$failures" -eq 0 ]
