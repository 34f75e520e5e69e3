#!/usr/bin/env python3
"""Draws the pictures of the selection wizard and its result screens.

Writes (under content/bkground/), as 8-bit palette Windows bitmaps
  STYLES.BMP         the style screen's own picture: six cross sections in 2 x 3 ruled cells,
                     693 x 693 px; the cells lie under the screen's click areas
  <code>-S.BMP       the size envelope screen: the style in section, axis upright, with the
                     dimensions the four boxes ask for (outer diameter on top, bore below, the
                     height range left and right), 619 x 426 px
  <code>-L.BMP       the load input screen: the same section with the loads and the speed
                     (radial from the left, axial and moment from the top, speed below), 619 x 426 px
  T-<code>.BMP       the result screens: the style's section alone, 160 x 112 px
for the codes DB, DBWS, X, C, DF, DFWS.

Run from anywhere: python3 tools/make_wizard_pictures.py. The output is deterministic.
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_pictures  # noqa: E402  (the supersampled raster canvas)

make_pictures.SS = 2
Canvas = make_pictures.Canvas

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "bkground")

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
RING = (205, 210, 220)
BALL = (120, 130, 150)
SPACER = (255, 255, 204)
GRID = (150, 150, 150)
DIM = (0, 0, 200)
LOAD = (200, 0, 0)
AXIS = (90, 90, 90)

# code: (pair, spacers, arrangement) with arrangement "B" back-to-back, "F" face-to-face,
# "X" four-point contact, "C" radial contact.
STYLES = {
    "DB": (True, False, "B"),
    "X": (False, False, "X"),
    "DF": (True, False, "F"),
    "DBWS": (True, True, "B"),
    "C": (False, False, "C"),
    "DFWS": (True, True, "F"),
}
# The order of the style screen's areas, upper row then lower row.
CELL_ORDER = ["DB", "X", "DF", "DBWS", "C", "DFWS"]


# ---------------------------------------------------------------------------------------------
# Drawing helpers (pixels, y down)


def outline(cv, x0, y0, x1, y1, width=1.2, colour=BLACK):
    cv.line(x0, y0, x1, y0, width, colour)
    cv.line(x1, y0, x1, y1, width, colour)
    cv.line(x1, y1, x0, y1, width, colour)
    cv.line(x0, y1, x0, y0, width, colour)


def box(cv, x0, y0, x1, y1, fill, width=1.2):
    cv.rect(x0, y0, x1, y1, fill)
    outline(cv, x0, y0, x1, y1, width)


def arrow_head(cv, x, y, dx, dy, size, colour):
    """A filled head with its tip at (x, y), pointing along (dx, dy)."""
    n = math.hypot(dx, dy) or 1
    ux, uy = dx / n, dy / n
    bx, by = x - ux * size, y - uy * size
    px, py = -uy * size * 0.45, ux * size * 0.45
    cv.polygon([(x, y), (bx + px, by + py), (bx - px, by - py)], colour)


def arrow(cv, x0, y0, x1, y1, colour, width=2.0, size=9, both=False):
    n = math.hypot(x1 - x0, y1 - y0) or 1
    ux, uy = (x1 - x0) / n, (y1 - y0) / n
    cv.line(x0 + (ux * size * 0.8 if both else 0), y0 + (uy * size * 0.8 if both else 0),
            x1 - ux * size * 0.8, y1 - uy * size * 0.8, width, colour)
    arrow_head(cv, x1, y1, ux, uy, size, colour)
    if both:
        arrow_head(cv, x0, y0, -ux, -uy, size, colour)


def dashed(cv, x0, y0, x1, y1, colour, width=1.0, dash=(12, 4, 3, 4)):
    """A dash-dot centre line."""
    n = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / n, (y1 - y0) / n
    t, k = 0.0, 0
    while t < n:
        step = dash[k % len(dash)]
        if k % 2 == 0:
            e = min(n, t + step)
            cv.line(x0 + ux * t, y0 + uy * t, x0 + ux * e, y0 + uy * e, width, colour)
        t += step
        k += 1


def arc_arrow(cv, cx, cy, rx, ry, a0, a1, colour, width=2.0, size=9):
    """An elliptical arc from angle a0 to a1 (degrees, y down) with a head at a1."""
    steps = 40
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    for (xa, ya), (xb, yb) in zip(pts[:-2], pts[1:-1]):
        cv.line(xa, ya, xb, yb, width, colour)
    (xa, ya), (xb, yb) = pts[-2], pts[-1]
    arrow_head(cv, xb, yb, xb - xa, yb - ya, size, colour)


# ---------------------------------------------------------------------------------------------
# Bearing sections, axis upright: a section is the ring pair of one side of the axis.


def bearing_section(cv, x_out, x_in, y0, y1, contact, lean):
    """One bearing's section between the outer radius x_out and the inner radius x_in (either may
    be the larger x), axially from y0 to y1. contact: "C" radial, "X" four-point, "A" angular;
    lean: +1 or -1, which way an angular contact line climbs towards the axis."""
    t = abs(x_in - x_out)
    s = 1 if x_in > x_out else -1  # direction from outer to inner
    ring = t * 0.36
    cx = x_out + s * t / 2
    cy = (y0 + y1) / 2
    r = t * 0.3
    outer = sorted((x_out, x_out + s * ring))
    inner = sorted((x_in - s * ring, x_in))
    box(cv, outer[0], y0, outer[1], y1, RING)
    box(cv, inner[0], y0, inner[1], y1, RING)
    cv.circle(cx, cy, r + 1.2, BLACK)
    cv.circle(cx, cy, r, BALL)
    reach = r * 1.9
    if contact == "C":
        lines = [0.0]
    elif contact == "X":
        lines = [35.0, -35.0]
    else:
        lines = [30.0 * lean]
    for deg in lines:
        a = math.radians(deg)
        dx, dy = math.cos(a) * reach, math.sin(a) * reach
        # Towards the axis (direction s) the line climbs by `deg` (y down: negative dy).
        cv.line(cx - s * dx, cy + dy, cx + s * dx, cy - dy, 1.3, BLACK)


def spacer(cv, x_out, x_in, y0, y1):
    t = abs(x_in - x_out)
    s = 1 if x_in > x_out else -1
    ring = t * 0.36
    outer = sorted((x_out, x_out + s * ring))
    inner = sorted((x_in - s * ring, x_in))
    box(cv, outer[0], y0, outer[1], y1, SPACER)
    box(cv, inner[0], y0, inner[1], y1, SPACER)


def side_section(cv, code, x_out, x_in, y0, y1):
    """The whole arrangement of a style on one side of the axis, axially from y0 to y1."""
    pair, spacers, arrangement = STYLES[code]
    if not pair:
        bearing_section(cv, x_out, x_in, y0, y1, arrangement, 1)
        return
    h = y1 - y0
    w = h / 3 if spacers else h / 2
    # Back-to-back: the contact lines spread apart towards the axis; face-to-face: they meet.
    lean = 1 if arrangement == "B" else -1
    bearing_section(cv, x_out, x_in, y0, y0 + w, "A", lean)
    if spacers:
        spacer(cv, x_out, x_in, y0 + w, y1 - w)
    bearing_section(cv, x_out, x_in, y1 - w, y1, "A", -lean)


def full_section(cv, code, cx, r_out, r_in, y0, y1):
    """Both sides of the axis and the axis itself."""
    side_section(cv, code, cx - r_out, cx - r_in, y0, y1)
    side_section(cv, code, cx + r_out, cx + r_in, y0, y1)


def axial_extent(code, cy, single):
    pair, spacers, _ = STYLES[code]
    h = single * (3 if spacers else 2) if pair else single
    return cy - h / 2, cy + h / 2


# ---------------------------------------------------------------------------------------------
# The pictures


def styles_picture():
    cv = Canvas(693, 693, WHITE)
    cols = [(8, 193), (208, 401), (416, 601)]
    rows = [(24, 145, 116), (160, 313, 292)]  # top, bottom, bottom of the drawing (caption below)
    for i, code in enumerate(CELL_ORDER):
        (x0, x1), (y0, y1, yd) = cols[i % 3], rows[i // 3]
        outline(cv, x0, y0, x1, y1, 1.0, GRID)
        cx = (x0 + x1) / 2
        cy = (y0 + 4 + yd) / 2
        single = (yd - y0 - 12) / (3 if STYLES[code][1] else 2) if STYLES[code][0] else (yd - y0 - 12) * 0.55
        a, b = axial_extent(code, cy, single)
        dashed(cv, cx, y0 + 3, cx, yd + 2, AXIS)
        full_section(cv, code, cx, 78, 50, a, b)
    return cv


def section_geometry(code, cx, cy, r_out, r_in):
    single = 58 if STYLES[code][0] and not STYLES[code][1] else 48 if STYLES[code][0] else 70
    y0, y1 = axial_extent(code, cy, single)
    return cx, r_out, r_in, y0, y1


def size_picture(code):
    cv = Canvas(619, 426, WHITE)
    # The boxes lie around the drawing: outer diameter above, bore below, the heights beside it.
    cx, r_out, r_in, y0, y1 = section_geometry(code, 247, 215, 130, 82)
    dashed(cv, cx, y0 - 40, cx, y1 + 40, AXIS)
    full_section(cv, code, cx, r_out, r_in, y0, y1)
    # Outer diameter above the bearing, bore below it: extension lines and a double arrow.
    top, bottom = y0 - 28, y1 + 28
    for x in (cx - r_out, cx + r_out):
        cv.line(x, y0 - 3, x, top - 8, 1.0, DIM)
    arrow(cv, cx - r_out, top, cx + r_out, top, DIM, 1.6, 10, both=True)
    for x in (cx - r_in, cx + r_in):
        cv.line(x, y1 + 3, x, bottom + 8, 1.0, DIM)
    arrow(cv, cx - r_in, bottom, cx + r_in, bottom, DIM, 1.6, 10, both=True)
    # The height range: left (minimum) and right (maximum).
    for x_edge, x_dim in ((cx - r_out, cx - r_out - 20), (cx + r_out, cx + r_out + 20)):
        for y in (y0, y1):
            cv.line(x_edge - 3 if x_dim < x_edge else x_edge + 3, y, x_dim + (-8 if x_dim < x_edge else 8), y, 1.0, DIM)
        arrow(cv, x_dim, y0, x_dim, y1, DIM, 1.6, 10, both=True)
    return cv


def load_picture(code):
    cv = Canvas(619, 426, WHITE)
    cx, r_out, r_in, y0, y1 = section_geometry(code, 310, 228, 190, 130)
    dashed(cv, cx, 90, cx, y1 + 60, AXIS)
    full_section(cv, code, cx, r_out, r_in, y0, y1)
    ym = (y0 + y1) / 2
    # Radial load from the left, onto the outer ring.
    arrow(cv, 24, ym - 24, cx - r_out - 4, ym - 24, LOAD, 3.0, 14)
    if code != "C":
        # Axial load down the axis onto the bearing; the moment turns about a point on the axis.
        arrow(cv, cx + 14, 92, cx + 14, y0 - 6, LOAD, 3.0, 14)
        arc_arrow(cv, cx + 14, 50, 34, 20, 160, 380, LOAD, 2.4, 12)
    # Speed: the shaft turning, below the bearing.
    arc_arrow(cv, cx, y1 + 42, 70, 14, 110, 400, DIM, 2.2, 11)
    return cv


def thumbnail(code):
    cv = Canvas(160, 112, WHITE)
    cx, cy = 80, 56
    single = 30 if STYLES[code][0] and not STYLES[code][1] else 24 if STYLES[code][0] else 44
    a, b = axial_extent(code, cy, single)
    dashed(cv, cx, 4, cx, 108, AXIS)
    full_section(cv, code, cx, 72, 44, a, b)
    return cv


# ---------------------------------------------------------------------------------------------
# 8-bit palette bitmap: a 6 x 6 x 6 colour cube and 40 further greys.


def palette():
    levels = [0, 51, 102, 153, 204, 255]
    pal = [(r, g, b) for r in levels for g in levels for b in levels]
    greys = [round(i * 255 / 41) for i in range(1, 41)]
    pal += [(v, v, v) for v in greys]
    return pal


PALETTE = palette()
GREY_INDEX = sorted([(c[0], i) for i, c in enumerate(PALETTE) if c[0] == c[1] == c[2]])


def index_of(c):
    r, g, b = c
    if max(r, g, b) - min(r, g, b) <= 6:
        v = (r + g + b) // 3
        return min(GREY_INDEX, key=lambda gi: abs(gi[0] - v))[1]
    q = [min(5, (x + 25) // 51) for x in c]
    return q[0] * 36 + q[1] * 6 + q[2]


def bmp8_bytes(pixels):
    h, w = len(pixels), len(pixels[0])
    stride = (w + 3) & ~3
    cache = {}
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for c in row:
            k = cache.get(c)
            if k is None:
                k = cache[c] = index_of(c)
            line.append(k)
        line += b"\0" * (stride - len(line))
        body += line
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(body), 2835, 2835, len(PALETTE), 0)
    offset = 14 + len(info) + len(table)
    head = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    return head + info + table + bytes(body)


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {"STYLES.BMP": styles_picture}
    for code in STYLES:
        files[code + "-S.BMP"] = lambda code=code: size_picture(code)
        files[code + "-L.BMP"] = lambda code=code: load_picture(code)
        files["T-" + code + ".BMP"] = lambda code=code: thumbnail(code)
    only = sys.argv[1:]
    for name, make in files.items():
        if only and name not in only:
            continue
        data = bmp8_bytes(make().pixels())
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        print("wrote %s (%d bytes)" % (name, len(data)))


if __name__ == "__main__":
    main()
