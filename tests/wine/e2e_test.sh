#!/usr/bin/env bash
# VemoExcel.exe end to end under Wine: worked by the driver as a user would,
# against the Excel stand-in registered as "Excel.Application" in the prefix.
# What lands in the stand-in's sheets, in JWC_TEMP.TXT and in the settings
# file, for each way of reaching Excel and of closing the window; and the
# window as it shows, against a reference image.
#   e2e_test.sh VEMOEXCEL_EXE DRIVER_EXE STANDIN_EXE JWTABLE
# JWTABLE is the native jwtable (the expected cells come from its "grid").
# With VEMO_NEW_REFERENCE=1 the screenshot becomes the new reference image
# (after an intended change of the window; take it under scripts/test's Wine).
# Needs an X display and Wine's server running (scripts/test starts both).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
exe=$(realpath "$1") driver=$(realpath "$2") standin=$(realpath "$3") jwtable=$4
source "$root/scripts/wine-env"
source "$here/standin.sh"

if [ -z "${DISPLAY:-}" ]; then
  echo "skipped: no X display (scripts/test starts one)"
  exit 77
fi
if [ ! -x "$jwtable" ]; then
  echo "skipped: no native jwtable at $jwtable (cmake --build --preset native --target jwtable)"
  exit 77
fi

fixture="$here/e2e_table_cp932_crlf.txt"
sample="$root/../shared/samples/derived_drawn-table_finish-schedule_17rooms_cp932_crlf.txt"
drawn_schedule="$root/tests/fixtures/tables/finish_schedule_vertical_struck_cp932_crlf.txt"
reference="$here/window_reference.png"
work=$(mktemp -d)
# Whatever a failed scenario left running: the stand-in, then the folders.
cleanup() {
  ja wine "$driver" - quit </dev/null >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

register_standin "$standin" || fail "cannot register the stand-in"

ok_button='ＯＫ (&Y)'
cancel_button='キャンセル (&N)'
connect=実行
chosen_workbook=ファイル選択をしてEXCEL起動
running_excel=既に起動しているEXCELと接続
settings_bom='\xEF\xBB\xBF'

# The line of the driver's output in FOLDER that holds KEY.
line_with() { grep -F "\"$2\":" "$1/out" | head -n1; }
# The last state of Excel the driver printed in FOLDER.
state_of() { grep -F '"pid":' "$1/out" | tail -n1; }

# Runs the driver on the program in FOLDER, or with no program (only the
# steps that talk to Excel); a failed step fails the scenario.
run() {
  local what=$1 folder=$2
  shift 2
  drive "$driver" "$folder" "$folder/VemoExcel.exe" "$@" || fail "$what: $(cat "$folder/errors")"
}
run_on_excel() {
  local what=$1 folder=$2
  shift 2
  drive "$driver" "$folder" - "$@" || fail "$what: $(cat "$folder/errors")"
}

# The sheet of a state line against what jwtable says of the table of FILE
# starting at the cell of COLUMN and ROW, as {expected, actual}, both in the
# same terms: values; the text format and vertical centring over the table;
# the alignment each text shows (general shows left), whether it wraps and
# whether it stands vertically; the merged areas; the borders and diagonals
# by name ("thin", "dash", "double"...), but for edges inside merged areas,
# which never show, and with a merged cell's diagonal on each of its cells;
# nothing fitted; the rows and columns sized are the table's, and where all
# texts are of one height, every row and column is at least its drawn size
# times the scale (the standard font size over that height), some exactly so
# in whole pixels, and no cell has a font size of its own; the page setup as
# the transfer sets it ("ours": the block, one page wide, landscape when
# wider than tall, centred) or as a new sheet has it ("theirs"). Cells
# without text may take any alignment, wrapping or orientation, so that the
# program may set them by blocks.
#   sheet_comparison FILE COLUMN ROW SHEET_JSON STANDARD_FONT_SIZE ours|theirs
sheet_comparison() {
  "$jwtable" grid "$1" | jq -cS --argjson col "$2" --argjson row "$3" --argjson sheet "$4" --argjson font "$5" \
    --arg setup "$6" '
    def letters: if . <= 0 then "" else ((. - 1) / 26 | floor | letters) + ([65 + (. - 1) % 26] | implode) end;
    def name($c; $r): ($col + $c | letters) + ($row + $r | tostring);
    def shown: {"1": "left", "-4131": "left", "-4108": "center", "-4152": "right"}[tostring] // tostring;
    def border_name:
      if .lineStyle == 1 then {"1": "hairline", "2": "thin", "-4138": "medium", "4": "thick"}[.weight | tostring]
      else {"-4115": "dash", "-4118": "dot", "4": "dashdot", "5": "dashdotdot",
            "-4119": "double"}[.lineStyle | tostring] // "other" end;
    def area_name: name(.[1]; .[0]) + ":" + name(.[3]; .[2]);
    def sum: reduce .[] as $x (0; . + $x);
    # The smallest of sizes - drawn × k: never below nought, and within a
    # few pixels of it where some row or column kept its drawn size.
    def in_proportion($sizes; $drawn; $k; $most):
      [range(0; $drawn | length) as $i | ($sizes[$i] // -1e9) - $drawn[$i] * $k] | min | . >= -0.05 and . <= $most;
    . as $g
    | ($g.cells | length) as $rows | ($g.cells[0] | length) as $columns
    | [range(0; $rows) as $r | range(0; $columns) as $c | {r: $r, c: $c, key: name($c; $r), text: $g.cells[$r][$c]}]
      as $all
    | [$all[] | select(.text != "")] as $texts
    | [$texts[] | select($g.align[.r][.c] != "")] as $aligned
    | [$g.merges[] as $m | range($m[0] + 1; $m[2] + 1) as $l | range($m[1]; $m[3] + 1) as $c | name($c; $l)]
      as $inside_top
    | [$g.merges[] as $m | range($m[0]; $m[2] + 1) as $r | range($m[1] + 1; $m[3] + 1) as $l | name($l; $r)]
      as $inside_left
    | def drawn($edges; $inside): $edges | with_entries(select(.key as $k | $inside | index([$k]) | not));
    def diagonals($direction):
      [$g.diagonals[] | select(.[2] == $direction) as $d
       | ([$g.merges[] | select(.[0] == $d[0] and .[1] == $d[1])] | first // [$d[0], $d[1], $d[0], $d[1]]) as $a
       | range($a[0]; $a[2] + 1) as $r | range($a[1]; $a[3] + 1) as $c | {key: name($c; $r), value: $d[3]}]
      | from_entries;
    ([$g.textheight[][] | select(. > 0)] | unique) as $heights
    | (if ($heights | length) == 1 then $font / $heights[0] else null end) as $k
    | [range(0; $rows) | $sheet.rowHeights[$row + . | tostring]] as $sheet_heights
    | [range(0; $columns) | $sheet.columnPoints[$col + . | letters]] as $sheet_widths
    | {expected: {
       values: [$texts[] | {key, value: .text}] | from_entries,
       formats: [$all[] | {key, value: "@"}] | from_entries,
       verticalAlignments: [$all[] | {key, value: -4108}] | from_entries,
       alignments: [$aligned[] | {key, value: $g.align[.r][.c]}] | from_entries,
       wraps: [$texts[] | {key, value: (.text | contains("\n"))}] | from_entries,
       orientations: [$texts[] | . as $t
                      | {key, value: (if $g.vertical | index([[$t.r, $t.c]]) then -4166 else -4128 end)}]
         | from_entries,
       merges: [$g.merges[] | area_name] | sort,
       borders: {
         top: drawn([range(0; $rows + 1) as $l | range(0; $columns) as $c | select($g.hborders[$l][$c] != "")
                     | {key: name($c; $l), value: $g.hborders[$l][$c]}] | from_entries; $inside_top),
         left: drawn([range(0; $rows) as $r | range(0; $columns + 1) as $l | select($g.vborders[$r][$l] != "")
                      | {key: name($l; $r), value: $g.vborders[$r][$l]}] | from_entries; $inside_left)},
       diagonals: {down: diagonals("down"), up: diagonals("up")},
       fits: [],
       sized: {rows: [range(0; $rows) | $row + . | tostring], columns: [range(0; $columns) | $col + . | letters],
               proportion: true, fontSizes: (if $k then {} else "not compared" end)},
       pageSetup: (if $setup == "ours" then
                     {printArea: (name(0; 0) + ":" + name($columns - 1; $rows - 1)),
                      orientation: (if ($sheet_widths | sum) > ($sheet_heights | sum) then 2 else 1 end),
                      zoom: false, fitToPagesWide: 1, fitToPagesTall: false, centerHorizontally: true}
                   else {printArea: "", orientation: 1, zoom: 100, fitToPagesWide: 1, fitToPagesTall: 1,
                         centerHorizontally: false} end)},
     actual: {
       values: $sheet.values,
       formats: $sheet.formats,
       verticalAlignments: $sheet.verticalAlignments,
       alignments: [$aligned[] | {key, value: ($sheet.alignments[.key] // 1 | shown)}] | from_entries,
       wraps: [$texts[] | {key, value: ($sheet.wraps[.key] // false)}] | from_entries,
       orientations: [$texts[] | {key, value: ($sheet.orientations[.key] // -4128)}] | from_entries,
       merges: $sheet.merges | sort,
       borders: {top: drawn($sheet.borders.top | map_values(border_name); $inside_top),
                 left: drawn($sheet.borders.left | map_values(border_name); $inside_left)},
       diagonals: ($sheet.diagonals | map_values(map_values(border_name))),
       fits: $sheet.fits,
       sized: {rows: ($sheet.rowHeights | keys | map(tonumber) | sort | map(tostring)),
               columns: ($sheet.columnWidths | keys | sort_by(length, .)),
               proportion: ($k == null or (in_proportion($sheet_heights; $g.heights; $k; 0.85)
                                           and in_proportion($sheet_widths; $g.widths; $k; 1.6))),
               fontSizes: (if $k then $sheet.fontSizes else "not compared" end)},
       pageSetup: $sheet.pageSetup}}'
}

# The sheet in the state of FOLDER's run holds the table of FILE from COLUMN,
# ROW; its page setup is the transfer's ("ours") or left alone ("theirs").
check_sheet() {
  local what=$1 folder=$2 file=$3 col=$4 row=$5 setup=$6 state comparison
  state=$(state_of "$folder")
  comparison=$(sheet_comparison "$file" "$col" "$row" "$(first_sheet "$state")" \
    "$(jq '.applications[-1].standardFontSize' <<<"$state")" "$setup")
  [ "$(jq -c .actual <<<"$comparison")" = "$(jq -c .expected <<<"$comparison")" ] || fail "$what: the sheet differs:
$(diff <(jq .expected <<<"$comparison") <(jq .actual <<<"$comparison"))"
  [ "$(jq '.applications[-1].printCommunication' <<<"$state")" = true ] ||
    fail "$what: the printer's communication was left off"
}

# JWC_TEMP.TXT holds only the layer group and layer of the input, in its
# encoding (a UTF-8 input keeps its byte-order mark).
check_temp_written() {
  local what=$1 folder=$2 input=$3 group layer bom=''
  group=$(grep -a -m1 -oP '^lg\K[0-9a-fA-F]' "$input" || echo 0)
  layer=$(grep -a -m1 -oP '^ly\K[0-9a-fA-F]' "$input" || echo 0)
  [ "$(head -c3 "$input")" = $'\xEF\xBB\xBF' ] && bom=$settings_bom
  cmp -s <(printf '%blg%s\r\nly%s\r\n' "$bom" "$group" "$layer") "$folder/JWC_TEMP.TXT" ||
    fail "$what: JWC_TEMP.TXT holds $(od -An -c "$folder/JWC_TEMP.TXT" | head -n3)"
}

check_exit() {
  [ "$(line_with "$2" exit)" = '{"exit":0}' ] || fail "$1: the program did not end with exit code 0"
}

# The settings file: position 50,50 (the default, never moved here), the
# three radio buttons, the workbook chosen last and no folder of a workbook
# file.
#   check_settings WHAT FOLDER NAME RADIO1 RADIO2 RADIO3
check_settings() {
  local what=$1 folder=$2 name=$3
  shift 3
  cmp -s <(printf '%b50\r\n50\r\n' "$settings_bom"; printf '%s\r\n' "$@" "$name" "") "$folder/VemoExcel.dat" ||
    fail "$what: VemoExcel.dat holds $(od -An -c "$folder/VemoExcel.dat" 2>&1 | head -n4)"
}

standin_quit() {
  local folder=$1
  run_on_excel "quitting the stand-in" "$folder" quit
  [ "$(cat "$folder/out")" = '{"quit":true}' ] || fail "no stand-in was running to quit"
}

# New workbook: the table from the selected cell C5 on.
new_workbook_run() {
  local what=$1 input=$2 folder
  folder=$(mktemp -d "$work/new.XXXX")
  make_program_folder "$folder" "$exe" "$input"
  run "$what" "$folder" "click:$connect" "disabled:$connect" select:C5 "click:$ok_button" wait-exit state
  check_exit "$what" "$folder"
  check_sheet "$what" "$folder" "$input" 3 5 ours
  [ "$(jq -c '.applications[-1] | [.visible, .window.visible, .caption, .screenUpdating, .displayAlerts]' \
    <<<"$(state_of "$folder")")" = '[true,true,"Excel - Book1",true,true]' ] ||
    fail "$what: Excel not shown with Book1, screen updating and alerts on"
  check_temp_written "$what" "$folder" "$input"
  check_settings "$what" "$folder" ファイル名： 1 0 0
  state_of "$folder" >"$folder/state"
  standin_quit "$folder"
  echo "ok: $what"
}

new_workbook_run "new workbook, our table" "$fixture"
if [ -f "$sample" ]; then
  new_workbook_run "new workbook, the finish-schedule sample" "$sample"
  sheet=$(first_sheet "$(cat "$(ls -td "$work"/new.* | head -n1)/state")")
  [ "$(jq '(.merges | length) > 0 and (.borders.top | length) > 0 and (.borders.left | length) > 0' <<<"$sheet")" = true ] ||
    fail "the finish-schedule sample: no merges or borders in the sheet"
  echo "ok: the finish-schedule sample shows $(jq '.merges | length' <<<"$sheet") merged areas and" \
    "$(jq '(.borders.top | length) + (.borders.left | length)' <<<"$sheet") edges with a line"
else
  echo "skipped: new workbook with the finish-schedule sample (no $sample)"
fi
# A drawn finish schedule with vertical labels and struck-out cells.
new_workbook_run "new workbook, a finish schedule with vertical labels" "$drawn_schedule"
sheet=$(first_sheet "$(cat "$(ls -td "$work"/new.* | head -n1)/state")")
[ "$(jq '(.orientations | length) > 0 and (.diagonals.down | length) > 0 and (.diagonals.up | length) > 0' \
  <<<"$sheet")" = true ] || fail "the drawn finish schedule: no vertical cells or diagonals in the sheet"

waiting_text='EXCELの応答を待っています…'
gone_message='EXCELとの接続が切れました。もう一度［実行］して下さい。'

# How many calls the stand-in of a state line refused as busy.
rejected_calls() { jq '[.calls[] | select(endswith("-> error \"Call was rejected by callee.\""))] | length' <<<"$1"; }

# Excel busy for a moment after connecting (a cell being edited, say): the
# window says it waits, and the table lands once Excel answers.
busy_run() {
  local what="busy Excel, waited for" folder
  folder=$(mktemp -d "$work/busy.XXXX")
  make_program_folder "$folder" "$exe" "$fixture"
  run "$what" "$folder" "click:$connect" "disabled:$connect" select:C5 reject:30 "click:$ok_button" \
    "await-text:$waiting_text" wait-exit state
  check_exit "$what" "$folder"
  check_sheet "$what" "$folder" "$fixture" 3 5 ours
  [ "$(rejected_calls "$(state_of "$folder")")" = 30 ] || fail "$what: not 30 calls refused"
  check_temp_written "$what" "$folder" "$fixture"
  standin_quit "$folder"
  echo "ok: $what"
}
busy_run

# Excel failing during the transfer, or busy for longer than ten seconds:
# the error box (with Excel's message, when given), the window stays, and
# JWC_TEMP.TXT, the settings and the sheet are left alone; Cancel then ends
# the program.
#   failed_transfer_run WHAT EXCEL_STEP [MESSAGE]
failed_transfer_run() {
  local what=$1 step=$2 message=${3:-} folder box
  folder=$(mktemp -d "$work/failed.XXXX")
  make_program_folder "$folder" "$exe" "$fixture"
  run "$what" "$folder" "click:$connect" "disabled:$connect" "$step" "click:$ok_button" message dump \
    "click:$cancel_button" wait-exit state quit
  check_exit "$what" "$folder"
  box=$(line_with "$folder" message)
  [ "$(jq -c '[.caption, .icon, .message != ""]' <<<"$box")" = '["Vemo－EXCEL表作成",true,true]' ] &&
    { [ -z "$message" ] || [ "$(jq -r .message <<<"$box")" = "$message" ]; } ||
    fail "$what: the error box showed $box"
  grep -qF '{"window":"Vemo－EXCEL表作成"' "$folder/out" || fail "$what: the window did not stay"
  cmp -s "$fixture" "$folder/JWC_TEMP.TXT" || fail "$what: JWC_TEMP.TXT was changed"
  [ ! -e "$folder/VemoExcel.dat" ] || fail "$what: VemoExcel.dat was written"
  [ "$(jq -c '.applications[-1].workbooks[0].sheets[0].values' <<<"$(state_of "$folder")")" = '{}' ] ||
    fail "$what: cells were written"
  echo "ok: $what (error box: $(jq -r .message <<<"$box"))"
}
failed_transfer_run "Excel failing during the transfer" "fail:Value=セルに書き込めません" セルに書き込めません
failed_transfer_run "Excel busy for longer than ten seconds" reject:1000

# Excel closed after connecting: the error box says the connection is lost,
# JWC_TEMP.TXT is left alone and "実行" reaches Excel again (a new stand-in),
# where the table then lands.
vanished_run() {
  local what="Excel gone after connecting" folder snapshot
  folder=$(mktemp -d "$work/gone.XXXX")
  make_program_folder "$folder" "$exe" "$fixture"
  # What JWC_TEMP.TXT holds once the error box has been answered.
  (
    for _ in $(seq 600); do
      grep -qF '"caption":' "$folder/out" 2>/dev/null && grep -qF '"window":' "$folder/out" && break
      sleep 0.1
    done
    cp "$folder/JWC_TEMP.TXT" "$folder/temp-after-error"
    touch "$folder/snapshot-taken"
  ) &
  snapshot=$!
  run "$what" "$folder" "click:$connect" "disabled:$connect" state quit "click:$ok_button" message dump \
    "await:$(windows_path "$folder/snapshot-taken")" "click:$connect" "disabled:$connect" select:C5 \
    "click:$ok_button" wait-exit state
  wait "$snapshot"
  check_exit "$what" "$folder"
  [ "$(line_with "$folder" message)" = "$(jq -cn --arg m "$gone_message" '{caption: "Vemo－EXCEL表作成", message: $m, icon: true}')" ] ||
    fail "$what: the error box showed $(line_with "$folder" message)"
  [ "$(grep -F '"class":' "$folder/out" | jq -sc --arg c "$connect" --arg w "$chosen_workbook" --arg r "$running_excel" \
    'map(select(.text == $c or .text == $w or .text == $r) | .enabled)')" = '[true,true,true]' ] ||
    fail "$what: 実行 and the ways to reach Excel not enabled again"
  cmp -s "$fixture" "$folder/temp-after-error" || fail "$what: JWC_TEMP.TXT was changed by the failed transfer"
  [ "$(grep -F '"pid":' "$folder/out" | jq -s '.[0].pid != .[1].pid')" = true ] || fail "$what: not a new Excel"
  check_sheet "$what" "$folder" "$fixture" 3 5 ours
  check_temp_written "$what" "$folder" "$fixture"
  standin_quit "$folder"
  echo "ok: $what, then reached again"
}
vanished_run

# Chosen workbook: the dialog opens in the program folder with no name; the
# path chosen is opened and remembered, and the next run's dialog offers it
# again (Open pressed on what it offers reaches the same path).
chosen_workbook_runs() {
  local what="chosen workbook" folder books path
  folder=$(mktemp -d "$work/chosen.XXXX")
  books=$(mktemp -d "$work/books.XXXX")
  touch "$books/見積.xlsx"
  path=$(windows_path "$books/見積.xlsx")
  make_program_folder "$folder" "$exe" "$fixture"
  # A cancelled dialog changes nothing: "実行" again opens it again.
  run "$what" "$folder" "click:$chosen_workbook" "click:$connect" dialog-cancel "click:$connect" "dialog:$path" \
    "disabled:$connect" "click:$ok_button" wait-exit state
  check_exit "$what" "$folder"
  [ "$(line_with "$folder" dialog | jq -r .fileName)" = "" ] || fail "$what: the first dialog offers a name"
  [ "$(jq -c '.applications[-1].workbooks | map([.name, .path])' <<<"$(state_of "$folder")")" = \
    "$(jq -cn --arg p "$path" '[["見積.xlsx", $p]]')" ] || fail "$what: not the chosen workbook that was opened"
  check_sheet "$what" "$folder" "$fixture" 1 1 theirs
  check_settings "$what" "$folder" "$path" 0 1 0

  what="chosen workbook, the next run"
  cp "$fixture" "$folder/JWC_TEMP.TXT"
  run "$what" "$folder" "click:$connect" dialog: "disabled:$connect" "click:$cancel_button" wait-exit state
  check_exit "$what" "$folder"
  [ "$(line_with "$folder" dialog | jq -r .fileName)" = 見積.xlsx ] || fail "$what: the dialog does not offer the name"
  [ "$(jq -r '.applications[-1].workbooks[0].path' <<<"$(state_of "$folder")")" = "$path" ] ||
    fail "$what: the dialog did not open in the folder chosen last"
  standin_quit "$folder"
  echo "ok: chosen workbook, remembered for the next run"
}
chosen_workbook_runs

# Running Excel: none running gives the message and changes nothing; the
# stand-in started as a user's Excel is moved beside our window and receives
# the table in its active workbook.
running_excel_runs() {
  local what="running Excel, none running" folder before after
  folder=$(mktemp -d "$work/running.XXXX")
  make_program_folder "$folder" "$exe" "$fixture"
  run "$what" "$folder" "click:$running_excel" dump "click:$connect" message dump key:esc wait-exit
  check_exit "$what" "$folder"
  [ "$(line_with "$folder" message)" = '{"caption":"情報","message":"エクセルは起動していません","icon":true}' ] ||
    fail "$what: the message box showed $(line_with "$folder" message)"
  # The focus moves with the click; everything else stays.
  before=$(sed -n '1,/"caption"/p' "$folder/out" | grep -v '"caption"' | sed 's/"focused":[a-z]*,//')
  after=$(sed -n '/"caption"/,/"exit"/p' "$folder/out" | grep -v '"caption"\|"exit"' | sed 's/"focused":[a-z]*,//')
  [ "$before" = "$after" ] || fail "$what: the window changed: $(diff <(echo "$before") <(echo "$after"))"
  echo "ok: $what"

  what="running Excel"
  ja wine "$standin" -running </dev/null >/dev/null 2>&1 &
  local standin_pid=$!
  cp "$fixture" "$folder/JWC_TEMP.TXT"
  run "$what" "$folder" state "click:$running_excel" workarea "click:$connect" "disabled:$connect" \
    "click:$ok_button" wait-exit state quit
  wait "$standin_pid" || true
  check_exit "$what" "$folder"
  local area state
  area=$(line_with "$folder" workLeft)
  state=$(state_of "$folder")
  [ "$(jq -c '.applications[0].window' <<<"$state")" = "$(jq -c '{left: .workLeft, top: .workTop,
      width: (.workRight - .outerWidth), height: (.workBottom - .workTop), visible: true}' <<<"$area")" ] ||
    fail "$what: Excel's window is at $(jq -c '.applications[0].window' <<<"$state") (screen: $area)"
  check_sheet "$what" "$folder" "$fixture" 1 1 theirs
  [ "$(jq -c '.applications[0].workbooks | length' <<<"$state")" = 1 ] || fail "$what: not the open workbook used"
  check_temp_written "$what" "$folder" "$fixture"
  echo "ok: $what: Excel moved beside the window, the table in its workbook"
}
running_excel_runs

# After connecting, Cancel, Esc and the close box leave JWC_TEMP.TXT and the
# settings alone, and Excel open with its workbook.
for close in "key:alt+n" key:esc close; do
  what="$close after connecting"
  folder=$(mktemp -d "$work/close.XXXX")
  make_program_folder "$folder" "$exe" "$fixture"
  run "$what" "$folder" "click:$connect" "disabled:$connect" "$close" wait-exit state quit
  check_exit "$what" "$folder"
  cmp -s "$fixture" "$folder/JWC_TEMP.TXT" || fail "$what: JWC_TEMP.TXT was changed"
  [ ! -e "$folder/VemoExcel.dat" ] || fail "$what: VemoExcel.dat was written"
  [ "$(jq -c '.applications[-1] | [.visible, (.workbooks | map(.name)), (.workbooks[0].sheets[0].values)]' \
    <<<"$(state_of "$folder")")" = '[true,["Book1"],{}]' ] || fail "$what: Excel is not left open with an empty Book1"
  echo "ok: $what"
done


# The window as it shows, against the reference image (same Wine settings
# and fonts): a few pixels may differ, no more.
screenshot_run() {
  local what="the window against its reference image" folder shot frame pixels
  folder=$(mktemp -d "$work/shot.XXXX")
  make_program_folder "$folder" "$exe" "$fixture"
  shot="$folder/window.png"
  (
    for _ in $(seq 300); do
      [ -f "$folder/out" ] && grep -qF outerWidth "$folder/out" && break
      sleep 0.1
    done
    frame=$(line_with "$folder" outerWidth)
    local left top
    left=$(grep -F '"window":' "$folder/out" | jq .left)
    top=$(grep -F '"window":' "$folder/out" | jq .top)
    import -window root -crop "$(jq -r '"\(.outerWidth)x\(.outerHeight)"' <<<"$frame")+$left+$top" +repage "$shot" ||
      echo "no screenshot" >&2
    touch "$folder/shot-taken"
  ) &
  local shooter=$!
  run "$what" "$folder" dump workarea "await:$(windows_path "$folder/shot-taken")" key:esc wait-exit
  wait "$shooter"
  [ -f "$shot" ] || fail "$what: no screenshot"
  if [ -n "${VEMO_NEW_REFERENCE:-}" ]; then
    cp "$shot" "$reference"
    echo "ok: new reference image in $reference"
    return
  fi
  pixels=$(compare -metric AE -fuzz 10% "$reference" "$shot" "$folder/diff.png" 2>&1 >/dev/null) || true
  if ! [[ "$pixels" =~ ^[0-9]+$ ]] || [ "$pixels" -gt 50 ]; then
    fail "$what: $pixels pixels differ (image sizes: $(identify -format '%wx%h ' "$reference" "$shot"))"
  fi
  echo "ok: $what ($pixels pixels differ)"
}
screenshot_run
