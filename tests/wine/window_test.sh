#!/usr/bin/env bash
# The window of VemoExcel.exe under Wine, worked from outside by the driver:
# what it shows after the show sequence, and what each way of closing leaves
# in the program folder. Leaves a screenshot of the window in BUILD_DIR.
#   window_test.sh VEMOEXCEL_EXE DRIVER_EXE BUILD_DIR
# Needs an X display and Wine's server running (scripts/test starts both).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
exe=$1 driver=$2 build=$3
source "$root/scripts/wine-env"

if [ -z "${DISPLAY:-}" ]; then
  echo "skipped: no X display (scripts/test starts one)"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/VemoExcel.exe"
# A drawn table: 3 horizontal and 3 vertical line positions, 6 texts in cells.
fixture="$root/tests/table/two_by_two_table_utf8.txt"
temp="$work/JWC_TEMP.TXT"
dat="$work/VemoExcel.dat"
out="$work/out"
expected="$here/window_dump.expected"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The name of a path on Wine's drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Starts the program in a fresh program folder and works it with the driver's
# steps. Output goes to files only: Wine's desktop process, started along,
# would hold on to ctest's pipes.
drive() {
  cp "$fixture" "$temp"
  rm -f "$dat"
  ja wine "$driver" "$(windows_path "$work/VemoExcel.exe")" "$@" </dev/null >"$out" 2>"$work/errors"
}

# One way of closing: the steps before it ends, then the settings file it
# leaves ("-": none); the exchange file is never touched without Excel.
check_close() {
  local what=$1 settings=$2
  shift 2
  drive "$@" wait-exit || fail "$what: $(cat "$work/errors")"
  [ "$(tail -n1 "$out")" = '{"exit":0}' ] || fail "$what: the program did not end with exit code 0"
  cmp -s "$fixture" "$temp" || fail "$what: JWC_TEMP.TXT was changed"
  if [ "$settings" = - ]; then
    [ ! -e "$dat" ] || fail "$what: VemoExcel.dat was written"
  else
    [ -e "$dat" ] || fail "$what: no VemoExcel.dat"
    cmp -s <(printf '%b' "$settings") "$dat" || fail "$what: VemoExcel.dat holds $(od -An -c "$dat")"
  fi
  echo "ok: $what"
}

# Takes the screenshot once the driver has printed the window and waits for it.
shoot_when_shown() {
  local lines
  lines=$(wc -l <"$expected")
  for _ in $(seq 300); do
    [ -f "$out" ] && [ "$(wc -l <"$out")" -ge "$lines" ] && break
    sleep 0.1
  done
  import -window root -crop 600x420+30+30 +repage "$build/window.png" || echo "no screenshot" >&2
  touch "$work/shot-taken"
}

# First run, no settings file: the window at its default place with the counts
# of the table, then Esc.
rm -f "$out"
shoot_when_shown &
shooter=$!
check_close "Esc after show" - dump "await:$(windows_path "$work/shot-taken")" key:esc
wait "$shooter"
diff <(head -n "$(wc -l <"$expected")" "$out") "$expected" || fail "the window after show differs (diff above)"
echo "ok: the window after show; screenshot in $build/window.png"

defaults='\xEF\xBB\xBF50\r\n50\r\n1\r\n0\r\n0\r\nファイル名：\r\n\r\n'
second_choice='\xEF\xBB\xBF50\r\n50\r\n0\r\n1\r\n0\r\nファイル名：\r\n\r\n'
check_close "Enter (OK)" "$defaults" key:enter
check_close "the close box" - close
check_close "Alt+N (Cancel)" - key:alt+n
check_close "Alt+Y (OK) after a click on the second choice" "$second_choice" \
  "click:ファイル選択をしてEXCEL起動" key:alt+y
# From the checked radio button: "実行", OK, Cancel.
check_close "Enter on Cancel, reached by Tab" - key:tab key:tab key:tab key:enter
