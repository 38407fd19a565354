#!/usr/bin/env bash
# Drawing a sheet's range under Wine: the launcher VemoExcelDraw.bat run as
# Jw_cad runs an external transformation ("cmd /c", JWC_TEMP.TXT beside it
# with the indicated corner), VemoExcel.exe in its draw mode worked by the
# driver against the Excel stand-in: cells put in a new workbook, selected,
# OK; the answer Jw_cad reads back draws them at the corner, on the write
# layer, a number as Excel displays it.
#   draw_test.sh VEMOEXCEL_EXE DRIVER_EXE STANDIN_EXE EXTERNAL_RUN_EXE
# Needs an X display and Wine's server running (scripts/test starts both).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
exe=$(realpath "$1") driver=$(realpath "$2") standin=$(realpath "$3") external_run=$(realpath "$4")
source "$root/scripts/wine-env"
source "$here/standin.sh"

skip_without_display

work=$(mktemp -d)
runner=""
# Whatever a failed run left: the batch file's run, the stand-in, the folder.
trap '[ -z "$runner" ] || kill "$runner" 2>/dev/null; ja wine "$driver" - quit </dev/null >/dev/null 2>&1; rm -rf "$work"' EXIT

register_standin "$standin" || fail "cannot register the stand-in"

# Layer group 3 at 1:1, text kind 3 of 3 mm, written to layer 5; the corner
# indicated at (100, 200), as Jw_cad writes an indicated point.
printf 'hq\r\nhs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nhcw 2 2.5 3 4 5 6 7 8 9 10\r\nhch 2 2.5 3 4 5 6 7 8 9 10\r\nhcd 0 0 0 0 0 0 0 0 0 0\r\nhp1-  100 200\r\nlg3\r\nly5\r\nlc2\r\nlt1\r\ncn3\r\n#\r\n' \
  >"$work/exchange.txt"

what="the drawing launcher run as Jw_cad runs it"
folder="$work/jw"
mkdir -p "$folder"
cp "$root/app/VemoExcelDraw.bat" "$exe" "$folder/"
ja wine "$external_run" "$(windows_path "$folder/VemoExcelDraw.bat")" "$(windows_path "$work/exchange.txt")" \
  </dev/null >"$work/run.out" 2>"$work/run.errors" &
runner=$!
drive "$driver" "$folder" + "click:実行" "disabled:実行" "cell:B2=室名" "cell:C2=面積" "cell:B3=事務室" \
  "cell:C3=3.14159265=3.1416" box:B2:C3 select:B2:C3 "click:ＯＫ (&Y)" wait-exit quit ||
  fail "$what: $(cat "$folder/errors")"
wait "$runner" || fail "$what: the run failed: $(cat "$work/run.errors")"
runner=""
answer=$(tr -d '\r' <"$work/run.out")
# Two rows of 18.75 points and columns of 72 pixels (54 points) for an
# 11-point standard font at 3 mm: 5.11 mm and 14.73 mm.
expected='{"exit":0,"lines":["lg3","ly5","lc2","lt1","100 200 129.454545454545 200","100 194.886363636364 129.454545454545 194.886363636364","100 189.772727272727 129.454545454545 189.772727272727","100 200 100 189.772727272727","114.727272727273 200 114.727272727273 189.772727272727","129.454545454545 200 129.454545454545 189.772727272727","cn3","ch 103 195.943181818182 6 0 \"室名","ch 117.727272727273 195.943181818182 6 0 \"面積","ch 103 190.829545454545 9 0 \"事務室","ch 117.454545454545 190.829545454545 9 0 \"3.1416"]}'
[ "$(jq -cS . <<<"$answer")" = "$(jq -cS . <<<"$expected")" ] ||
  fail "$what: Jw_cad would read back $answer"
echo "ok: $what: the selection drawn at the corner on the write layer, a number as its column shows it"
