#!/usr/bin/env bash
# VemoExcel.exe under Wine on a machine without Excel ("Excel.Application" not
# registered in the prefix while this runs), in one of two parts:
#   window    worked by the driver: the offer to save the table as a workbook
#             file, answered Yes (the book as openpyxl reads it, the same as
#             jwtable's; the message that gives its path, since the prefix has
#             no program for .xlsx; JWC_TEMP.TXT and the settings written), its
#             folder remembered for the next run, and No or a cancelled dialog
#             leaving everything as it was
#   launcher  the launcher VemoExcel.bat run as Jw_cad runs an external
#             transformation (tools/external_run: JWC_TEMP.TXT written beside
#             the batch file, "cmd /c", waited for, JWC_TEMP.TXT read back),
#             the driver answering the window: what Jw_cad reads back holds
#             the layer commands, the book the table
#   without_excel_test.sh PART VEMOEXCEL_EXE DRIVER_EXE JWTABLE_EXE EXTERNAL_RUN_EXE
# Needs an X display and Wine's server running (scripts/test starts both).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
part=$1
exe=$(realpath "$2") driver=$(realpath "$3") jwtable=$(realpath "$4") external_run=$(realpath "$5")
source "$root/scripts/wine-env"
source "$here/standin.sh"

skip_without_display

fixture="$here/e2e_table_cp932_crlf.txt"  # layer group 3, layer 5
work=$(mktemp -d)
runner=""
cleanup() {
  [ -z "$runner" ] || kill "$runner" 2>/dev/null || true
  restore_excel_class || echo "could not register Excel.Application again" >&2
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

hide_excel_class "$work" || fail "cannot take Excel.Application out of the prefix"

connect=実行
chosen_workbook=ファイル選択をしてEXCEL起動
question='{"caption":"確認","message":"EXCELが見つかりません。\r\n表をExcelブック(.xlsx)に保存しますか？","icon":true}'
bom='\xEF\xBB\xBF'

run() {
  local what=$1 folder=$2
  shift 2
  drive "$driver" "$folder" "$folder/VemoExcel.exe" "$@" || fail "$what: $(cat "$folder/errors")"
}
line_with() { grep -F "\"$2\":" "$1/out" | sed -n "${3:-1}p"; }
check_exit() {
  [ "$(line_with "$2" exit)" = '{"exit":0}' ] || fail "$1: the program did not end with exit code 0"
}
check_question() {
  [ "$(line_with "$2" caption)" = "$question" ] || fail "$1: the question was $(line_with "$2" caption)"
}

check_book() {
  local differences
  differences=$(check_workbook "$jwtable" "$fixture" "$2") || fail "$1: the book differs: $differences"
}

# JWC_TEMP.TXT as after OK: the layer group and layer, in the input's code page.
check_temp_written() {
  cmp -s <(printf 'lg3\r\nly5\r\n') "$2/JWC_TEMP.TXT" ||
    fail "$1: JWC_TEMP.TXT holds $(od -An -c "$2/JWC_TEMP.TXT" | head -n3)"
}

# The settings after OK: the default place, the first choice, no workbook
# chosen, and the folder of the book (a Windows path ending in "\").
check_settings() {
  cmp -s <(printf '%b50\r\n50\r\n1\r\n0\r\n0\r\nファイル名：\r\n%s\r\n' "$bom" "$3") "$2/VemoExcel.dat" ||
    fail "$1: VemoExcel.dat holds $(od -An -c "$2/VemoExcel.dat" 2>&1 | head -n5)"
}

# Yes, the book saved where the dialog was answered; then the next run offers
# the same folder, and saving the offered name there asks before replacing.
yes_runs() {
  local what="Yes: the table saved as a workbook" folder books book message
  folder=$(mktemp -d "$work/yes.XXXX")
  books=$(mktemp -d "$work/books.XXXX")
  book="$books/表.xlsx"
  make_program_folder "$folder" "$exe" "$fixture"
  run "$what" "$folder" "click:$connect" message:yes "dialog:$(windows_path "$book")" message wait-exit
  check_exit "$what" "$folder"
  check_question "$what" "$folder"
  [ "$(line_with "$folder" dialog)" = \
    '{"dialog":"名前を付けて保存","fileName":"表.xlsx","fileType":"Excel ブック (*.xlsx)","folder":"Documents"}' ] ||
    fail "$what: the save dialog showed $(line_with "$folder" dialog)"
  message=$(jq -cn --arg path "$(windows_path "$book")" '{caption: "情報",
    message: "表をExcelブックに保存しました。\r\n\($path)\r\nこのブックを開くプログラムが見つかりません。", icon: true}')
  [ "$(line_with "$folder" caption 2)" = "$message" ] || fail "$what: the message was $(line_with "$folder" caption 2)"
  check_book "$what" "$book"
  check_temp_written "$what" "$folder"
  check_settings "$what" "$folder" "$(windows_path "$books")\\"
  echo "ok: $what, its path shown, JWC_TEMP.TXT and the settings written"

  what="Yes again: the dialog in the book's folder, replacing asked"
  make_program_folder "$folder" "$exe" "$fixture"
  printf 'an older book' >"$book"
  run "$what" "$folder" "click:$connect" message:yes dialog: message:yes message wait-exit
  check_exit "$what" "$folder"
  [ "$(line_with "$folder" dialog | jq -r .folder)" = "$(basename "$books")" ] ||
    fail "$what: the dialog showed the folder $(line_with "$folder" dialog | jq -r .folder)"
  # The dialog's own question, in Wine's words.
  line_with "$folder" caption 2 | jq -e '.message | test("上書き")' >/dev/null ||
    fail "$what: not asked before replacing: $(line_with "$folder" caption 2)"
  check_book "$what" "$book"
  check_temp_written "$what" "$folder"
  echo "ok: $what"
}

# No, or the save dialog cancelled, for either way of starting Excel: the
# window as it was, nothing written.
#   unchanged_run WHAT STEP...   (the steps after the question's answer)
unchanged_run() {
  local what=$1 folder before after
  shift
  folder=$(mktemp -d "$work/unchanged.XXXX")
  make_program_folder "$folder" "$exe" "$fixture"
  run "$what" "$folder" dump "$@" dump key:esc wait-exit
  check_exit "$what" "$folder"
  check_question "$what" "$folder"
  # The dumps before and after, the focus aside (it moves with the clicks).
  before=$(sed -n '1,/"caption"/p' "$folder/out" | grep -v '"caption"\|"dialog"' | sed 's/"focused":[a-z]*,//')
  after=$(sed -n '/"caption"/,/"exit"/p' "$folder/out" | grep -v '"caption"\|"dialog"\|"exit"' |
    sed 's/"focused":[a-z]*,//')
  [ "$before" = "$after" ] || fail "$what: the window changed: $(diff <(echo "$before") <(echo "$after"))"
  cmp -s "$fixture" "$folder/JWC_TEMP.TXT" || fail "$what: JWC_TEMP.TXT was changed"
  [ ! -e "$folder/VemoExcel.dat" ] || fail "$what: VemoExcel.dat was written"
  echo "ok: $what"
}

# The chosen-workbook way asks too, once the workbook is chosen.
chosen_run() {
  local what="a chosen workbook without Excel: asked, No" folder books
  folder=$(mktemp -d "$work/chosen.XXXX")
  books=$(mktemp -d "$work/books.XXXX")
  touch "$books/見積.xlsx"
  make_program_folder "$folder" "$exe" "$fixture"
  run "$what" "$folder" "click:$chosen_workbook" "click:$connect" "dialog:$(windows_path "$books/見積.xlsx")" \
    message:no key:esc wait-exit
  check_exit "$what" "$folder"
  check_question "$what" "$folder"
  cmp -s "$fixture" "$folder/JWC_TEMP.TXT" || fail "$what: JWC_TEMP.TXT was changed"
  echo "ok: $what"
}

# The launcher run as Jw_cad runs it, the window answered by the driver
# (started by no one: it waits for the window of the program the batch file
# starts).
launcher_run() {
  local what="the launcher run as Jw_cad runs it, without Excel" folder books book
  folder=$(mktemp -d "$work/jw.XXXX")
  books=$(mktemp -d "$work/books.XXXX")
  book="$books/表.xlsx"
  cp "$root/app/VemoExcel.bat" "$exe" "$folder/"
  ja wine "$external_run" "$(windows_path "$folder/VemoExcel.bat")" "$(windows_path "$fixture")" \
    </dev/null >"$work/run.out" 2>"$work/run.errors" &
  runner=$!
  drive "$driver" "$folder" + "click:$connect" message:yes "dialog:$(windows_path "$book")" message wait-exit ||
    fail "$what: $(cat "$folder/errors")"
  wait "$runner" || fail "$what: the run failed: $(cat "$work/run.errors")"
  runner=""
  check_exit "$what" "$folder"
  [ "$(tr -d '\r' <"$work/run.out")" = '{"exit":0,"lines":["lg3","ly5"]}' ] ||
    fail "$what: Jw_cad would read back $(cat "$work/run.out")"
  check_book "$what" "$book"
  echo "ok: $what: the layer commands read back, the table in the book"
}

case $part in
window)
  yes_runs
  unchanged_run "No: everything as it was" "click:$connect" message:no
  unchanged_run "the save dialog cancelled: everything as it was" "click:$connect" message:yes dialog-cancel
  chosen_run
  ;;
launcher) launcher_run ;;
*) fail "no part named $part" ;;
esac
