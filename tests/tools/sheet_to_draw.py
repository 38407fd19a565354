#!/usr/bin/python3
"""A workbook made by openpyxl, drawn by `jwtable draw` and read back by
`jwtable grid`: merged cells, every border style,
a cell turned 270 degrees, font sizes, widths, heights and numbers in their
formats come out drawn as the sheet shows them.

    sheet_to_draw.py JWTABLE FOLDER [PICTURE.png]

With PICTURE, the answer is also drawn as a picture (tools/draw_exchange.py).
"""
import datetime
import json
import pathlib
import subprocess
import sys

import openpyxl
from openpyxl.styles import Alignment, Border, Font, Side

BORDER_STYLES = ["thin", "hair", "medium", "thick", "dashed", "mediumDashed", "dotted", "dashDot",
                 "mediumDashDot", "slantDashDot", "dashDotDot", "mediumDashDotDot", "double"]
# 1:50 at layer group 2, text kind 3 of 3 mm written on layer 4.
EXCHANGE = ("hq\r\nhs 1 1 50 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nhcw 2 2.5 3 4 5 6 7 8 9 10\r\n"
            "hch 2 2.5 3 4 5 6 7 8 9 10\r\nhcd 0 0 0 0 0 0 0 0 0 0\r\nhcc 1 1 2 2 3 3 4 4 5 5\r\n"
            "hp1 1000 5000\r\nlg2\r\nly4\r\nlc2\r\nlt1\r\ncn3\r\n#\r\n")


def make_workbook(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "機器表"
    thin, thick = Side(style="thin"), Side(style="thick")
    box = Border(left=thin, right=thin, top=thin, bottom=thin)
    rows = [
        ["設備機器表", None, None, None, None],
        ["記号", "品名", "数量", "単価", "備考"],
        ["P-1", "給水ポンプ", 2, 1234.5, None],
        ["F-1", "換気扇", 12, 0.125, None],
        ["T-1", "受水槽", 1, datetime.date(2024, 3, 5), None],
    ]
    for r, values in enumerate(rows, start=1):
        for c, value in enumerate(values, start=1):
            cell = sheet.cell(row=r, column=c, value=value)
            cell.border = box
    sheet["D3"].number_format = "#,##0.00"
    sheet["D4"].number_format = "0.0%"
    sheet["D5"].number_format = "yyyy-mm-dd"
    sheet.merge_cells("A1:E1")
    sheet["A1"].font = Font(size=16)
    sheet["A1"].alignment = Alignment(horizontal="center")
    for cell in sheet[1]:
        cell.border = Border(left=thick, right=thick, top=thick, bottom=thick)
    for cell in sheet[2]:
        cell.alignment = Alignment(horizontal="center")
    sheet.merge_cells("E3:E5")
    sheet["E3"] = "予備品"
    sheet["E3"].alignment = Alignment(text_rotation=180, horizontal="center", vertical="center")
    # Under the table, a row for each border style, drawn along its top.
    for r, style in enumerate(BORDER_STYLES, start=6):
        sheet.cell(row=r, column=1, value=style)
        for c in range(1, 6):
            sheet.cell(row=r, column=c).border = Border(left=thin, right=thin, top=Side(style=style))
    for c in range(1, 6):
        sheet.cell(row=6 + len(BORDER_STYLES), column=c).border = Border(top=thin)
    sheet["C4"].border = Border(left=thin, right=thin, top=thin, bottom=thin, diagonal=thin, diagonalDown=True)
    for column, width in zip("ABCDE", (16, 16, 10, 12, 5)):
        sheet.column_dimensions[column].width = width
    sheet.row_dimensions[1].height = 30
    sheet.row_dimensions[5].height = 24
    book.save(path)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout


def check(jwtable, answer_with_header):
    grid = json.loads(run(jwtable, "grid", answer_with_header))
    failures = []

    def expect(what, got, wanted):
        if got != wanted:
            failures.append(f"{what}: {got!r}, expected {wanted!r}")

    cells = grid["cells"]
    expect("title", cells[0][0], "設備機器表")
    expect("header", cells[1], ["記号", "品名", "数量", "単価", "備考"])
    expect("numbers as shown", [row[3] for row in cells[2:5]], ["1,234.50", "12.5%", "2024/3/5"])
    expect("counts right-aligned", [grid["align"][r][2] for r in range(2, 5)], ["right"] * 3)
    expect("merges", grid["merges"][:2], [[0, 0, 0, 4], [2, 4, 4, 4]])
    expect("turned cell vertical", [2, 4] in grid["vertical"], True)
    expect("diagonal", grid["diagonals"], [[3, 2, "down", "thin"]])
    expect("border styles", [line[0] for line in grid["hborders"][5:19]],
           ["thin", "thin", "medium", "thick", "dash", "dash", "dot", "dashdot", "dashdot", "dashdot",
            "dashdotdot", "dashdotdot", "double", "thin"])
    expect("title in a size of its own", grid["textheight"][0][0], round(16 / (11 / 3), 2))
    return failures


def main():
    jwtable, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    workbook, exchange, answer = folder / "sheet.xlsx", folder / "JWC_TEMP.TXT", folder / "answer.txt"
    make_workbook(workbook)
    exchange.write_bytes(EXCHANGE.encode("cp932"))
    drawn = run(jwtable, "draw", str(workbook), "--at", "1000,5000", str(exchange))
    answer.write_bytes(EXCHANGE.encode("cp932") + drawn)
    failures = check(jwtable, str(answer))
    for line in failures:
        print(line)
    if len(sys.argv) > 3:
        root = pathlib.Path(__file__).resolve().parent.parent.parent
        run(sys.executable, str(root / "tools" / "draw_exchange.py"), str(answer), sys.argv[3], "--jwtable", jwtable)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
