# shellcheck shell=bash
# Sourced: VemoExcel.exe worked by the driver against the Excel stand-in, or
# with no Excel registered, in the Wine prefix of scripts/wine-env (sourced
# first), on an X display.

# A failed step of a scenario: says why and ends the test.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The class id the stand-in serves (tools/excel_standin/main.cpp).
standin_class='{6E1F3C52-8A4B-4D97-B0E3-5A2C9D71F4E8}'

# The name of a path on Wine's drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Registers the stand-in as "Excel.Application" in the prefix; the path
# depends on the build folder, so this is done each time.
register_standin() {
  local exe=$1
  ja wine reg add 'HKCR\Excel.Application\CLSID' /ve /d "$standin_class" /f </dev/null >/dev/null 2>&1 &&
    ja wine reg add "HKCR\\CLSID\\$standin_class\\LocalServer32" /ve /d "$(windows_path "$exe")" /f \
      </dev/null >/dev/null 2>&1
}

# A program folder: the program and the exchange file it reads.
#   make_program_folder FOLDER EXE EXCHANGE_FILE
make_program_folder() {
  mkdir -p "$1"
  cp "$2" "$1/VemoExcel.exe"
  cp "$3" "$1/JWC_TEMP.TXT"
}

# Runs the driver on PROGRAM (a path, "-" for none or "+" for one started by
# another) with the steps; its JSON lines go to FOLDER/out, its complaints to
# FOLDER/errors. Output goes to files only: Wine's desktop process, started
# along, would hold on to pipes.
#   drive DRIVER FOLDER PROGRAM STEP...
drive() {
  local driver=$1 folder=$2 program=$3
  shift 3
  case $program in -|+) ;; *) program=$(windows_path "$program") ;; esac
  ja wine "$driver" "$program" "$@" </dev/null >"$folder/out" 2>"$folder/errors"
}

# From a state line: the first sheet of the active workbook of the newest
# application, where the program writes.
#   first_sheet STATE_JSON
first_sheet() {
  jq -c '.applications[-1] as $a | ($a.workbooks[] | select(.name == $a.activeWorkbook)).sheets[0]' <<<"$1"
}

# A sheet's values as a plain table: one line per row, cells separated by
# tabs, from A1 to the last cell that holds a value.
sheet_table() {
  jq -r '
    def column: explode | map(select(. >= 65)) | reduce .[] as $c (0; . * 26 + $c - 64);
    def row: [explode[] | select(. < 65)] | implode | tonumber;
    .values | to_entries | map({r: (.key | row), c: (.key | column), v: (.value | tostring)}) as $cells
    | if ($cells | length) == 0 then empty else
        range(1; ($cells | map(.r) | max) + 1) as $r
        | [range(1; ($cells | map(.c) | max) + 1) as $c
           | ($cells | map(select(.r == $r and .c == $c)) | first | .v // "")]
        | join("\t")
      end' <<<"$1"
}

# Without Excel: takes the class name "Excel.Application" out of the prefix,
# as on a machine where Excel is not installed, keeping what was registered
# (the stand-in, say) in FOLDER for restore_excel_class to put back.
#   hide_excel_class FOLDER
hide_excel_class() {
  _excel_class_saved="$1/excel-class.reg"
  rm -f "$_excel_class_saved"
  ja wine reg export 'HKCR\Excel.Application' "$(windows_path "$_excel_class_saved")" /y \
    </dev/null >/dev/null 2>&1 || true
  ja wine reg delete 'HKCR\Excel.Application' /f </dev/null >/dev/null 2>&1 || true
  ! ja wine reg query 'HKCR\Excel.Application' </dev/null >/dev/null 2>&1
}
restore_excel_class() {
  [ -f "${_excel_class_saved:-}" ] || return 0
  ja wine reg import "$(windows_path "$_excel_class_saved")" </dev/null >/dev/null 2>&1
}

# The workbook as openpyxl reads it (tests/xlsx/check_workbook.py), under
# Debian's own Python, which has openpyxl.
#   describe_workbook FILE
describe_workbook() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../xlsx/check_workbook.py" "$1"; }

# The book holds a sheet "表" with cells, and what jwtable writes of the same
# exchange file, as openpyxl reads both; else says how it differs.
#   check_workbook JWTABLE_EXE EXCHANGE_FILE BOOK
check_workbook() {
  local jwtable=$1 exchange=$2 book=$3 expected actual
  expected=$(mktemp -d)
  ja wine "$jwtable" xlsx "$(windows_path "$exchange")" "$(windows_path "$expected/table.xlsx")" \
    </dev/null >/dev/null 2>"$expected/errors" || { echo "jwtable: $(cat "$expected/errors")"; rm -rf "$expected"; return 1; }
  actual=$(describe_workbook "$book") || { echo "openpyxl cannot read $book"; rm -rf "$expected"; return 1; }
  diff <(describe_workbook "$expected/table.xlsx") <(echo "$actual") || { rm -rf "$expected"; return 1; }
  rm -rf "$expected"
  grep -qxF 'sheet 表' <<<"$actual" && grep -q '^cell ' <<<"$actual" || { echo "no sheet 表 with cells"; return 1; }
}

# Ends the script as skipped when there is no X display to show windows on.
skip_without_display() {
  if [ -z "${DISPLAY:-}" ]; then
    echo "skipped: no X display (scripts/test starts one)"
    exit 77
  fi
}

# Ends the script as failed, saying why.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
