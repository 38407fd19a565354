"""Describes a workbook as openpyxl reads it, one line for each thing, for the
tests to compare with what they wrote:

    sheet NAME
    cell C5 "text" @ left center wrap top=thin bottom=mediumDashed left=- right=-
    cell C6 blank @ - center - top=- bottom=- left=- right=-
    merge B2:C3
    width C 5.7109
    height 5 30
    formats 6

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


def describe_cell(cell):
    alignment = cell.alignment
    edges = " ".join(f"{side}={getattr(cell.border, side).style or '-'}"
                     for side in ("top", "bottom", "left", "right"))
    return (f"cell {cell.coordinate} {describe_value(cell)} {cell.number_format} "
            f"{alignment.horizontal or '-'} {alignment.vertical or '-'} "
            f"{'wrap' if alignment.wrap_text else '-'} {edges}")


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
            yield f"width {letter} {dimension.width:.4f}"
    for number, dimension in sorted(sheet.row_dimensions.items()):
        if dimension.height is not None:
            yield f"height {number} {dimension.height:g}"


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
