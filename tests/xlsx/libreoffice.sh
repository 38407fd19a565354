# Sourced by the LibreOffice tests: the workbook `jwtable xlsx` writes of an
# exchange file, in a fresh work folder, converted by LibreOffice (headless,
# with a profile of its own inside the work folder). Exits 77 (skipped) when
# the exchange file is not there.
#   workbook_through_libreoffice JWTABLE EXCHANGE_FILE WORK_FOLDER FILTER OUT_FOLDER
# leaves WORK_FOLDER/table.xlsx and its conversion in OUT_FOLDER.
workbook_through_libreoffice() {
  local jwtable=$1 exchange=$2 work=$3 filter=$4 out=$5
  if [ ! -f "$exchange" ]; then
    echo "skipped: no sample $exchange"
    exit 77
  fi
  rm -rf "$work"
  mkdir -p "$work" "$out"
  "$jwtable" xlsx "$exchange" "$work/table.xlsx"
  soffice -env:UserInstallation="file://$work/profile" --headless --convert-to "$filter" --outdir "$out" \
    "$work/table.xlsx" >"$work/soffice.log" 2>&1 </dev/null
}
