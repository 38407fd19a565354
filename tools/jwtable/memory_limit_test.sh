#!/usr/bin/env bash
# jwtable under memory limits (ulimit -v), on an empty grid of 256 x 256
# cells: whatever the limit, each command either does its work or says "not
# enough memory" and exits 1, leaving the earlier output file as it was and no
# other file; it never crashes. Limits too low for jwtable to start at all
# (to print the table of a small file) are passed over.
#   memory_limit_test.sh JWTABLE SMALL_EXCHANGE_FILE WORK_FOLDER
set -uo pipefail
here=$(dirname "$(realpath "$0")")
jwtable=$(realpath "$1") small=$(realpath "$2") work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
python3 "$here/grid_exchange.py" grid.txt 256

failures=0 ran=0 short=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# One run of COMMAND under LIMIT kilobytes, its outcome checked.
check() {
  local command=$1 limit=$2 status
  if [ "$command" = grid ]; then
    (ulimit -v "$limit"; exec "$jwtable" grid grid.txt) >out.json 2>err.txt
    status=$?
  else
    printf earlier >"out.$command"
    (ulimit -v "$limit"; exec "$jwtable" "$command" grid.txt "out.$command") >/dev/null 2>err.txt
    status=$?
  fi
  ran=$((ran + 1))
  case $status in
    0) [ "$command" != grid ] || python3 -c 'import json,sys; json.load(open("out.json"))' ||
         fail "$command at $limit KB: the JSON is not valid";;
    1) short=$((short + 1))
       grep -q "not enough memory" err.txt || fail "$command at $limit KB: $(cat err.txt)"
       [ "$command" = grid ] || [ "$(cat "out.$command")" = earlier ] || fail "$command at $limit KB: the earlier file changed";;
    *) fail "$command at $limit KB: exit status $status: $(head -c 300 err.txt)";;
  esac
  local left
  left=$(ls -A | grep -v -x -e grid.txt -e err.txt -e out.json -e "out.$command" -e out.xlsx -e out.csv)
  [ -z "$left" ] || fail "$command at $limit KB: left behind: $left"
}

for limit in $(seq 8192 1024 40960); do
  { (ulimit -v "$limit"; exec "$jwtable" grid "$small") >/dev/null 2>&1; } 2>/dev/null || continue
  check xlsx "$limit"
  if [ $((limit % 2048)) -eq 0 ]; then
    check csv "$limit"
    check grid "$limit"
  fi
done
echo "$ran runs, $short of them out of memory"
[ "$short" -gt 0 ] || fail "no limit was tight enough"
[ $((ran - short)) -gt 0 ] || fail "no limit was wide enough"
[ "$failures" -eq 0 ]
