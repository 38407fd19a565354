#!/usr/bin/env bash
# The second launcher, VemoExcelUpdate.bat, under Wine as Jw_cad runs it
# (tools/external_run: JWC_TEMP.TXT written beside the batch file, "cmd /c",
# waited for, read back), the window worked by the driver against the running
# Excel stand-in whose sheet holds the table as the first launcher sent it:
# cells edited there come back as the drawing's texts, everything else as it
# was; with no change, and with Cancel, JWC_TEMP.TXT stays byte for byte.
#   update_test.sh VEMOEXCEL_EXE DRIVER_EXE STANDIN_EXE EXTERNAL_RUN_EXE
# Needs an X display and Wine's server running (scripts/test starts both).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
exe=$(realpath "$1") driver=$(realpath "$2") standin=$(realpath "$3") external_run=$(realpath "$4")
source "$root/scripts/wine-env"
source "$here/standin.sh"

skip_without_display

fixture="$here/e2e_table_cp932_crlf.txt"  # C5:F7 once sent from C5
work=$(mktemp -d)
runner=""
cleanup() {
  [ -z "$runner" ] || kill "$runner" 2>/dev/null || true
  ja wine "$driver" - quit </dev/null >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

ok_button='ＯＫ (&Y)'
cancel_button='キャンセル (&N)'
connect=実行
running_excel=既に起動しているEXCELと接続

register_standin "$standin" || fail "cannot register the stand-in"
ja wine "$standin" -running </dev/null >/dev/null 2>&1 &

# The table into the running Excel from C5, as the first launcher sends it.
send=$(mktemp -d "$work/send.XXXX")
make_program_folder "$send" "$exe" "$fixture"
drive "$driver" "$send" "$send/VemoExcel.exe" "click:$running_excel" "click:$connect" "disabled:$connect" \
  select:C5 "click:$ok_button" wait-exit || fail "sending the table: $(cat "$send/errors")"

# Runs the second launcher in a folder of its own, the driver connecting to
# the running Excel and then taking the steps given.
#   update_run WHAT FOLDER STEP...
update_run() {
  local what=$1 folder=$2
  shift 2
  cp "$root/app/VemoExcelUpdate.bat" "$exe" "$folder/"
  ja wine "$external_run" "$(windows_path "$folder/VemoExcelUpdate.bat")" "$(windows_path "$fixture")" \
    </dev/null >"$folder/run.out" 2>"$folder/run.errors" &
  runner=$!
  drive "$driver" "$folder" + "click:$running_excel" "click:$connect" "disabled:$connect" "$@" wait-exit ||
    fail "$what: $(cat "$folder/errors")"
  wait "$runner" || fail "$what: the run failed: $(cat "$folder/run.errors")"
  runner=""
  grep -qF '{"exit":0}' "$folder/out" || fail "$what: the program did not end with exit code 0"
}

what="the sheet as sent: nothing written, and said"
folder=$(mktemp -d "$work/same.XXXX")
update_run "$what" "$folder" select:C5 "click:$ok_button" "await-text:変更はありません。" "click:$cancel_button"
cmp -s "$fixture" "$folder/JWC_TEMP.TXT" || fail "$what: JWC_TEMP.TXT was changed"
echo "ok: $what"

what="a cell edited, then Cancel: nothing written"
folder=$(mktemp -d "$work/cancel.XXXX")
update_run "$what" "$folder" select:D6 put:2,000 select:C5 "click:$cancel_button"
cmp -s "$fixture" "$folder/JWC_TEMP.TXT" || fail "$what: JWC_TEMP.TXT was changed"
echo "ok: $what"

# 1,234 becomes 2,000, -5.5 a number typed (shown as 12.5), 壁紙 (two texts)
# is emptied, the empty F7 filled.
what="cells edited in the sheet, then OK"
folder=$(mktemp -d "$work/edited.XXXX")
update_run "$what" "$folder" select:D6 put:2,000 select:E7 put-number:12.5 select:C7 put: select:F7 put:新規 \
  select:C5 "click:$ok_button"
texts() { jq -r '.lines[] | select(startswith("ch ")) | sub("^[^\"]*\""; "")' "$1" | sort | tr '\n' ' '; }
lines() { jq -r '.lines[] | select(test("^ ?-?[0-9]")) | ltrimstr(" ")' "$1" | sort | tr '\n' ' '; }
jq -e '.exit == 0 and .lines[0] == "hd"' "$folder/run.out" >/dev/null ||
  fail "$what: Jw_cad would read back $(head -c 300 "$folder/run.out")"
expected_texts=$(printf '%s\n' 品名 数量 単価 備考 床材 2,000 １２３ 12円 007 12.5 新規 枠外 | sort | tr '\n' ' ')
[ "$(texts "$folder/run.out")" = "$expected_texts" ] ||
  fail "$what: the texts read back are $(texts "$folder/run.out")"
expected_lines=$(grep -a '^ 0\|^ [1-9]' "$fixture" | sed 's/^ //; s/\r$//' | sort | tr '\n' ' ')
[ "$(lines "$folder/run.out")" = "$expected_lines" ] ||
  fail "$what: the lines read back are $(lines "$folder/run.out") instead of $expected_lines"
echo "ok: $what: the changed cells' texts replaced, the lines and other texts as they were"
