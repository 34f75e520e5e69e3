#!/usr/bin/env python3
"""Draws the bearing-style pictures of the load-life results screen and its printout.

Writes (under content/bkground/), for each style C (radial contact), X (four-point contact),
DB (back-to-back pair) and DF (face-to-face pair):
  T-<style>.BMP   the screen's style picture (Form19.Image1, 3015 x 2295 twips: 201 x 153 px):
                  the section through the rings and ball(s) with the lines of contact
  <style>-L.BMP   the printout's load diagram (Form19.Picture1, painted in its own size,
                  380 x 390 px): the section with the load arrows where the printout writes the
                  radial load (left, 3700 twips down), the axial and moment loads (top right) and the
                  speed (bottom).

Run from anywhere: python3 tools/make_style_pictures.py. The output is deterministic.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from image_files import bmp_bytes  # noqa: E402
from make_pictures import Canvas  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "bkground")

STEEL = (120, 130, 150)
DARK = (40, 45, 60)
BALL = (70, 80, 110)
RED = (200, 16, 46)
BLUE = (20, 60, 170)
GREEN = (0, 128, 0)
WHITE = (255, 255, 255)

# Contact lines of each style: (angle in degrees from the radial direction, ball offset in ball
# diameters along the axis).
STYLES = {
    "C": [[0]],
    "X": [[35, -35]],
    "DB": [[35], [-35]],
    "DF": [[-35], [35]],
}


def section(cv, cx, cy, d, style):
    """Outer ring above, inner ring below, the balls between, at ball diameter d."""
    rows = STYLES[style]
    n = len(rows)
    half = d * (0.9 + n * 0.75)
    # The pair's two bearings are drawn side by side; each ring is one block per bearing.
    for k in range(n):
        x0 = cx - half + k * 2 * half / n
        x1 = x0 + 2 * half / n - (d * 0.08 if n > 1 else 0)
        cv.rect(x0, cy - 1.45 * d, x1, cy - 0.35 * d, STEEL)
        cv.rect(x0, cy + 0.35 * d, x1, cy + 1.45 * d, STEEL)
    for k, angles in enumerate(rows):
        bx = cx - half + (k + 0.5) * 2 * half / n
        cv.circle(bx, cy, d / 2, WHITE)
        cv.circle(bx, cy, d / 2 * 0.98, BALL)
        for a in angles:
            t = math.radians(a)
            dx, dy = math.sin(t) * d * 0.95, math.cos(t) * d * 0.95
            cv.line(bx - dx, cy - dy, bx + dx, cy + dy, max(1.2, d * 0.03), RED)
    cv.line(cx - half - d * 0.3, cy, cx + half + d * 0.3, cy, 0.8, DARK)


def arrow(cv, x0, y0, x1, y1, width, colour):
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    head = width * 4
    bx, by = x1 - ux * head, y1 - uy * head
    cv.line(x0, y0, bx, by, width, colour)
    cv.polygon([(x1, y1), (bx - uy * head * 0.6, by + ux * head * 0.6), (bx + uy * head * 0.6, by - ux * head * 0.6)],
               colour)


def arc_arrow(cv, cx, cy, r, a0, a1, width, colour):
    steps = 40
    pts = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
            cy - r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
    for p, q in zip(pts, pts[1:-4]):
        cv.line(p[0], p[1], q[0], q[1], width, colour)
    arrow(cv, pts[-6][0], pts[-6][1], pts[-1][0], pts[-1][1], width, colour)


def style_picture(style):
    cv = Canvas(201, 153)
    section(cv, 100, 76, 44 if style in ("DB", "DF") else 52, style)
    return cv


def load_diagram(style):
    cv = Canvas(380, 390)
    cx, cy = 190, 235
    section(cv, cx, cy, 60 if style in ("DB", "DF") else 70, style)
    # Shaft centre line below the section, and the radial load pressing on the inner ring.
    cv.line(20, 330, 360, 330, 1.0, DARK)
    arrow(cv, 10, cy + 18, cx - 130, cy + 18, 4, RED)
    if style != "C":
        arrow(cv, 300, 68, 370, 68, 4, BLUE)            # axial load
        arc_arrow(cv, 345, 26, 18, 200, -20, 3, BLUE)   # moment
    arc_arrow(cv, 190, 372, 14, 120, -200, 3, GREEN)    # rotation
    return cv


def main():
    os.makedirs(OUT, exist_ok=True)
    for style in STYLES:
        for name, cv in ((f"T-{style}.BMP", style_picture(style)), (f"{style}-L.BMP", load_diagram(style))):
            with open(os.path.join(OUT, name), "wb") as f:
                f.write(bmp_bytes(cv.pixels()))


if __name__ == "__main__":
    main()
