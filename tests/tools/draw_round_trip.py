#!/usr/bin/python3
"""A drawn table through a workbook and back: `jwtable xlsx` writes it, `jwtable
draw` draws the workbook into the drawing's write state, `jwtable grid` reads
both drawings. They must be the same table: cells, merges, borders (style
and weight), diagonals, vertical cells, alignment, and every row and column
between drawn lines within a tenth of its share of the table as drawn (rows
and columns of texts around the table are where the texts put them). A row
or column the sheet made larger than drawn, for the lines of its texts, is
drawn as the sheet has it (every share is then the sheet's), and the texts of
such a column take their place in it anew (their alignment is not compared).

    draw_round_trip.py JWTABLE DRAWING FOLDER
"""
import json
import pathlib
import subprocess
import sys

SAME = ["cells", "merges", "hborders", "vborders", "diagonals", "vertical", "align"]
TOLERANCE = 0.1


def jwtable(binary, *args):
    return subprocess.run([binary, *args], check=True, capture_output=True).stdout


def grid(binary, drawing):
    return json.loads(jwtable(binary, "grid", drawing))


def shares(model):
    """Each row's height and column's width as a part of the table's width
    (one measure for both, so the table's shape counts too)."""
    width = sum(model["widths"])
    return [h / width for h in model["heights"]], [w / width for w in model["widths"]]


def between_lines(model):
    """For each row, then each column: whether lines are drawn along both
    its sides."""
    rows = [any(model["hborders"][line]) for line in range(len(model["heights"]) + 1)]
    columns = [any(row[line] for row in model["vborders"]) for line in range(len(model["widths"]) + 1)]
    return ([rows[i] and rows[i + 1] for i in range(len(rows) - 1)],
            [columns[i] and columns[i + 1] for i in range(len(columns) - 1)])


def sheet_sizes(workbook, model):
    """The table's rows and columns as the workbook holds them, in points, in
    the model's shape (the table starts at A1)."""
    import openpyxl
    sheet = openpyxl.load_workbook(workbook).worksheets[0]
    letters = [openpyxl.utils.get_column_letter(c + 1) for c in range(len(model["widths"]))]
    heights = [sheet.row_dimensions[r + 1].height for r in range(len(model["heights"]))]
    widths = [sheet.column_dimensions[letter].width for letter in letters]
    # A size not set is the sheet's default: 15 points, 64 pixels.
    return {"heights": [15.0 if h is None else h for h in heights],
            "widths": [48.0 if w is None else w * 7 * 0.75 for w in widths]}


def widened(original, sheet):
    """The rows and columns the sheet made larger than their share as drawn."""
    return [[b > (1 + TOLERANCE) * a for a, b in zip(drawn, held)]
            for drawn, held in zip(shares(original), shares(sheet))]


def differences(original, sheet, again):
    larger_rows, larger_columns = widened(original, sheet)
    if any(larger_columns):
        for row in original["align"]:
            for c, larger in enumerate(larger_columns):
                row[c] = None if larger else row[c]
        for row in again["align"]:
            for c, larger in enumerate(larger_columns):
                row[c] = None if larger and c < len(row) else row[c]
    found = [f"{key}: {original[key]} != {again[key]}" for key in SAME if original[key] != again[key]]
    for kind, drawn, held, read, lined, larger in zip(("row", "column"), shares(original), shares(sheet),
                                                     shares(again), between_lines(original),
                                                     (larger_rows, larger_columns)):
        if len(drawn) != len(read):
            found.append(f"{kind}s: {len(drawn)} != {len(read)}")
            continue
        for i, (a, b) in enumerate(zip(drawn, read)):
            # Once the sheet widened one, every share is the sheet's.
            expected = held[i] if any(larger_rows + larger_columns) else a
            if lined[i] and abs(b - expected) > TOLERANCE * expected:
                found.append(f"{kind} {i}: {b:.4f} of the width, drawn {a:.4f}, on the sheet {held[i]:.4f}")
    return found


def main():
    binary, drawing, folder = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    folder.mkdir(parents=True, exist_ok=True)
    workbook, drawn = folder / "table.xlsx", folder / "drawn.txt"
    original = grid(binary, drawing)
    jwtable(binary, "xlsx", drawing, str(workbook))
    top_left = f"{original['lv'][0]},{original['lh'][0]}"
    jwtable(binary, "draw", str(workbook), "--at", top_left, drawing, str(drawn))
    found = differences(original, sheet_sizes(workbook, original), grid(binary, str(drawn)))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
