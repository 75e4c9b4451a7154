#!/usr/bin/env bash
# Runs nuvrabook ($1) with the other arguments, its help given one subcommand
# more as whoever adds one changes it: for the tests that show a new
# subcommand reaching the manual page check and the completion.
real=$1
shift
"$real" "$@" | sed 's/^Subcommands:$/&\n  tour <book.nvb> [--speed <n>]\n      shows every page in turn/'
