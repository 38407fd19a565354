#!/usr/bin/env python3
"""Writes a large exchange file (JWC_TEMP.TXT style) for timing the reader.

    python3 bench/gen_exchange.py OUT [ENTITIES [mixed | dense]]

OUT gets a Jw_cad-like header, then ENTITIES entities (default 1,000,000):
three line segments and one text, over and over, with a layer and colour
record every 4000 entities. With "mixed", every ten entities are four
lines, two texts, an arc, a four-point solid and a polyline of two segments. With "dense", a big schedule: a grid of 50
columns and ENTITIES / 500 rows whose every cell holds six texts in two lines
(room names, finishes and sizes, most longer than seven characters), among
circles, four-point solids and two-segment polylines (a tenth of the entities
each), coordinates with one decimal. Elsewhere coordinates have the 15 significant digits
Jw_cad writes. CP932 and CRLF, like the real files.
"""
import random
import sys

HEADER = [
    "hq",
    "file=C:\\jww\\bench.jww",
    "hk 0",
    "hs " + " ".join(["100"] * 16),
    "hcw 2 2.5 3 4 5 6 7 8 9 10",
    "hch 2 2.5 3 4 5 6 7 8 9 10",
    "hcd 0 0 0.5 0.5 0.5 0.5 1 1 1 1",
    "hcc      1      1      2      2      3      3      4      4      5      5",
    "hn -50000 -50000 50000 50000",
    "lg0",
    "ly0",
    "lc2",
    "lt1",
    "cn2",
    'cn"$<ＭＳ ゴシック>',
    "#",
]

WORDS = ["事務室", "相談室", "洋室-1", "倉庫①", "ｶｳﾝﾀｰ", "WC", "収納", "10.45㎡", "2,500", "ビニル床シート　t=2.0"]
BLOCK = 4000  # entities per layer


def coordinate(rnd):
    return "%.15g" % rnd.uniform(-40000.0, 40000.0)


def segment(rnd):
    return " %s %s %s %s" % (coordinate(rnd), coordinate(rnd), coordinate(rnd), coordinate(rnd))


def layer_records(i):
    if i % BLOCK == 0:
        layer = (i // BLOCK) % 16
        yield "ly%x" % layer
        yield "lc%d" % (1 + layer % 8)


def entity_lines(count, rnd):
    for i in range(count):
        yield from layer_records(i)
        if i % 4 == 3:
            yield 'ch %s %s %d 0 "%s %d' % (coordinate(rnd), coordinate(rnd), 300 + i % 7 * 50,
                                              rnd.choice(WORDS), i)
        else:
            yield segment(rnd)


def mixed_lines(count, rnd):
    for i in range(count):
        yield from layer_records(i)
        kind = i % 10
        if kind < 4:
            yield segment(rnd)
        elif kind < 6:
            yield 'ch %s %s 300 0 "%s %d' % (coordinate(rnd), coordinate(rnd), rnd.choice(WORDS), i)
        elif kind == 6:
            yield "ci %s %s 250 0 90 1 0" % (coordinate(rnd), coordinate(rnd))
        elif kind == 7:
            yield "sl " + " ".join(coordinate(rnd) for _ in range(8))
        elif kind == 8:
            yield "pl"
            yield segment(rnd)
        else:
            yield segment(rnd)
            yield "#"


DENSE_COLUMNS = 50
CELL_W, CELL_H = 3000.0, 800.0


def dense_lines(count, rnd):
    rows = max(count // (10 * DENSE_COLUMNS), 1)
    width, height = DENSE_COLUMNS * CELL_W, rows * CELL_H
    for r in range(rows + 1):
        yield "0 %.1f %.1f %.1f" % (r * CELL_H, width, r * CELL_H)
    for c in range(DENSE_COLUMNS + 1):
        yield "%.1f 0 %.1f %.1f" % (c * CELL_W, c * CELL_W, height)
    spot = lambda: (rnd.uniform(0, width), rnd.uniform(0, height))
    for r in range(rows):
        yield from layer_records(r * DENSE_COLUMNS * 10)
        for c in range(DENSE_COLUMNS):
            for k in range(6):
                x = c * CELL_W + 100 + (k % 3) * 950
                y = r * CELL_H + 450 - (k // 3) * 350
                yield 'ch %.1f %.1f 600 0 "%s %d-%d' % (x, y, rnd.choice(WORDS), r, k)
            x, y = spot()
            yield "ci %.1f %.1f 250" % (x, y)
            yield "sl " + " ".join("%.1f %.1f" % spot() for _ in range(4))
            yield "pl"
            yield " %.1f %.1f %.1f %.1f" % (*spot(), *spot())
            yield " %.1f %.1f %.1f %.1f" % (*spot(), *spot())
            yield "#"


GENERATORS = {None: entity_lines, "mixed": mixed_lines, "dense": dense_lines}


def main(argv):
    if len(argv) not in (2, 3, 4) or (len(argv) == 4 and argv[3] not in GENERATORS):
        sys.exit(__doc__)
    count = int(argv[2]) if len(argv) >= 3 else 1_000_000
    generate = GENERATORS[argv[3] if len(argv) == 4 else None]
    rnd = random.Random(20261216)
    with open(argv[1], "w", encoding="cp932", newline="\r\n") as out:
        for line in HEADER:
            out.write(line + "\n")
        for line in generate(count, rnd):
            out.write(line + "\n")


if __name__ == "__main__":
    main(sys.argv)
