#!/usr/bin/env bash
# The workbook `jwtable xlsx` writes of a drawn table, as LibreOffice prints
# it, beside the drawing itself (tools/draw_exchange.py), in one PNG: the
# drawing on the left, the printed pages on the right, one below the other.
#   bash docs/pictures.sh [EXCHANGE_FILE OUT.png]...
# Without arguments: the finish schedule sample (../shared/samples) into
# docs/finish_schedule.png, or a message where the sample is absent.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/setup
cmake --preset native >/dev/null
cmake --build --preset native -j2 --target jwtable >/dev/null
jwtable=$root/build/native/tools/jwtable/jwtable

pairs=("$@")
if ((${#pairs[@]} == 0)); then
  sample=$root/../shared/samples/derived_drawn-table_finish-schedule_17rooms_cp932_crlf.txt
  if [ ! -f "$sample" ]; then
    echo "pictures: no sample $sample; name an exchange file and a picture instead"
    exit 0
  fi
  pairs=("$sample" "$root/docs/finish_schedule.png")
fi
if ((${#pairs[@]} % 2)); then
  echo "usage: bash docs/pictures.sh [EXCHANGE_FILE OUT.png]..." >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((i = 0; i < ${#pairs[@]}; i += 2)); do
  exchange=${pairs[i]} out=${pairs[i + 1]}
  rm -f "$work"/*.png "$work"/*.pdf
  "$jwtable" xlsx "$exchange" "$work/table.xlsx"
  # A profile of its own, so that a LibreOffice the user has open is left alone.
  soffice -env:UserInstallation="file://$work/profile" --headless --convert-to pdf --outdir "$work" \
    "$work/table.xlsx" >"$work/soffice.log" 2>&1 </dev/null
  [ -f "$work/table.pdf" ] || { cat "$work/soffice.log" >&2; exit 1; }
  pdftoppm -r 150 -png "$work/table.pdf" "$work/page"
  /usr/bin/python3 tools/draw_exchange.py "$exchange" "$work/drawing.png" --jwtable "$jwtable" --width 1600
  /usr/bin/python3 - "$work" "$out" <<'PY'
import pathlib
import sys

from PIL import Image, ImageDraw

work, out = pathlib.Path(sys.argv[1]), sys.argv[2]
drawing = Image.open(work / "drawing.png").convert("RGB")
pages = [Image.open(page).convert("RGB") for page in sorted(work.glob("page*.png"))]
gap = 20
pages_wide = max(page.width for page in pages)
pages_tall = sum(page.height for page in pages) + gap * (len(pages) - 1)
picture = Image.new("RGB", (drawing.width + gap + pages_wide, max(drawing.height, pages_tall)), (224, 224, 224))
picture.paste(drawing, (0, 0))
top = 0
for page in pages:
    picture.paste(page, (drawing.width + gap, top))
    ImageDraw.Draw(picture).rectangle(
        [drawing.width + gap, top, drawing.width + gap + page.width - 1, top + page.height - 1], outline="grey")
    top += page.height + gap
picture.save(out)
PY
  echo "pictures: $out ($(ls "$work"/page*.png | wc -l) printed pages)"
done
