#!/usr/bin/env bash
# Holds a manual page against the program's own help, so that whoever adds a
# subcommand or an option documents it:
# - every entry of the help (a line indented by two spaces: a subcommand's
#   usage, or an option or operand with its description after two spaces)
#   begins a line of the page as a term, placeholders without <>;
# - the first word of every entry that is not a placeholder (the subcommand or
#   the option), and every --option the help names, is used in an example
#   ("$ <program> ..." in EXAMPLES);
# - groff renders the page without a warning.
#
# Usage: man_page_check.sh <page.1> <program> <help arguments...>
set -uo pipefail
page=$1
program=$2
shift 2

help=$("$program" "$@" 2>&1)
[ -n "$help" ] || { echo "FAIL: $program $* printed no help"; exit 1; }

warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || { printf 'FAIL: groff warns about %s:\n%s\n' "$page" "$warnings"; exit 1; }
# Plain text, one line per paragraph, no hyphenation.
rendered=$(groff -man -Tascii -P-cbou -rLL=400n -rHY=0 "$page" 2>/dev/null)
# The program's name as the page gives it: "nuvra - reader for ...".
name=$(printf '%s\n' "$rendered" | awk 'named { print $1; exit } /^NAME$/ { named = 1 }')
[ -n "$name" ] || { echo "FAIL: $page has no NAME"; exit 1; }

trim() { sed -E 's/^[[:space:]]+//; s/[[:space:]]+$//; s/[[:space:]]+/ /g'; }
# A term begins its line: alone, before its aliases (", -c") or, when short,
# before its text on the same line (two spaces).
has_term() {
  printf '%s\n' "$rendered" | sed -E 's/^[[:space:]]+//' | awk -v t="$1" '
    $0 == t || index($0, t ", ") == 1 || index($0, t "  ") == 1 { found = 1 }
    END { exit !found }'
}
examples=$(printf '%s\n' "$rendered" | awk '/^[A-Z][A-Z ]*$/ { section = $0; next }
  section == "EXAMPLES"' | trim | grep -E "^\\\$ ([^ ]+ && )?$name( |\$)" | sed -E "s/^.*$name//")

missing=0
fail() {
  echo "FAIL: $page: $1"
  missing=$((missing + 1))
}
has_example_word() {
  printf '%s\n' "$examples" | tr -d "'\"" | tr ' ' '\n' | grep -qxF -- "$1"
}

entries=$(printf '%s\n' "$help" | grep -E '^  [^ ]' | sed -E 's/^  //; s/  .*//')
[ -n "$entries" ] || { echo "FAIL: no entries in the help of $name"; exit 1; }
while IFS= read -r entry; do
  term=$(printf '%s' "$entry" | tr -d '<>' | trim)
  has_term "$term" || fail "no term \"$term\" for \"$entry\""
  case $entry in
    '<'*) ;;
    *)
      word=${entry%% *}
      has_example_word "$word" || fail "no example of $word"
      ;;
  esac
done <<<"$entries"

options=$(printf '%s\n' "$help" | grep -oE -- '(^|[^[:alnum:]-])--[[:alnum:]][[:alnum:]-]*' |
  grep -oE -- '--[[:alnum:]-]+' | sort -u)
for option in $options; do
  has_example_word "$option" || fail "no example of $option"
done

if [ "$missing" -ne 0 ]; then
  printf 'The help of %s:\n%s\n' "$name" "$help"
  exit 1
fi
echo "ok: $page documents every entry and option of $program $*"
