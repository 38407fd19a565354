#!/usr/bin/env bash
# LibreOffice (headless) reads the workbook `jwtable xlsx` writes of an exchange
# file and saves it as CSV; that must hold what `jwtable csv` writes of the same
# file.
#   libreoffice_csv_test.sh JWTABLE EXCHANGE_FILE WORK_FOLDER
# Exits 77 (skipped) when the exchange file is not there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/libreoffice.sh"
jwtable=$1 exchange=$2 work=$3
# Comma, double quote, UTF-8 (76), text cells quoted only where needed.
workbook_through_libreoffice "$jwtable" "$exchange" "$work" 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false' "$work"
"$jwtable" csv "$exchange" "$work/expected.csv"
[ -f "$work/table.csv" ] || { cat "$work/soffice.log"; exit 1; }

# Only the framing differs: LibreOffice writes no byte-order mark, ends records
# with LF alone, and stops at the last row and column that hold a text, where
# our file holds the whole table (its empty last records and fields too).
normalise() {
  sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' -e 's/,*$//' "$1" |
    awk '{ line[NR] = $0 } END { n = NR; while (n > 0 && line[n] == "") n--; for (i = 1; i <= n; i++) print line[i] }'
}
normalise "$work/expected.csv" >"$work/expected.normalised"
normalise "$work/table.csv" >"$work/converted.normalised"
[ -s "$work/expected.normalised" ] || { echo "jwtable csv wrote no table"; exit 1; }
diff "$work/expected.normalised" "$work/converted.normalised"
echo "LibreOffice's CSV of the workbook holds the $(wc -l <"$work/expected.normalised") records of jwtable csv"
