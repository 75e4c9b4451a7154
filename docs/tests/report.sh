# Sourced by the guide's tests: failures are counted and printed as they are
# found, so that one run tells every fault; finish ends with the verdict.
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# finish <what passed>: status 1 after any failure, else the line of success.
finish() {
  [ "$failures" -eq 0 ] || exit 1
  echo "$1"
}
# fresh_dir <dir>: an empty folder for a test's own files.
fresh_dir() {
  rm -rf "$1" && mkdir -p "$1" || exit 1
}
