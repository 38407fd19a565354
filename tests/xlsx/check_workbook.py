"""Describes a workbook as openpyxl reads it, one line for each thing, for the
tests to compare with what they wrote:

    sheet NAME
    cell C5 "text" @ left center wrap top=thin bottom=mediumDashed left=- right=-
    cell C6 blank @ - center - top=- bottom=- left=- right=-
    cell D7 "縦" @ left center - top=- bottom=- left=- right=- size=14.5 stacked down=double up=double
    merge B2:C3
    width C 40
    height 5 30
    print $C$5:$E$9 landscape fit=1x0 centred
    formats 6

A cell's font size shows where it is not the body font's 11 points, "stacked"
where its characters stand top to bottom, and its diagonals with their line.
A width is the column's in pixels (of the body font's 7 to a character);
"print" is the print area, the orientation, the pages wide and tall the sheet
is fitted to, and whether it is centred across the page ("-" for what is not
set).

A cell's text is JSON (a lone surrogate as \\uXXXX), read as the workbook
format defines it: "_xHHHH_" is the character of that UTF-16 unit (openpyxl
hands over the inline strings the workbook holds as they are written);
"number" stands instead of it where the cell holds a number. The cells come
from openpyxl's read-only mode, which reports each cell's own format: its
ordinary mode rebuilds the cells of a merged area from the top-left one.
Usage: check_workbook.py FILE.xlsx
"""
import json
import re
import sys
import zipfile

import openpyxl


ESCAPE = re.compile(r"_x([0-9A-Fa-f]{4})_")
SURROGATE = re.compile("[\ud800-\udfff]")


def cell_text(written):
    return ESCAPE.sub(lambda match: chr(int(match.group(1), 16)), written)


def describe_value(cell):
    if cell.value is None:
        return "blank"
    if cell.data_type != "s":
        return "number"
    text = json.dumps(cell_text(cell.value), ensure_ascii=False)
    return SURROGATE.sub(lambda match: "\\u%04x" % ord(match.group()), text)


def own_looks(cell):
    """What only some cells have: their own font size, stacking, diagonals."""
    if cell.font.sz is not None and float(cell.font.sz) != 11:
        yield f"size={float(cell.font.sz):g}"
    if cell.alignment.textRotation == 255:
        yield "stacked"
    diagonal = cell.border.diagonal.style if cell.border.diagonal is not None else None
    for direction in ("down", "up"):
        if getattr(cell.border, f"diagonal{direction.capitalize()}"):
            yield f"{direction}={diagonal or '-'}"


def describe_cell(cell):
    alignment = cell.alignment
    edges = " ".join(f"{side}={getattr(cell.border, side).style or '-'}"
                     for side in ("top", "bottom", "left", "right"))
    return " ".join([f"cell {cell.coordinate} {describe_value(cell)} {cell.number_format} "
                     f"{alignment.horizontal or '-'} {alignment.vertical or '-'} "
                     f"{'wrap' if alignment.wrap_text else '-'} {edges}", *own_looks(cell)])


def describe_printing(sheet):
    setup = sheet.page_setup
    fitted = sheet.sheet_properties.pageSetUpPr is not None and sheet.sheet_properties.pageSetUpPr.fitToPage
    # Pages wide and tall are 1 where the workbook leaves them out.
    wide, tall = (1 if pages is None else pages for pages in (setup.fitToWidth, setup.fitToHeight))
    fit = f"fit={wide}x{tall}" if fitted else "fit=-"
    centred = "centred" if sheet.print_options.horizontalCentered else "-"
    area = sheet.print_area
    area = ",".join(area) if isinstance(area, list) else area
    return f"print {area or '-'} {setup.orientation or '-'} {fit} {centred}"


def describe(cells, sheet):
    yield f"sheet {sheet.title}"
    for row in cells.iter_rows():
        for cell in row:
            if cell.value is not None or getattr(cell, "has_style", False):
                yield describe_cell(cell)
    for merged in sorted(str(area) for area in sheet.merged_cells.ranges):
        yield f"merge {merged}"
    for letter, dimension in sorted(sheet.column_dimensions.items()):
        if dimension.customWidth:
            yield f"width {letter} {round(dimension.width * 7)}"
    for number, dimension in sorted(sheet.row_dimensions.items()):
        if dimension.height is not None:
            yield f"height {number} {dimension.height:g}"
    yield describe_printing(sheet)


def format_count(file_name):
    """How many cell formats the workbook holds (its default one included)."""
    with zipfile.ZipFile(file_name) as package:
        styles = package.read("xl/styles.xml").decode("utf-8")
    return re.search(r'<cellXfs count="(\d+)"', styles).group(1)


def main():
    cells = openpyxl.load_workbook(sys.argv[1], read_only=True)
    workbook = openpyxl.load_workbook(sys.argv[1])
    for sheet_cells, sheet in zip(cells.worksheets, workbook.worksheets):
        for line in describe(sheet_cells, sheet):
            print(line)
    print(f"formats {format_count(sys.argv[1])}")


if __name__ == "__main__":
    main()
