#!/usr/bin/env bash
# LibreOffice (headless) opens the workbook `jwtable xlsx` writes of a drawn
# table with what the drawing shows: it saves the workbook again, and the
# copy must keep every cell's font size, stacked characters, diagonals and
# double lines, the merged cells and the printing (as
# tests/xlsx/check_workbook.py reads them).
#   libreoffice_looks_test.sh JWTABLE EXCHANGE_FILE WORK_FOLDER
# Exits 77 (skipped) when the exchange file is not there.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/libreoffice.sh"
jwtable=$1 exchange=$2 work=$3
workbook_through_libreoffice "$jwtable" "$exchange" "$work" 'xlsx:Calc MS Excel 2007 XML' "$work/again"
[ -f "$work/again/table.xlsx" ] || { cat "$work/soffice.log"; exit 1; }
/usr/bin/python3 "$here/check_workbook.py" "$work/table.xlsx" >"$work/written.txt"
/usr/bin/python3 "$here/check_workbook.py" "$work/again/table.xlsx" >"$work/again.txt"

# Each cell's own looks and edges in double lines, by cell; merges and printing whole.
/usr/bin/python3 - "$work/written.txt" "$work/again.txt" <<'PY'
import re
import sys

OWN = re.compile(r"size=\S+|stacked|down=\S+|up=\S+|(?:top|bottom|left|right)=double")


def looks(file_name):
    cells, whole = {}, set()
    for line in open(file_name, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith("cell "):
            cells[line.split()[1]] = set(OWN.findall(line))
        elif line.startswith(("merge ", "print ")):
            whole.add(line)
    return cells, whole


written, again = looks(sys.argv[1]), looks(sys.argv[2])
missing = [f"{cell}: {sorted(own - again[0].get(cell, set()))}" for cell, own in written[0].items()
           if own - again[0].get(cell, set())]
missing += sorted(written[1] - again[1])
if missing:
    print("LibreOffice's copy lacks:\n  " + "\n  ".join(missing))
    sys.exit(1)
shown = sum(len(own) for own in written[0].values())
print(f"LibreOffice's copy keeps the {shown} own looks and double lines, the merges and the printing")
PY
