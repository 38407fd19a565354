#!/usr/bin/python3
"""Draws an exchange file (JWC_TEMP.TXT) as a picture: its lines, circles,
arcs, points and texts, as jwtable's reader sees them.

    tools/draw_exchange.py FILE OUT.png [--jwtable PATH] [--width PIXELS]

Lines that are not printed (colour or line type 9) are drawn light grey.
Horizontal texts sit on their baseline; vertical texts ("cv") stand as a
column of upright characters, one character width across, to the right of
the line from the start point along the text's direction (a horizontal text
turned a quarter clockwise). Needs python3-pil and the IPA Gothic font."""
import argparse
import json
import math
import pathlib
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
LINE, CIRCLE, ARC, TEXT, POINT, DIM = 1, 2, 3, 4, 5, 7
VERTICAL_KIND = 1  # "cv"
AUXILIARY = 9
DASHES = {2: (6, 3), 3: (3, 3), 4: (1, 2), 5: (8, 2, 1, 2), 6: (12, 3, 2, 3), 7: (8, 2, 1, 2, 1, 2),
          8: (12, 3, 2, 3, 2, 3)}


def default_jwtable():
    root = pathlib.Path(__file__).resolve().parent.parent
    return str(root / "build" / "native" / "tools" / "jwtable" / "jwtable")


def read(file, jwtable):
    dump = subprocess.run([jwtable, "dump", file], check=True, capture_output=True).stdout
    return json.loads(dump)


class Canvas:
    """Drawing units onto pixels: y up in the drawing, down in the picture."""

    def __init__(self, bounds, width, margin=20):
        (x1, y1), (x2, y2) = bounds
        self.scale = (width - 2 * margin) / max(x2 - x1, 1e-9)
        height = int((y2 - y1) * self.scale) + 2 * margin
        self.x1, self.y2, self.margin = x1, y2, margin
        self.image = Image.new("RGB", (width, height), "white")
        self.draw = ImageDraw.Draw(self.image)

    def at(self, x, y):
        return (self.margin + (x - self.x1) * self.scale, self.margin + (self.y2 - y) * self.scale)


def pen(att):
    printed = att["Col"] != AUXILIARY and att["Ltp"] != AUXILIARY
    colour = "black" if printed else (190, 190, 190)
    width = att["Wid"]
    pixels = 1 if width <= 1 or not printed else (width if width <= 16 else max(1, round(width / 25)))
    return colour, pixels, DASHES.get(att["Ltp"])


def dashed_line(canvas, a, b, colour, width, dashes):
    if not dashes:
        canvas.draw.line([a, b], fill=colour, width=width)
        return
    length = math.dist(a, b)
    if length == 0:
        return
    ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
    at, k = 0.0, 0
    while at < length:
        step = dashes[k % len(dashes)] * max(width, 1)
        end = min(at + step, length)
        if k % 2 == 0:
            canvas.draw.line([(a[0] + ux * at, a[1] + uy * at), (a[0] + ux * end, a[1] + uy * end)], fill=colour,
                             width=width)
        at, k = end, k + 1


def draw_character(canvas, ch, centre, size, angle, font, colour):
    side = int(size * 1.5) + 2
    glyph = Image.new("L", (side, side), 0)
    ImageDraw.Draw(glyph).text((side / 2, side / 2), ch, font=font, fill=255, anchor="mm")
    glyph = glyph.rotate(angle, resample=Image.BICUBIC)
    canvas.image.paste(Image.new("RGB", glyph.size, colour), (int(centre[0] - side / 2), int(centre[1] - side / 2)),
                       glyph)


def draw_text(canvas, jg, t):
    """Each character at its place along the baseline, on the side left of
    the text's direction: turned with the text, or upright in a vertical text."""
    scale = jg["LGrpScale"][t["att"]["LGrp"]]
    height = t["mh"] * scale
    width = t["mw"] * scale
    length = math.hypot(t["x2"], t["y2"])
    characters = list(t["st"])
    if length == 0 or not characters:
        return
    ux, uy = t["x2"] / length, t["y2"] / length
    nx, ny = -uy, ux  # the side the characters stand on
    vertical = t["no"] == VERTICAL_KIND
    across = width if vertical else height
    angle = math.degrees(math.atan2(uy, ux)) + (90 if vertical else 0)
    font = ImageFont.truetype(FONT, max(int(min(height, width) * canvas.scale), 1))
    colour = "black" if t["att"]["Col"] != AUXILIARY else (190, 190, 190)
    advance = length / len(characters)
    for i, ch in enumerate(characters):
        x = t["x1"] + ux * advance * (i + 0.5) + nx * across / 2
        y = t["y1"] + uy * advance * (i + 0.5) + ny * across / 2
        draw_character(canvas, ch, canvas.at(x, y), min(height, width) * canvas.scale, angle, font, colour)


def bounds_of(entities):
    xs, ys = [], []
    for e in entities:
        if e["yn"] == LINE:
            xs += [e["x1"], e["x2"]]
            ys += [e["y1"], e["y2"]]
        elif e["yn"] in (CIRCLE, ARC):
            xs += [e["cx"] - e["cr"], e["cx"] + e["cr"]]
            ys += [e["cy"] - e["cr"], e["cy"] + e["cr"]]
        elif e["yn"] == TEXT:
            t = e["txt"] if "txt" in e else e
            xs += [t["x1"], t["x1"] + t["x2"]]
            ys += [t["y1"], t["y1"] + t["y2"]]
        elif e["yn"] == POINT:
            xs.append(e["px"])
            ys.append(e["py"])
    if not xs:
        return (0, 0), (1, 1)
    pad = 0.02 * max(max(xs) - min(xs), max(ys) - min(ys), 1)
    return (min(xs) - pad, min(ys) - pad), (max(xs) + pad, max(ys) + pad * 3)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("file")
    parser.add_argument("out")
    parser.add_argument("--jwtable", default=default_jwtable())
    parser.add_argument("--width", type=int, default=1600)
    args = parser.parse_args()
    jg = read(args.file, args.jwtable)
    entities = jg["entities"]
    canvas = Canvas(bounds_of(entities), args.width)
    for e in entities:
        if e["yn"] == LINE:
            colour, width, dashes = pen(e["att"])
            dashed_line(canvas, canvas.at(e["x1"], e["y1"]), canvas.at(e["x2"], e["y2"]), colour, width, dashes)
        elif e["yn"] == CIRCLE:
            colour, width, _ = pen(e["att"])
            (x1, y1), (x2, y2) = canvas.at(e["cx"] - e["cr"], e["cy"] + e["cr"]), canvas.at(e["cx"] + e["cr"],
                                                                                            e["cy"] - e["cr"])
            canvas.draw.ellipse([x1, y1, x2, y2], outline=colour, width=width)
        elif e["yn"] == POINT:
            x, y = canvas.at(e["px"], e["py"])
            canvas.draw.ellipse([x - 1, y - 1, x + 1, y + 1], fill="black")
    for e in entities:
        if e["yn"] == TEXT:
            draw_text(canvas, jg, e["txt"] if "txt" in e else e)
    canvas.image.save(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
