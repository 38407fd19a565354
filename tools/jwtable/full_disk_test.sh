#!/usr/bin/env bash
# A full disk is said as such, leaving the earlier file as it was and no other
# file: writing into /dev/full, and into a tiny file system of its own (a
# tmpfs, where the machine lets the test mount one; passed over with a word
# otherwise). Exits 77 (skipped) when neither can be tried.
#   full_disk_test.sh JWTABLE WORK_FOLDER
set -uo pipefail
here=$(dirname "$(realpath "$0")")
jwtable=$(realpath "$1") work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
# A table of 128 x 128 cells, each with a text: files of tens of kilobytes.
python3 "$here/grid_exchange.py" table.txt 128 texts

failures=0 tried=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# COMMAND into OUT fails saying the disk is full.
expect_full() {
  local command=$1 output=$2
  tried=$((tried + 1))
  "$jwtable" "$command" table.txt "$output" >/dev/null 2>err.txt
  local status=$?
  [ "$status" -eq 1 ] || fail "$command into $output: exit status $status"
  grep -q "cannot write $output: the disk is full" err.txt || fail "$command into $output: $(cat err.txt)"
}

if [ -w /dev/full ]; then
  expect_full csv /dev/full
  expect_full xlsx /dev/full
else
  echo "no /dev/full here"
fi

mkdir tiny
if mount -t tmpfs -o size=16k tmpfs tiny 2>/dev/null; then
  trap 'umount "$work/tiny"' EXIT
  for command in csv xlsx; do
    printf earlier >"tiny/out.$command"
    expect_full "$command" "tiny/out.$command"
    [ "$(cat "tiny/out.$command")" = earlier ] || fail "$command: the earlier file changed"
    [ "$(ls -A tiny)" = "out.$command" ] || fail "$command: left behind: $(ls -A tiny)"
    rm -f "tiny/out.$command"
  done
else
  echo "passed over the tiny file system: no tmpfs can be mounted here"
fi

[ "$tried" -gt 0 ] || exit 77
echo "$tried writings into a full disk"
[ "$failures" -eq 0 ]
