#!/usr/bin/env python3
"""Draws the pictures and icons of the information screens.

Writes (under content/)
  bearing pictures/*.jpg        one picture per product page of the Bearing Types menu
  quorvels Pictures/*.JPG       the picture gallery's folder, first picture START.JPG
  icons/onmoniter.ico, icons/offmoniter.ico   the Bearing Training button while loading / idle
  icons/intro1.ico              the introduction viewer's window icon

Run from anywhere: python3 tools/pictures/make_info_pictures.py. The output is deterministic. The
picture names must match the product table in src/shell/bearing_types_menu.cpp; the shell tests
check that every page's picture exists.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))
from draw import Canvas, section_drawing  # noqa: E402
from image_files import jpeg_bytes  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))


def save_jpeg(canvas, folder, name):
    path = os.path.join(ROOT, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(jpeg_bytes(canvas.rows(), quality=88))


def single(section=0.12, balls=28, w=480, h=320, **kw):
    c = Canvas(w, h)
    c.shadow(w / 2, h * 0.56 + h * 0.3, w * 0.36, h * 0.08)
    c.bearing(w / 2, h * 0.5, min(w, h / 0.62) * 0.4, section=section, balls=balls, **kw)
    return c


def product_pictures():
    folder = "bearing pictures"
    save_jpeg(single(0.1, 36), folder, "lathmere.jpg")
    save_jpeg(single(0.13, 30, steel=(205, 196, 178)), folder, "lathmereinch.jpg")
    save_jpeg(single(0.1, 34, steel=(214, 218, 224)), folder, "stainless.jpg")
    save_jpeg(single(0.11, 30, ball_colour=(70, 72, 80)), folder, "hybrid.jpg")
    save_jpeg(single(0.12, 34, rollers=True), folder, "crossroller.jpg")
    save_jpeg(single(0.11, 30, teeth=72), folder, "gearring.jpg")
    save_jpeg(single(0.2, 22, w=400, h=360, steel=(150, 156, 168)), folder, "slewing.jpg")
    save_jpeg(single(0.12, 30, seal=(40, 70, 150)), folder, "sealed.jpg")
    save_jpeg(single(0.12, 30, steel=(190, 196, 206)), folder, "angular.jpg")

    c = Canvas(520, 300)
    for cx in (150, 370):
        c.shadow(cx, 255, 110, 20)
        c.bearing(cx, 150, 120, section=0.13, balls=26)
    save_jpeg(c, folder, "duplex.jpg")

    c = Canvas(520, 320)
    c.shadow(180, 265, 130, 22)
    c.bearing(180, 160, 150, section=0.12, balls=28)
    section_drawing(c, 370, 90, 10, "four-point")
    save_jpeg(c, folder, "fourpoint.jpg")

    # The ultra-thin series: a spread of rings of one very small cross section, of many bores.
    c = Canvas(600, 300, top=(240, 244, 250), bottom=(186, 196, 212))
    for cx, cy, r in ((130, 150, 110), (330, 120, 90), (480, 170, 100), (300, 235, 55), (520, 60, 40)):
        c.shadow(cx, cy + r * 0.55, r * 0.9, r * 0.12)
        c.bearing(cx, cy, r, section=0.05, balls=max(24, int(r * 0.9)))
    save_jpeg(c, folder, "manywispals.JPG")


def gallery_pictures():
    folder = "quorvels Pictures"
    c = Canvas(560, 340, top=(250, 246, 232), bottom=(196, 186, 160))
    c.shadow(200, 290, 150, 24)
    c.bearing(200, 170, 170, section=0.1, balls=36)
    section_drawing(c, 410, 100, 11, "radial")
    save_jpeg(c, folder, "START.JPG")

    c = Canvas(480, 320)
    c.bearing(120, 480, 520, section=0.06, balls=90, tilt=1.0)
    save_jpeg(c, folder, "RING DETAIL.JPG")

    c = Canvas(480, 300, top=(255, 255, 255), bottom=(236, 240, 246))
    section_drawing(c, 40, 60, 9, "radial")
    section_drawing(c, 180, 60, 9, "angular")
    section_drawing(c, 320, 60, 9, "four-point")
    save_jpeg(c, folder, "SECTION DRAWINGS.JPG")

    # A tall picture: the gallery shows it at the box's height.
    c = Canvas(240, 420)
    for i, cy in enumerate((90, 210, 330)):
        c.bearing(120, cy, 100, section=0.1 + 0.03 * i, balls=30 - 4 * i)
    save_jpeg(c, folder, "STACKED SET.JPG")

    save_jpeg(single(0.1, 30, w=420, h=300, teeth=64, seal=(150, 40, 40)), folder, "GEARED SEALED.JPG")


def ico(path, pixels):
    """Writes a 32 x 32, 32-bit icon; pixels: 32 rows of (r, g, b, a) from the top."""
    size = 32
    xor = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask = bytearray()
    for row in reversed(pixels):
        bits = 0
        for x, p in enumerate(row):
            if p[3] == 0:
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    data = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22) + image
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def monitor_icon(on):
    px = [[(0, 0, 0, 0)] * 32 for _ in range(32)]
    for y in range(3, 24):
        for x in range(2, 30):
            frame = y in (3, 23) or x in (2, 29)
            bezel = 4 <= y <= 22 and 3 <= x <= 28
            screen = 5 <= y <= 20 and 5 <= x <= 26
            if screen:
                if on:
                    t = (y - 5) / 15
                    colour = (int(40 + 60 * t), int(120 + 80 * (1 - t)), 230, 255)
                    if (x - 15) ** 2 + ((y - 12) * 1.2) ** 2 < 20 and (x - 15) ** 2 + ((y - 12) * 1.2) ** 2 > 6:
                        colour = (250, 250, 255, 255)
                else:
                    colour = (28, 32, 40, 255)
                px[y][x] = colour
            elif frame:
                px[y][x] = (60, 60, 66, 255)
            elif bezel:
                px[y][x] = (170, 172, 180, 255)
    for y in range(24, 28):
        for x in range(13, 19):
            px[y][x] = (120, 122, 130, 255)
    for y in range(28, 30):
        for x in range(8, 24):
            px[y][x] = (80, 82, 90, 255)
    if on:
        px[21][25] = px[21][26] = (60, 220, 60, 255)
    return px


def intro_icon():
    px = [[(0, 0, 0, 0)] * 32 for _ in range(32)]
    for y in range(32):
        for x in range(32):
            d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
            if d < 15:
                px[y][x] = (30, 70, 160, 255) if d > 12.5 else (245, 245, 250, 255)
    for y in range(13, 25):
        for x in range(14, 18):
            px[y][x] = (30, 70, 160, 255)
    for y in range(7, 11):
        for x in range(14, 18):
            px[y][x] = (30, 70, 160, 255)
    return px


def main():
    product_pictures()
    gallery_pictures()
    ico("icons/onmoniter.ico", monitor_icon(True))
    ico("icons/offmoniter.ico", monitor_icon(False))
    ico("icons/intro1.ico", intro_icon())


if __name__ == "__main__":
    main()
