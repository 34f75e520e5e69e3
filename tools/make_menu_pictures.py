#!/usr/bin/env python3
"""Draws the pictures of the main menu's flow buttons.

Writes (under content/icons/)
  menu/<button>.bmp   a 32 x 32 pictogram for each flow button of the main menu (Form3), shown
                      above the button's caption; named for the button's role (Bearing Training
                      shows the training show's icons/offmoniter.ico instead)

Each pictogram sits on a white tile so that it reads the same on any button face. Pixels are
drawn at three times the size and averaged down (make_pictures.Canvas).

Run from anywhere: python3 tools/make_menu_pictures.py. The output is deterministic.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from image_files import bmp_bytes  # noqa: E402
from make_pictures import NAVY, RED, WHITE, Canvas, draw_bearing, rgb  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "icons")
N = 32
GREY = rgb(0x8A8F99)
STEEL = rgb(0xB8C4D6)
GREEN = rgb(0x2E8B57)
ORANGE = rgb(0xE07B00)


def tile():
    cv = Canvas(N, N, rgb(0xD8DCE3))
    cv.rect(1, 1, N - 1, N - 1, WHITE)
    return cv


def page(cv, x0=8, y0=4, x1=24, y1=28, lines=5):
    cv.rect(x0, y0, x1, y1, GREY)
    cv.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, WHITE)
    for k in range(lines):
        y = y0 + 5 + k * 4
        if y + 1 < y1 - 2:
            cv.rect(x0 + 3, y, x1 - 3 - (k % 2) * 3, y + 1, NAVY)


def arrow(cv, x0, y0, x1, y1, colour, width=2.2, head=5):
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    bx, by = x1 - ux * head, y1 - uy * head
    cv.line(x0, y0, bx, by, width, colour)
    cv.polygon([(x1, y1), (bx - uy * head * 0.7, by + ux * head * 0.7), (bx + uy * head * 0.7, by - ux * head * 0.7)],
               colour)


def bearing(cv, r=12, cx=16, cy=16):
    draw_bearing(cv, cx, cy, r, 10, NAVY, STEEL, WHITE)


def introduction():
    cv = tile()
    page(cv)
    return cv


def application_form():
    cv = tile()
    page(cv, 6, 4, 22, 28)
    cv.line(27, 9, 17, 24, 2.5, ORANGE)
    cv.polygon([(17, 24), (16, 27), (18.6, 25.2)], NAVY)
    return cv


def question():
    cv = tile()
    cv.line(16, 28, 16, 17, 2.5, NAVY)
    arrow(cv, 16, 17, 6, 6, NAVY)
    arrow(cv, 16, 17, 26, 6, GREEN)
    return cv


def style():
    cv = tile()
    bearing(cv)
    return cv


def sizes():
    cv = tile()
    draw_bearing(cv, 16, 14, 9, 9, NAVY, STEEL, WHITE)
    arrow(cv, 12, 27, 5, 27, RED, 1.5, 3.5)
    arrow(cv, 20, 27, 27, 27, RED, 1.5, 3.5)
    cv.rect(5, 24, 6, 30, RED)
    cv.rect(26, 24, 27, 30, RED)
    return cv


def loads():
    cv = tile()
    cv.rect(4, 23, 28, 28, NAVY)
    arrow(cv, 16, 3, 16, 22, RED, 3, 7)
    return cv


def search():
    cv = tile()
    cv.ring(13, 13, 9, 6.5, NAVY)
    cv.line(19.5, 19.5, 28, 28, 3.5, NAVY)
    return cv


def model_number():
    cv = tile()
    cv.rect(3, 9, 29, 24, GREY)
    cv.rect(4, 10, 28, 23, WHITE)
    for k, colour in enumerate([NAVY, NAVY, NAVY, RED, RED]):
        cv.rect(6 + k * 4.5, 14, 9 + k * 4.5, 19, colour)
    return cv


def data_sheet():
    cv = tile()
    page(cv, 7, 3, 25, 29, 2)
    draw_bearing(cv, 16, 20, 6.5, 8, NAVY, STEEL, WHITE)
    return cv


def axial_play():
    cv = tile()
    cv.rect(13, 6, 19, 26, STEEL)
    arrow(cv, 13, 16, 3, 16, RED, 2.2, 5)
    arrow(cv, 19, 16, 29, 16, RED, 2.2, 5)
    return cv


def deflection():
    cv = tile()
    cv.rect(4, 4, 5.5, 28, GREY)
    cv.rect(4, 26.5, 28, 28, GREY)
    pts = [(5 + t * 22, 27 - 20 * (t ** 0.6)) for t in [k / 12 for k in range(13)]]
    for a, b in zip(pts, pts[1:]):
        cv.line(a[0], a[1], b[0], b[1], 2, NAVY)
    return cv


def preload_torque():
    cv = tile()
    cv.ring(16, 16, 11, 8.5, NAVY)
    cv.rect(16, 3, 29, 16, WHITE)
    arrow(cv, 24, 8, 27.2, 17, RED, 2.2, 5)
    cv.circle(16, 16, 3, NAVY)
    return cv


def life():
    cv = tile()
    cv.circle(16, 16, 13, NAVY)
    cv.circle(16, 16, 11, WHITE)
    cv.line(16, 16, 16, 8, 2, NAVY)
    cv.line(16, 16, 22, 19, 2, RED)
    return cv


def quit_program():
    cv = tile()
    cv.line(8, 8, 24, 24, 4, RED)
    cv.line(24, 8, 8, 24, 4, RED)
    return cv


def temp_fits():
    cv = tile()
    cv.rect(14, 4, 18, 22, GREY)
    cv.rect(15, 5, 17, 22, WHITE)
    cv.rect(15, 12, 17, 23, RED)
    cv.circle(16, 25, 4, RED)
    return cv


def pictures():
    cv = tile()
    cv.rect(3, 6, 29, 26, GREY)
    cv.rect(4, 7, 28, 25, rgb(0xBFE3FF))
    cv.polygon([(4, 25), (13, 13), (20, 22), (23, 18), (28, 25)], GREEN)
    cv.circle(22, 12, 2.5, ORANGE)
    return cv


def fax_cover():
    cv = tile()
    page(cv, 9, 3, 25, 20, 3)
    cv.rect(4, 18, 28, 29, NAVY)
    cv.rect(7, 21, 20, 23, WHITE)
    return cv


PICTURES = {
    "introduction.bmp": introduction,
    "application_form.bmp": application_form,
    "part_number_known.bmp": question,
    "set_style.bmp": style,
    "set_sizes.bmp": sizes,
    "load_input.bmp": loads,
    "search_results.bmp": search,
    "enter_model_number.bmp": model_number,
    "data_sheet.bmp": data_sheet,
    "axial_play.bmp": axial_play,
    "deflection.bmp": deflection,
    "preload_torque.bmp": preload_torque,
    "life.bmp": life,
    "quit.bmp": quit_program,
    "temp_fits.bmp": temp_fits,
    "pictures.bmp": pictures,
    "fax_cover.bmp": fax_cover,
}


def main():
    os.makedirs(os.path.join(OUT, "menu"), exist_ok=True)
    for name, draw in PICTURES.items():
        with open(os.path.join(OUT, "menu", name), "wb") as f:
            f.write(bmp_bytes(draw().pixels()))
    print("wrote %d pictures under %s" % (len(PICTURES), os.path.join(OUT, "menu")))


if __name__ == "__main__":
    main()
