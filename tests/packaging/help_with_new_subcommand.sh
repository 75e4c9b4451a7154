#!/usr/bin/env bash
# nuvrabook's help with one subcommand more, as whoever adds one changes it,
# so that the page check shows it fails for a subcommand the page lacks.
"$1" --help | sed 's/^Subcommands:$/&\n  web <book.nvb> [--port <n>]\n      serves the book/'
