"""A drawn table's round trip through a sheet: the table written as a workbook
(or CSV), cells edited there, `jwtable update`, and the answer applied as
Jw_cad applies it (the selection deleted, the answer's entities drawn); the
table recognised in the new drawing holds the edited sheet's values, and
every line and every text of a cell left alone is as it was.

    update_round_trip_test.py JWTABLE EXCHANGE_FILE WORK_FOLDER xlsx|csv|libreoffice

"libreoffice" re-saves the edited workbook with LibreOffice before the
update. Exits 77 (skipped) without the exchange file, or without LibreOffice
where it is needed.
"""
import collections
import csv
import io
import json
import os
import shutil
import subprocess
import sys

SKIPPED = 77
# What the edits write: short, so that they stay inside narrow cells.
ADDED_LINE = "追記"
FILLED = "済"
NUMBER = 12.5


def run(*args, expect=0):
    result = subprocess.run(args, capture_output=True)
    if result.returncode != expect:
        sys.exit("%s: exit status %d, expected %d\n%s" % (" ".join(map(str, args)), result.returncode, expect,
                                                         result.stderr.decode(errors="replace")))
    return result


def comparable(text):
    """A cell's text as the update compares it."""
    lines = (text or "").replace("\r\n", "\n").replace("\r", "\n").split("\n")
    lines = [line.rstrip(" \t\u3000") for line in lines]
    while lines and lines[-1] == "":
        lines.pop()
    return "\n".join(lines)


class Table:
    """The table `jwtable grid` recognises in an exchange file."""

    def __init__(self, jwtable, exchange):
        grid = json.loads(run(jwtable, "grid", exchange).stdout)
        self.cells = grid["cells"]
        # Rows and columns between drawn lines; the others hold texts around the table.
        self.drawn_rows = [r for r in range(len(grid["heights"]))
                           if {grid["rowlines"][r], grid["rowlines"][r + 1]} <= set(grid["lh"])]
        self.drawn_columns = [c for c in range(len(grid["widths"]))
                              if {grid["collines"][c], grid["collines"][c + 1]} <= set(grid["lv"])]
        self.heights = grid["heights"]
        self.textheight = grid["textheight"]
        heights = sorted(h for row in self.textheight for h in row if h > 0)
        self.typical_height = heights[len(heights) // 2] if heights else 0
        self.vertical = {tuple(cell) for cell in grid["vertical"]}
        self.covered = set()  # cells inside a merged cell but its top-left one
        self.rows_of = {}     # a top-left cell's rows, merged ones included
        for top, left, bottom, right in grid["merges"]:
            self.rows_of[(top, left)] = range(top, bottom + 1)
            self.covered |= {(r, c) for r in range(top, bottom + 1) for c in range(left, right + 1)} - {(top, left)}

    def starts(self):
        return [(r, c) for r in range(len(self.cells)) for c in range(len(self.cells[r]))
                if (r, c) not in self.covered]

    def room_for_lines(self, cell, lines):
        """Whether the cell is high enough for that many lines a text height apart
        below a first line drawn in its middle (a vertical cell's lines go across
        it, which this does not measure)."""
        if cell in self.vertical:
            return False
        height = sum(self.heights[r] for r in self.rows_of.get(cell, [cell[0]]))
        # An empty cell's new text takes after its neighbours: a typical one.
        text_height = self.textheight[cell[0]][cell[1]] or self.typical_height
        return height >= (lines + 1) * text_height


def same_width(text):
    """Another text as wide: each full-width character replaced by one, each half-width one by one."""
    return "".join("z" if ord(ch) < 0x80 or 0xFF61 <= ord(ch) <= 0xFF9F else "改" for ch in text)


def choose_edits(table):
    """Up to five cells of the table's body, inside its lines, and what each becomes."""
    body = [cell for cell in table.starts()
            if cell[0] > table.drawn_rows[0] and cell[0] in table.drawn_rows and cell[1] in table.drawn_columns]
    single = [cell for cell in body if table.cells[cell[0]][cell[1]] and "\n" not in table.cells[cell[0]][cell[1]]]
    empty = [cell for cell in body if not table.cells[cell[0]][cell[1]]]
    edits = {}

    def take(candidates, value, fits=lambda cell: True):
        for cell in candidates:
            if cell not in edits and fits(cell):
                edits[cell] = value(cell)
                return

    filled = [cell for cell in body if table.cells[cell[0]][cell[1]]]
    take(filled, lambda cell: table.cells[cell[0]][cell[1]] + "\n" + ADDED_LINE,
         lambda cell: table.room_for_lines(cell, table.cells[cell[0]][cell[1]].count("\n") + 2))
    take(single, lambda cell: same_width(table.cells[cell[0]][cell[1]]))
    take(reversed(single), lambda cell: None)
    take(reversed(single), lambda cell: NUMBER, lambda cell: len(table.cells[cell[0]][cell[1]]) >= len(str(NUMBER)))
    take(empty, lambda cell: FILLED, lambda cell: table.room_for_lines(cell, 1))
    return edits


def edit_workbook(source, target, edits):
    import openpyxl
    book = openpyxl.load_workbook(source)
    sheet = book.active
    for (row, column), value in edits.items():
        sheet.cell(row=row + 1, column=column + 1).value = value
    book.save(target)


def edit_csv(source, target, edits):
    with open(source, encoding="utf-8-sig", newline="") as file:
        records = list(csv.reader(file))
    for (row, column), value in edits.items():
        records[row][column] = "" if value is None else str(value)
    with open(target, "w", encoding="utf-8-sig", newline="") as file:
        csv.writer(file, lineterminator="\r\n").writerows(records)


def resave_with_libreoffice(book, work):
    folder = os.path.join(work, "resaved")
    os.makedirs(folder)
    subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(work, "profile"), "--headless",
                    "--convert-to", "xlsx", "--outdir", folder, book],
                   capture_output=True, stdin=subprocess.DEVNULL, timeout=150)
    resaved = os.path.join(folder, os.path.basename(book))
    if not os.path.exists(resaved):
        sys.exit("LibreOffice did not re-save " + book)
    return resaved


def applied(exchange, answer, target):
    """The drawing once Jw_cad has taken the answer: the file's header, then
    the answer's entities in place of the selection."""
    with open(exchange, "rb") as file:
        original = file.read().split(b"\r\n")
    with open(answer, "rb") as file:
        reply = file.read().split(b"\r\n")
    if reply[0] != b"hd":
        sys.exit("the answer does not begin with hd: %r" % reply[:3])
    header = []
    for line in original:
        if not line.startswith(b"h"):
            break
        header.append(line)
    with open(target, "wb") as file:
        file.write(b"\r\n".join(header + reply[1:]))


def entities(jwtable, exchange):
    """The drawing's texts and its other entities, each as comparable JSON."""
    texts, others = collections.Counter(), collections.Counter()
    for entity in json.loads(run(jwtable, "dump", exchange).stdout)["entities"]:
        entity.pop("no")
        kind = texts if "txt" in entity else others
        kind[json.dumps(entity, sort_keys=True, ensure_ascii=False)] += 1
    return texts, others


def text_of(entity):
    return json.loads(entity)["txt"]["st"]


def check(jwtable, exchange, before, edits, drawn):
    expected = [[comparable(text) for text in row] for row in before.cells]
    for (row, column), value in edits.items():
        expected[row][column] = comparable("" if value is None else str(value))
    after = Table(jwtable, drawn)
    got = [[comparable(text) for text in row] for row in after.cells]
    if got != expected:
        sys.exit("the updated table reads\n%s\nexpected\n%s" % (json.dumps(got, ensure_ascii=False),
                                                                json.dumps(expected, ensure_ascii=False)))
    texts_before, others_before = entities(jwtable, exchange)
    texts_after, others_after = entities(jwtable, drawn)
    if others_before != others_after:
        sys.exit("lines or other entities changed: %s" % (others_before ^ others_after))
    # Texts gone or come only in the edited cells, and only with their lines.
    changed = [(row, column) for row, column in edits if before.cells[row][column] != expected[row][column]]
    old_lines = {line for row, column in changed for line in before.cells[row][column].split("\n")}
    new_lines = {line for row, column in changed for line in expected[row][column].split("\n")}
    gone = [text_of(t) for t in (texts_before - texts_after).elements()]
    come = [text_of(t) for t in (texts_after - texts_before).elements()]
    if not set(gone) <= old_lines or not set(come) <= new_lines:
        sys.exit("texts changed outside the edited cells: gone %s, come %s" % (gone, come))


def main():
    jwtable, exchange, work, way = sys.argv[1:5]
    if not os.path.exists(exchange):
        print("skipped: no exchange file " + exchange)
        return SKIPPED
    if way == "libreoffice" and not shutil.which("soffice"):
        print("skipped: no LibreOffice")
        return SKIPPED
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    table = Table(jwtable, exchange)
    edits = choose_edits(table)
    if len(edits) < 3:
        sys.exit("too few cells to edit: %s" % edits)
    suffix = "csv" if way == "csv" else "xlsx"
    sheet, edited = os.path.join(work, "table." + suffix), os.path.join(work, "edited." + suffix)
    run(jwtable, suffix, exchange, sheet)

    # The sheet as written changes nothing: nothing is written.
    unchanged = os.path.join(work, "unchanged.txt")
    run(jwtable, "update", exchange, sheet, unchanged)
    if os.path.exists(unchanged):
        sys.exit("an answer was written for an unchanged sheet")

    (edit_csv if way == "csv" else edit_workbook)(sheet, edited, edits)
    if way == "libreoffice":
        edited = resave_with_libreoffice(edited, work)
    answer, drawn = os.path.join(work, "answer.txt"), os.path.join(work, "drawn.txt")
    said = run(jwtable, "update", exchange, edited, answer).stderr.decode(errors="replace")
    if "do not fit" in said:
        sys.exit("an edit was taken as crowded: " + said)
    applied(exchange, answer, drawn)
    check(jwtable, exchange, table, edits, drawn)
    print("cells edited and read back: %s" % json.dumps({"%d,%d" % cell: value for cell, value in sorted(edits.items())},
                                                        ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
