#!/usr/bin/env python3
"""Draws the pictures of the application form and the fax cover sheet.

Writes (under content/)
  icons/TRFFC10A.ICO    the completeness light of a complete tab: a traffic light, green lamp lit
  icons/TRFFC10B.ICO    the light of a partly filled tab: yellow lamp lit
  icons/TRFFC10C.ICO    the light of an empty tab: red lamp lit
  pictures/fax_bearing.bmp   the fax cover sheet's bearing picture: 120 x 120 pixels, 256 colours,
                             a thin-section ball bearing cut open to show its balls

The icons are 32 x 32 pixels with 32-bit colour and an alpha channel (and the AND mask readers of
older icons use). Pixels are drawn at three times the size and averaged down (make_pictures.Canvas).

Run from anywhere: python3 tools/make_form_pictures.py. The output is deterministic.
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import NAVY, WHITE, Canvas, rgb  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content")
N = 32

HOUSING = rgb(0x2B2F36)
LIT = {"red": rgb(0xFF2A1A), "yellow": rgb(0xFFD21F), "green": rgb(0x22C83A)}
DARK = {"red": rgb(0x4A1512), "yellow": rgb(0x4A4012), "green": rgb(0x12401A)}
KEY = (255, 0, 255)  # the background colour, made transparent in the icons


def traffic_light(lit):
    cv = Canvas(N, N, KEY)
    cv.rect(10, 1, 22, 31, HOUSING)
    cv.rect(11, 2, 21, 30, rgb(0x3A3F48))
    for name, cy in (("red", 7), ("yellow", 16), ("green", 25)):
        cv.circle(16, cy, 4.2, rgb(0x15171B))
        cv.circle(16, cy, 3.6, LIT[name] if name == lit else DARK[name])
        if name == lit:
            cv.circle(14.8, cy - 1.2, 1.1, (255, 255, 255), 0.55)
    return cv


def ico_bytes(pixels):
    """A one-image icon file: 32-bit BGRA pixels (the key colour transparent) and an AND mask."""
    h, w = len(pixels), len(pixels[0])
    xor = bytearray()
    mask = bytearray()
    stride = ((w + 31) // 32) * 4
    for row in reversed(pixels):
        bits = bytearray(stride)
        for x, (r, g, b) in enumerate(row):
            # The averaged edge pixels mixed with the key colour: keep them opaque only where the
            # drawing dominates.
            keyish = abs(r - KEY[0]) < 60 and g < 60 and abs(b - KEY[2]) < 60
            if keyish:
                xor += bytes((0, 0, 0, 0))
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                xor += bytes((b, g, r, 255))
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + bytes(xor) + bytes(mask)
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w, h, 0, 0, 1, 32, len(image), 6 + 16)
    return header + entry + image


def palette_256():
    """A fixed palette: the 6 x 6 x 6 colour cube and 40 greys."""
    colours = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    colours += [(round(i * 255 / 39),) * 3 for i in range(40)]
    return colours


def bmp8_bytes(pixels):
    """An 8-bit (256-colour) Windows bitmap, each pixel the nearest colour of the fixed palette."""
    pal = palette_256()
    cache = {}

    def nearest(c):
        if c not in cache:
            cache[c] = min(range(len(pal)), key=lambda i: sum((a - b) ** 2 for a, b in zip(pal[i], c)))
        return cache[c]

    h, w = len(pixels), len(pixels[0])
    stride = (w + 3) & ~3
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray(nearest(c) for c in row)
        line += b"\0" * (stride - len(line))
        body += line
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in pal)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(body), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(table)
    head = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    return head + info + table + bytes(body)


def fax_bearing():
    """A thin-section bearing seen from the front, its upper right quarter cut away to the balls."""
    s = 120
    cv = Canvas(s, s, WHITE)
    c = s / 2
    steel, dark, ball = rgb(0xAEB8C6), rgb(0x5C6675), rgb(0xD6DCE4)
    ro, ri = 56, 40  # outer and inner edges of the bearing
    pitch = (ro + ri) / 2
    cv.ring(c, c, ro, ri, dark)
    cv.ring(c, c, ro - 1.5, ri + 1.5, steel)
    # The race gap between the rings, and the balls in it where the cut shows them.
    cv.ring(c, c, pitch + 2.2, pitch - 2.2, rgb(0x39414D))
    balls = 24
    for k in range(balls):
        a = 2 * math.pi * k / balls
        x, y = c + pitch * math.cos(a), c - pitch * math.sin(a)
        if 0 <= a <= math.pi / 2 + 1e-9:
            cv.circle(x, y, 5.6, rgb(0x39414D))
            cv.circle(x, y, 5.0, ball)
            cv.circle(x - 1.4, y - 1.4, 1.6, WHITE, 0.8)
    # The bore, and a navy outline.
    cv.ring(c, c, ri - 0.5, ri - 2.0, NAVY)
    cv.ring(c, c, ro, ro - 1.2, NAVY)
    return cv


def main():
    os.makedirs(os.path.join(OUT, "icons"), exist_ok=True)
    os.makedirs(os.path.join(OUT, "pictures"), exist_ok=True)
    for letter, lit in (("A", "green"), ("B", "yellow"), ("C", "red")):
        with open(os.path.join(OUT, "icons", "TRFFC10%s.ICO" % letter), "wb") as f:
            f.write(ico_bytes(traffic_light(lit).pixels()))
    with open(os.path.join(OUT, "pictures", "fax_bearing.bmp"), "wb") as f:
        f.write(bmp8_bytes(fax_bearing().pixels()))
    print("wrote the three light icons and the fax cover's bearing picture under %s" % OUT)


if __name__ == "__main__":
    main()
