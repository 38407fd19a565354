#!/usr/bin/env bash
# A new file is on the disk before it takes the old one's place: jwtable's
# system calls, as strace sees them, flush the file (fsync) before the rename.
# Exits 77 (skipped) where strace cannot trace.
#   flush_test.sh JWTABLE EXCHANGE_FILE WORK_FOLDER
set -uo pipefail
jwtable=$1 exchange=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
if ! strace -f -qq -e trace=none true 2>/dev/null; then
  echo "skipped: strace cannot trace here"
  exit 77
fi
failures=0
for command in csv xlsx; do
  printf earlier >"$work/out.$command"
  strace -f -qq -e trace=fsync,fdatasync,rename,renameat,renameat2 -o "$work/trace.$command" \
    "$jwtable" "$command" "$exchange" "$work/out.$command" 2>/dev/null
  flush=$(grep -n -m1 -E '^[0-9]+ +f(data)?sync\(' "$work/trace.$command" | cut -d: -f1)
  rename=$(grep -n -m1 -E "rename(at2?)?\(.*out\.$command\"" "$work/trace.$command" | cut -d: -f1)
  if [ -z "$flush" ] || [ -z "$rename" ] || [ "$flush" -gt "$rename" ]; then
    echo "FAIL: $command: no flush before the rename"
    cat "$work/trace.$command"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "flushed before renamed"
