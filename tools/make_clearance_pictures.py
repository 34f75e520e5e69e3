#!/usr/bin/env python3
"""Draws the pictures of the axial clearance and thermal fit-up screens.

Writes (under content/bkground/)
  C1.BMP .. C13.BMP  axial clearance demonstration (Form18.Image1 to Image13): one ball between the
                     grooves of the outer ring (above) and the inner ring (below), in section.
                     C1..C5: the inner ring drops by a growing diametral clearance, centred;
                     C6..C9: at the largest clearance the inner ring slides to the right until the
                     ball bears on both grooves (the offset, half the axial play);
                     C11, C10: at half that clearance it slides to the left, half way and fully;
                     C12, C13: at the largest clearance it slides to the left, half way and fully.
                     Each names its values, a pixel standing for 0.0001 inch: the diametral
                     clearance at the top ("DIAMETRAL CLEARANCE .0016 IN.") and the offset of the
                     inner ring at the bottom ("OFFSET .0016 IN."), which the screen's comments
                     call half the axial play.
                     252 x 252 pixels, the 3780-twip frame that shows them.
  SIZE.BMP           thermal fit-up Form31.Picture2: the word "Size" written upward, 20 x 35 pixels.

Drawn with the raster canvas of make_pictures.py (supersampled); 24-bit Windows bitmaps.
Run from anywhere: python3 tools/make_clearance_pictures.py. The output is deterministic.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import Canvas, NAVY, RED, WHITE, OUT  # noqa: E402
from image_files import bmp_bytes  # noqa: E402

STEEL = (150, 158, 170)
BALL = (60, 70, 90)
GUIDE = (170, 170, 170)

SIZE = 252
R = 40.0       # ball radius, pixels
GROOVE = 50.0  # groove radius: the conformity is exaggerated so that the play shows
A = 2 * (GROOVE - R)  # distance between the groove centres at zero clearance
CX, OUTER_Y = SIZE / 2, SIZE / 2 + (GROOVE - R)  # the outer groove's centre

# (how far the groove centres close up in pixels, which is half the diametral clearance; offset of
# the inner ring in pixels, None: as far as it goes)
STATES = {
    1: (0, 0), 2: (2, 0), 3: (4, 0), 4: (6, 0), 5: (8, 0),
    6: (8, 4), 7: (8, 8), 8: (8, 12), 9: (8, None),
    11: (4, -6), 10: (4, 0),
    12: (8, -8), 13: (8, 0),
}


INCH_PER_PIXEL = 0.0001

# Strokes of the capitals, digits and point in a 4 x 6 box (x right, y down).
GLYPHS = {
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.7, 4), (3.3, 4)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 1), (3, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "I": [[(2, 0), (2, 6)], [(1, 0), (3, 0)], [(1, 6), (3, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "0": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)], [(0.5, 5), (3.5, 1)]],
    "1": [[(1, 1), (2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "2": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (0, 6), (4, 6)]],
    "3": [[(0, 0), (4, 0), (2, 2.5), (3, 2.5), (4, 3.5), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "4": [[(3, 6), (3, 0), (0, 4), (4, 4)]],
    "5": [[(4, 0), (0, 0), (0, 2.5), (3, 2.5), (4, 3.5), (4, 5), (3, 6), (0, 6)]],
    "6": [[(4, 0.5), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.5), (3, 2.5), (0, 2.5)]],
    "7": [[(0, 0), (4, 0), (1.5, 6)]],
    "8": [[(1, 0), (3, 0), (4, 1), (4, 2), (3, 3), (1, 3), (0, 2), (0, 1), (1, 0)],
          [(1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5), (0, 4), (1, 3)]],
    "9": [[(4, 3.5), (1, 3.5), (0, 2.5), (0, 1), (1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5.5)]],
    ".": [[(2, 5.4), (2, 6)]],
    " ": [],
}


def text(cv, x, y, s, colour):
    """Writes s with its top-left corner at (x, y), 6 by 9 pixels a character."""
    unit = 1.25
    for ch in s:
        for stroke in GLYPHS[ch]:
            pts = [(x + px * unit, y + py * unit) for px, py in stroke]
            for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
                cv.line(x0, y0, x1, y1, 1.3, colour)
        x += 6.5


def inches(pixels):
    """A length in the pictures' inches as the program writes it: ".0016", "0"."""
    t = "%.4f" % (abs(pixels) * INCH_PER_PIXEL)
    return t[1:] if t.startswith("0.") and t != "0.0000" else "0"


def full_offset(c):
    return math.sqrt(A * A - (A - c) ** 2)


def picture(k):
    c, e = STATES[k]
    if k in (10, 13):
        e = -full_offset(c)
    elif e is None:
        e = full_offset(c)
    cv = Canvas(SIZE, SIZE, WHITE)
    ix, iy = CX + e, OUTER_Y - (A - c)  # the inner groove's centre
    # Outer ring above, its groove cut from below; inner ring below, its groove cut from above.
    cv.rect(20, 24, SIZE - 20, OUTER_Y - GROOVE + 14, STEEL)
    cv.circle(CX, OUTER_Y, GROOVE, WHITE)
    cv.rect(20 + e, iy + GROOVE - 14, SIZE - 20 + e, SIZE - 24, STEEL)
    cv.circle(ix, iy, GROOVE, WHITE)
    # The ball bears on the outer groove, on the line towards the inner groove's centre.
    dx, dy = ix - CX, iy - OUTER_Y
    n = math.hypot(dx, dy) or 1
    bx, by = CX + (GROOVE - R) * dx / n, OUTER_Y + (GROOVE - R) * dy / n
    cv.circle(bx, by, R, BALL)
    cv.circle(bx - R * 0.35, by - R * 0.35, R * 0.2, (140, 150, 175))
    # Centre lines of the rings; the offset between them in red.
    cv.line(CX, 14, CX, 40, 1.5, NAVY)
    cv.line(CX + e, SIZE - 40, CX + e, SIZE - 14, 1.5, NAVY)
    if abs(e) > 0.5:
        y = SIZE - 19
        cv.line(CX, y, CX + e, y, 2, RED)
        s = 1 if e > 0 else -1
        cv.polygon([(CX + e, y), (CX + e - 6 * s, y - 4), (CX + e - 6 * s, y + 4)], RED)
    # The values: the diametral clearance is twice the closing up of the groove centres.
    text(cv, 6, 3, "DIAMETRAL CLEARANCE %s IN." % inches(2 * c), NAVY)
    text(cv, 6, SIZE - 11, "OFFSET %s IN." % inches(e), RED)
    # The frame's border is the image control's own; a light guide marks the ball's rest.
    cv.line(CX - R - 6, SIZE / 2, CX - R, SIZE / 2, 1, GUIDE)
    return cv


# Strokes of the letters in a 4 x 6 box (x right, y down), for the upward "Size".
LETTERS = {
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "i": [[(2, 2), (2, 6)], [(2, 0.4), (2, 0.9)]],
    "z": [[(0.5, 2), (3.5, 2), (0.5, 6), (3.5, 6)]],
    "e": [[(0.5, 4), (3.5, 4), (3.5, 3), (2.5, 2), (1.5, 2), (0.5, 3), (0.5, 5), (1.5, 6), (3.5, 6)]],
}


def size_label():
    w, h = 20, 35
    cv = Canvas(w, h, WHITE)
    unit = 1.25
    # Written upward: the text's x runs up the picture from its bottom, its y to the right.
    base_x, base_y = 4.5, h - 3.0
    pen = 0.0
    for ch in "Size":
        for stroke in LETTERS[ch]:
            pts = [(base_x + y * unit * 1.4, base_y - (pen + x) * unit) for x, y in stroke]
            for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
                cv.line(x0, y0, x1, y1, 1.3, (0, 0, 0))
        pen += 6 if ch == "S" else 5
    return cv


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {"C%d.BMP" % k: (lambda k=k: bmp_bytes(picture(k).pixels())) for k in range(1, 14)}
    files["SIZE.BMP"] = lambda: bmp_bytes(size_label().pixels())
    only = sys.argv[1:]
    for name, make in files.items():
        if only and name not in only:
            continue
        data = make()
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        print("wrote %s (%d bytes)" % (name, len(data)))


if __name__ == "__main__":
    main()
