#!/usr/bin/env bash
# The transfer's automation calls and time for fully filled tables of
# 10 x 5, 100 x 10, 500 x 20 and 2,000 x 50 cells, the finish-schedule
# sample (when ../shared/samples is there) and the drawn tables of
# tests/fixtures/tables: first against the in-memory Excel (native build),
# then out of process against the stand-in under Wine (Windows build), each
# a table as bench/transfer_bench.cpp prints it; and the way back, filled
# ranges of 10 x 5, 100 x 10 and 500 x 20 cells read from Excel and drawn,
# as bench/draw_bench.cpp prints them.
#   bash bench/measure_transfer.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/setup >&2
sample="$root/../shared/samples/derived_drawn-table_finish-schedule_17rooms_cp932_crlf.txt"
files=()
[ -f "$sample" ] && files=("$sample")
files+=("$root"/tests/fixtures/tables/*.txt)

cmake --preset native >/dev/null
cmake --build --preset native -j 2 --target transfer_bench draw_bench >&2
echo "In memory:"
build/native/transfer_bench "${files[@]}"
build/native/draw_bench

cmake --preset windows >/dev/null
cmake --build --preset windows -j 2 --target transfer_bench draw_bench excel_standin >&2
source scripts/wine-env
source tests/wine/standin.sh
display_start
own_server=''
ja wineserver -p </dev/null >/dev/null 2>&1 && own_server=yes
finish() {
  [ -z "$own_server" ] || wine_stop
  display_stop
}
trap finish EXIT
ja wine wineboot </dev/null >/dev/null 2>&1
register_standin "$root/build/windows/tools/excel_standin/excel_standin.exe"
windows_files=()
for file in "${files[@]}"; do windows_files+=("$(windows_path "$file")"); done
echo "Out of process, the stand-in under Wine:"
# To files only: the stand-in started along would hold on to a pipe.
out=$(mktemp)
status=0
ja wine build/windows/transfer_bench.exe "${windows_files[@]}" </dev/null >"$out" 2>&1 || status=$?
tr -d '\r' <"$out"
ja wine build/windows/draw_bench.exe </dev/null >"$out" 2>&1 || status=$?
tr -d '\r' <"$out"
rm -f "$out"
exit "$status"
