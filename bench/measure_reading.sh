#!/usr/bin/env bash
# Whole-process time and peak memory of jwtable dump, grid and xlsx (the
# workbook written to standard output, thrown away) on
# generated exchange files (bench/gen_exchange.py: "mixed" entities, or a
# "dense" schedule of 100,000 cells with six texts each per million entities),
# next to wc -w on the same file. Each figure is the best of ROUNDS runs
# (default 5), the commands taking turns, so that a busy moment of a shared
# machine counts against no one.
#   bash bench/measure_reading.sh [ENTITIES:SHAPE...]
#   (default: 100000:mixed 1000000:mixed 1000000:dense)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/setup
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target jwtable >/dev/null
jwtable=build/native/tools/jwtable/jwtable
rounds=${ROUNDS:-5}
commands=("wc -w" "$jwtable grid" "$jwtable dump" "$jwtable xlsx")
printf '| entities | shape | file MB | command | elapsed s | peak RSS MB | x wc -w |\n|---|---|---|---|---|---|---|\n'
files=("$@")
((${#files[@]})) || files=(100000:mixed 1000000:mixed 1000000:dense)
for wanted in "${files[@]}"; do
  n=${wanted%%:*} shape=${wanted#*:}
  file=$(mktemp --suffix=.txt)
  python3 bench/gen_exchange.py "$file" "$n" "$shape"
  mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1048576 }')
  declare -A best=() peak=()
  for ((r = 0; r < rounds; ++r)); do
    for command in "${commands[@]}"; do
      output=()
      [[ $command == *" xlsx" ]] && output=(-)
      read -r elapsed kb < <(python3 bench/timed.py $command "$file" "${output[@]}")
      if [[ -z ${best[$command]:-} ]] || awk -v a="$elapsed" -v b="${best[$command]}" 'BEGIN { exit !(a < b) }'; then
        best[$command]=$elapsed
      fi
      peak[$command]=$((kb / 1024))
    done
  done
  for command in "${commands[@]}"; do
    ratio=$(awk -v a="${best[$command]}" -v b="${best[wc -w]}" 'BEGIN { printf "%.1f", a / b }')
    printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$n" "$shape" "$mb" "${command##*/}" "${best[$command]}" "${peak[$command]}" "$ratio"
  done
  unset best peak
  rm -f "$file"
done
