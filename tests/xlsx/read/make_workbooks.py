"""Writes the workbooks the reader tests read into a folder:

    formats.xlsx    openpyxl: numbers in their formats, dates, a string, a
                    boolean (sheet 一覧); borders of every style, diagonals,
                    rotations, font sizes, alignments, merges, widths and
                    heights (sheet 罫線)
    resaved.xlsx    formats.xlsx saved again by LibreOffice (headless)
    by_hand.xlsx    parts written by hand: shared strings with rich text runs,
                    phonetic readings and _xHHHH_ escapes, inline strings,
                    formula results, errors, cells and rows without numbers,
                    prefixed element names, the 1904 date system
    not_a_zip.xlsx, missing_part.xlsx, truncated.xlsx    broken files

Usage: make_workbooks.py FOLDER
"""
import datetime
import os
import shutil
import subprocess
import sys
import zipfile

import openpyxl
from openpyxl.styles import Alignment, Border, Font, Side

BORDER_STYLES = ["thin", "hair", "medium", "thick", "dashed", "mediumDashed", "dotted", "dashDot",
                 "mediumDashDot", "slantDashDot", "dashDotDot", "mediumDashDotDot", "double"]


def numbers_sheet(sheet):
    """Column A holds the values, in the formats given."""
    rows = [
        (1234.5678, "#,##0.00"),
        (0.125, "0%"),
        (0.12345, "0.00%"),
        (-1234.5, "#,##0"),
        (3.14159, "0.00"),
        (2.5, "0"),
        (1 / 3, "General"),
        (123456789012, "General"),
        (datetime.date(2024, 3, 5), "yyyy-mm-dd"),
        (45000, "mm-dd-yy"),  # built-in format 14
        (1234.5, '"¥"#,##0'),
        (0.5, "0.0E+00"),
        ("文字", "General"),
        (True, "General"),
        (60, "yyyy/m/d"),
    ]
    for row, (value, number_format) in enumerate(rows, start=1):
        cell = sheet.cell(row=row, column=1, value=value)
        cell.number_format = number_format


def looks_sheet(sheet):
    """Row 2 from B: a box of each border style. Row 4: diagonals, rotations,
    a font size, alignments. B6:D7 merged; column B 20 wide, row 4 30 high."""
    for index, style in enumerate(BORDER_STYLES):
        side = Side(style=style)
        sheet.cell(row=2, column=2 + index).border = Border(left=side, right=side, top=side, bottom=side)
    sheet["B4"].border = Border(diagonal=Side(style="thin"), diagonalUp=True, diagonalDown=True)
    sheet["C4"].border = Border(diagonal=Side(style="medium"), diagonalDown=True)
    for address, rotation in (("D4", 255), ("E4", 90), ("F4", 180)):
        sheet[address] = "縦"
        sheet[address].alignment = Alignment(text_rotation=rotation)
    sheet["G4"] = "大"
    sheet["G4"].font = Font(size=16)
    for address, horizontal in (("H4", "left"), ("I4", "center"), ("J4", "right")):
        sheet[address] = horizontal
        sheet[address].alignment = Alignment(horizontal=horizontal)
    sheet["B6"] = "結合"
    sheet.merge_cells("B6:D7")
    sheet.column_dimensions["B"].width = 20
    sheet.row_dimensions[4].height = 30


def formats_workbook(file_name):
    workbook = openpyxl.Workbook()
    numbers_sheet(workbook.active)
    workbook.active.title = "一覧"
    looks_sheet(workbook.create_sheet("罫線"))
    workbook.save(file_name)


def resave(folder, source, target):
    work = os.path.join(folder, "libreoffice")
    os.makedirs(work, exist_ok=True)
    subprocess.run(["soffice", f"-env:UserInstallation=file://{work}/profile", "--headless",
                    "--convert-to", "xlsx", "--outdir", work, source],
                   check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shutil.move(os.path.join(work, os.path.basename(source)), target)
    shutil.rmtree(work)


CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>"""

PACKAGE_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Target="book/main.xml"
 Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"/>
</Relationships>"""

WORKBOOK = """<?xml version="1.0" encoding="UTF-8"?>
<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<x:workbookPr date1904="1"/>
<x:sheets><x:sheet name="手書き" sheetId="1" r:id="rIdSheet"/></x:sheets>
</x:workbook>"""

WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rIdSheet" Target="/book/sheets/first.xml"
 Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>
<Relationship Id="rIdStrings" Target="../book/strings.xml"
 Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"/>
<Relationship Id="rIdStyles" Target="styles.xml"
 Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"/>
</Relationships>"""

SHARED_STRINGS = """<?xml version="1.0" encoding="UTF-8"?>
<x:sst xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="4">
<x:si><x:t>平文</x:t></x:si>
<x:si><x:r><x:rPr><x:b/></x:rPr><x:t>太</x:t></x:r><x:r><x:t xml:space="preserve">字 と</x:t></x:r>
<x:rPh sb="0" eb="1"><x:t>フト</x:t></x:rPh><x:phoneticPr fontId="1"/></x:si>
<x:si><x:t>漢字</x:t><x:rPh sb="0" eb="2"><x:t>カンジ</x:t></x:rPh></x:si>
<x:si><x:t>a_x000D__x000A_b _x005F_x000D_ _x41_</x:t></x:si>
</x:sst>"""

STYLES = """<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="164" formatCode="#,##0.0"/></numFmts>
<fonts count="2"><font><sz val="10"/></font><font><sz val="9"/></font></fonts>
<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>
<cellXfs count="3"><xf numFmtId="0" fontId="0" borderId="0"/><xf numFmtId="14" fontId="0" borderId="0"/>
<xf numFmtId="164" fontId="1" borderId="0"/></cellXfs>
<dxfs count="1"><dxf><font><sz val="30"/></font></dxf></dxfs>
</styleSheet>"""

# Row 1: shared strings 0 to 3; row 2 (no number): cells without numbers;
# row 4: an inline string, a formula's string, an error, a boolean, an
# ISO date; row 5: a 1904 date and a custom format; E9 styled and empty.
SHEET = """<?xml version="1.0" encoding="UTF-8"?>
<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:dimension ref="A1:Z99"/>
<x:sheetFormatPr baseColWidth="10" defaultRowHeight="13.5"/>
<x:cols><x:col min="2" max="3" width="4.5" customWidth="1"/></x:cols>
<x:sheetData>
<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1" t="s"><x:v>1</x:v></x:c>
<x:c r="C1" t="s"><x:v>2</x:v></x:c><x:c r="D1" t="s"><x:v>3</x:v></x:c><x:c r="E1" t="s"><x:v>99</x:v></x:c></x:row>
<x:row ht="20" customHeight="1"><x:c><x:v>1</x:v></x:c><x:c><x:v>2.50</x:v></x:c><x:c r="D2"><x:v>4</x:v></x:c><x:c><x:v>5</x:v></x:c></x:row>
<x:row r="4"><x:c r="A4" t="inlineStr"><x:is><x:r><x:t>行</x:t></x:r><x:r><x:t>内</x:t></x:r><x:rPh><x:t>ギョウ</x:t></x:rPh></x:is></x:c>
<x:c r="B4" t="str"><x:f>"式"&amp;"果"</x:f><x:v>式果</x:v></x:c><x:c r="C4" t="e"><x:f>1/0</x:f><x:v>#DIV/0!</x:v></x:c>
<x:c r="D4" t="b"><x:v>0</x:v></x:c><x:c r="E4" t="d"><x:v>2024-03-05T10:00:00</x:v></x:c></x:row>
<x:row r="5"><x:c r="A5" s="1"><x:v>0</x:v></x:c><x:c r="B5" s="2"><x:v>-1234.56</x:v></x:c></x:row>
<x:row r="9"><x:c r="E9" s="2"/><x:c r="F9"/></x:row>
</x:sheetData>
</x:worksheet>"""


def write_zip(file_name, parts):
    with zipfile.ZipFile(file_name, "w", zipfile.ZIP_DEFLATED) as package:
        for name, text in parts.items():
            package.writestr(name, text)


def by_hand_parts():
    return {
        "[Content_Types].xml": CONTENT_TYPES,
        "_rels/.rels": PACKAGE_RELS,
        "book/main.xml": WORKBOOK,
        "book/_rels/main.xml.rels": WORKBOOK_RELS,
        "book/strings.xml": SHARED_STRINGS,
        "book/styles.xml": STYLES,
        "book/sheets/first.xml": SHEET,
    }


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    formats = os.path.join(folder, "formats.xlsx")
    formats_workbook(formats)
    resave(folder, formats, os.path.join(folder, "resaved.xlsx"))
    parts = by_hand_parts()
    write_zip(os.path.join(folder, "by_hand.xlsx"), parts)
    with open(os.path.join(folder, "not_a_zip.xlsx"), "w", encoding="utf-8") as text:
        text.write("室名,面積\n")
    write_zip(os.path.join(folder, "missing_part.xlsx"),
              {name: text for name, text in parts.items() if name != "book/sheets/first.xml"})
    write_zip(os.path.join(folder, "truncated.xlsx"), {**parts, "book/sheets/first.xml": SHEET[:SHEET.index("<x:row r=\"4\">") + 40]})


if __name__ == "__main__":
    main()
