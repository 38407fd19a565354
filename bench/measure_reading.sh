#!/usr/bin/env bash
# Whole-process time and peak memory of jwtable dump and jwtable grid on
# generated exchange files of mixed entities, next to wc -w on the same file.
#   bash bench/measure_reading.sh [ENTITIES...]   (default: 100000 1000000)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target jwtable >/dev/null
jwtable=build/native/tools/jwtable/jwtable
printf '| entities | file MB | command | elapsed s | peak RSS MB |\n|---|---|---|---|---|\n'
for n in "${@:-100000 1000000}"; do
  file=$(mktemp --suffix=.txt)
  python3 bench/gen_exchange.py "$file" "$n" mixed
  mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1048576 }')
  for command in "wc -w" "$jwtable dump" "$jwtable grid"; do
    stats=$( { /usr/bin/time -f '%e %M' $command "$file" >/dev/null; } 2>&1 | tail -n 1)
    read -r elapsed kb <<<"$stats"
    printf '| %s | %s | %s | %s | %s |\n' "$n" "$mb" "${command##*/}" "$elapsed" "$((kb / 1024))"
  done
  rm -f "$file"
done
