#!/usr/bin/env python3
"""Draws the pictures of the start screen and the About box.

Writes (under content/bkground/)
  background.jpg     start screen Form1.Image1: fills the 9465 x 6810 twip window (631 x 454 px)
  logo.bmp           start screen Form1.Image2: the VELMAR lettering beside a bearing
  saltire.bmp        start screen Form1.Image3 and Image4 ("Saltire"): a small flag
  islands.jpg        start screen Form1.Image5 ("The Islands"): islands in a calm sea
  aboutdrawing.wmf   About box Form4.Image1: a vector drawing of a bearing, front view and section
  aboutphoto.jpg     About box Form4.Image2: a photograph-style rendering of a bearing

Pixels are drawn at three times the size and averaged down, so edges are smooth. JPEG files are
real baseline JPEG (JFIF, 4:4:4, the standard tables of the JPEG specification's annex K), BMP
files 24-bit Windows bitmaps (both written by image_files.py), and the drawing a placeable Windows
metafile that uses only the record types of the maker's logo (see make_logo.py), so the program's
metafile player draws it.

Run from anywhere: python3 tools/make_pictures.py. The output is deterministic.
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_logo  # noqa: E402  (the logo's lettering and metafile writer)
from image_files import bmp_bytes, jpeg_bytes  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "bkground")
SS = 3  # supersampling factor


def rgb(h):
    return ((h >> 16) & 255, (h >> 8) & 255, h & 255)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


# ---------------------------------------------------------------------------------------------
# Raster canvas


class Canvas:
    """An RGB picture drawn at SS times its size; coordinates are in output pixels."""

    def __init__(self, width, height, colour=(255, 255, 255)):
        self.w, self.h = width, height
        self.W, self.H = width * SS, height * SS
        self.rows = [[colour] * self.W for _ in range(self.H)]

    def _span_rows(self, y0, y1):
        a = max(0, int(math.floor(y0 * SS)))
        b = min(self.H, int(math.ceil(y1 * SS)))
        for j in range(a, b):
            yield j, (j + 0.5) / SS

    def _fill(self, j, x0, x1, colour, alpha):
        a = max(0, int(round(x0 * SS)))
        b = min(self.W, int(round(x1 * SS)))
        if b <= a:
            return
        row = self.rows[j]
        if alpha >= 1:
            row[a:b] = [colour] * (b - a)
        else:
            for i in range(a, b):
                row[i] = mix(row[i], colour, alpha)

    def vgradient(self, y0, y1, c0, c1):
        for j, y in self._span_rows(y0, y1):
            t = min(1.0, max(0.0, (y - y0) / max(1e-9, y1 - y0)))
            self.rows[j] = [mix(c0, c1, t)] * self.W

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        for j, _ in self._span_rows(y0, y1):
            self._fill(j, x0, x1, colour, alpha)

    def ellipse(self, cx, cy, rx, ry, colour, alpha=1.0, inner=None):
        """A filled ellipse, or with inner=(rx, ry) a ring."""
        for j, y in self._span_rows(cy - ry, cy + ry):
            d = (y - cy) / ry
            if abs(d) >= 1:
                continue
            wo = rx * math.sqrt(1 - d * d)
            if inner and abs((y - cy) / inner[1]) < 1:
                wi = inner[0] * math.sqrt(1 - ((y - cy) / inner[1]) ** 2)
                self._fill(j, cx - wo, cx - wi, colour, alpha)
                self._fill(j, cx + wi, cx + wo, colour, alpha)
            else:
                self._fill(j, cx - wo, cx + wo, colour, alpha)

    def circle(self, cx, cy, r, colour, alpha=1.0):
        self.ellipse(cx, cy, r, r, colour, alpha)

    def ring(self, cx, cy, ro, ri, colour, alpha=1.0):
        self.ellipse(cx, cy, ro, ro, colour, alpha, inner=(ri, ri))

    def polygon(self, points, colour, alpha=1.0):
        ys = [p[1] for p in points]
        n = len(points)
        for j, y in self._span_rows(min(ys), max(ys)):
            xs = []
            for k in range(n):
                (x0, y0), (x1, y1) = points[k], points[(k + 1) % n]
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                self._fill(j, xs[k], xs[k + 1], colour, alpha)

    def line(self, x0, y0, x1, y1, width, colour, alpha=1.0):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour, alpha)

    def shade(self, x0, y0, x1, y1, fn):
        """Every subpixel of a box from fn(x, y) -> colour or None (leave as is)."""
        for j, y in self._span_rows(y0, y1):
            row = self.rows[j]
            for i in range(max(0, int(x0 * SS)), min(self.W, int(math.ceil(x1 * SS)))):
                c = fn((i + 0.5) / SS, y)
                if c is not None:
                    row[i] = c

    def pixels(self):
        """The picture at its own size: rows of (r, g, b)."""
        out = []
        n = SS * SS
        for y in range(self.h):
            src = self.rows[y * SS:(y + 1) * SS]
            row = []
            for x in range(self.w):
                r = g = b = 0
                for sr in src:
                    for c in sr[x * SS:(x + 1) * SS]:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                row.append(((r + n // 2) // n, (g + n // 2) // n, (b + n // 2) // n))
            out.append(row)
        return out


# ---------------------------------------------------------------------------------------------
# The pictures

NAVY = (31, 58, 147)
RED = (200, 16, 46)
WHITE = (255, 255, 255)


def draw_bearing(cv, cx, cy, r, balls, ring_colour, ball_colour, gap_colour, alpha=1.0):
    """A bearing seen from the front: outer ring, a circle of balls, inner ring."""
    section = r * 0.16
    ball = r * 0.085
    pitch = r - section - ball * 1.15
    cv.ring(cx, cy, r, r - section, ring_colour, alpha)
    cv.ring(cx, cy, r - section, pitch - ball * 1.2, gap_colour, alpha)
    for k in range(balls):
        a = 2 * math.pi * k / balls
        cv.circle(cx + pitch * math.cos(a), cy + pitch * math.sin(a), ball, ball_colour, alpha)
    inner = pitch - ball * 1.15
    cv.ring(cx, cy, inner, inner - section, ring_colour, alpha)


def background():
    cv = Canvas(631, 454)
    cv.vgradient(0, 454, rgb(0x0E1D45), rgb(0x3D63A0))
    # A large bearing on the right, low in contrast so that the title and buttons stay readable.
    draw_bearing(cv, 455, 200, 170, 22, rgb(0x8FA6CC), rgb(0xC9D5EA), rgb(0x213E78), alpha=0.45)
    # Red rule under the title line, stopping short of the bearing.
    cv.rect(30, 300, 330, 303, RED)
    cv.rect(30, 303, 330, 304, rgb(0x7A0A1C))
    return cv


def logo():
    w, h = 306, 100
    cv = Canvas(w, h, WHITE)
    s = w / make_logo.WIDTH
    sy = h / make_logo.HEIGHT
    cx, cy = 2088 * s, 2088 * sy
    cv.circle(cx, cy, 1800 * s, NAVY)
    cv.circle(cx, cy, 1500 * s, WHITE)
    for k in range(12):
        a = 2 * math.pi * k / 12
        cv.circle(cx + 1230 * s * math.cos(a), cy + 1230 * s * math.sin(a), 230 * s, NAVY)
    cv.circle(cx, cy, 960 * s, NAVY)
    cv.circle(cx, cy, 660 * s, WHITE)
    x0, top, pitch = 4300, 900, 1400
    for i, ch in enumerate("VELMAR"):
        outline, holes = make_logo.LETTERS[ch]
        cv.polygon([((x0 + i * pitch + x) * s, (top + y) * sy) for x, y in outline], NAVY)
        for hole in holes:
            cv.polygon([((x0 + i * pitch + x) * s, (top + y) * sy) for x, y in hole], WHITE)
    cv.rect(x0 * s, 3150 * sy, (x0 + 5 * pitch + 1150) * s, 3350 * sy, RED)
    return cv


def saltire():
    w, h = 60, 40
    cv = Canvas(w, h, rgb(0x005EB8))
    bar = h / 5
    cv.line(0, 0, w, h, bar, WHITE)
    cv.line(0, h, w, 0, bar, WHITE)
    return cv


def islands():
    w, h = 180, 120
    horizon = 70
    cv = Canvas(w, h)
    cv.vgradient(0, horizon, rgb(0x6FA8DC), rgb(0xDCEBF7))
    cv.circle(140, 28, 11, rgb(0xFFF4C8))
    cv.circle(140, 28, 16, rgb(0xFFF4C8), alpha=0.3)
    for x, rx, ry, c in [(38, 36, 22, 0x4F6B3A), (78, 26, 13, 0x5E7D45), (122, 20, 9, 0x6C8A52),
                         (160, 14, 6, 0x7D9866)]:
        cv.ellipse(x, horizon, rx, ry, rgb(c))
        cv.ellipse(x - rx * 0.2, horizon - ry * 0.35, rx * 0.45, ry * 0.45, rgb(c + 0x0F0F0F), alpha=0.6)
    cv.vgradient(horizon, h, rgb(0x2F6E9E), rgb(0x143C63))
    for k in range(9):
        y = horizon + 6 + k * 5.5
        x = (k * 37) % 150 + 5
        cv.rect(x, y, x + 18 + k * 2, y + 0.8, rgb(0xBFD9EE), alpha=0.55)
    for x, rx in [(38, 36), (78, 26), (122, 20)]:  # reflections
        cv.ellipse(x, horizon + 2, rx * 0.8, 2, rgb(0x3A5F50), alpha=0.5)
    return cv


def about_photo():
    w, h = 240, 180
    cx, cy = 120, 92
    ro, section = 78, 13
    balls = 20
    ball = 7.2
    pitch = ro - section - ball - 1.5
    ri_out = pitch - ball - 1.5
    light = (-0.5, -0.6, 0.62)

    def steel(theta, base):
        # Turned steel: brightness changes with the angle round the ring, as light caught by fine grooves.
        k = 0.55 + 0.3 * math.cos(2 * (theta + 0.9)) + 0.1 * math.cos(6 * theta)
        return tuple(min(255, max(0, round(base * k + 40))) for _ in range(3))

    def sphere(dx, dy, r):
        nz2 = 1 - (dx * dx + dy * dy) / (r * r)
        nx, ny, nz = dx / r, dy / r, math.sqrt(max(0.0, nz2))
        diffuse = max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
        specular = max(0.0, 2 * nz * (nx * light[0] + ny * light[1] + nz * light[2]) - light[2]) ** 24
        v = 60 + 150 * diffuse + 120 * specular
        return (min(255, round(v)), min(255, round(v * 1.01)), min(255, round(v * 1.04)))

    centres = [(cx + pitch * math.cos(2 * math.pi * k / balls), cy + pitch * math.sin(2 * math.pi * k / balls))
               for k in range(balls)]

    def fn(x, y):
        dx, dy = x - cx, y - cy
        r = math.hypot(dx, dy)
        theta = math.atan2(dy, dx)
        # Background: dark cloth with a soft light from the upper left, and the bearing's shadow.
        vignette = max(0.0, 1 - math.hypot(x - 70, y - 40) / 260)
        shadow = 0.55 if math.hypot(dx - 6, dy - 7) < ro + 2 and r >= ro else 1.0
        bg = tuple(round(v * shadow) for v in (28 + 50 * vignette, 30 + 52 * vignette, 38 + 60 * vignette))
        if r > ro:
            return bg
        if r > ro - section:
            c = steel(theta, 190)
            edge = min(r - (ro - section), ro - r)
            return c if edge > 1.2 else tuple(round(v * 0.75) for v in c)
        for bx, by in centres:
            if abs(x - bx) < ball and abs(y - by) < ball and (x - bx) ** 2 + (y - by) ** 2 < ball * ball:
                return sphere(x - bx, y - by, ball)
        if pitch - ball * 0.55 < r < pitch + ball * 0.55:
            return (150, 92, 38)  # phenolic separator
        if r > ri_out:
            return (18, 18, 22)
        if r > ri_out - section:
            c = steel(theta + 0.4, 170)
            edge = min(r - (ri_out - section), ri_out - r)
            return c if edge > 1.2 else tuple(round(v * 0.75) for v in c)
        return bg if r > 0 else bg

    cv = Canvas(w, h)
    cv.shade(0, 0, w, h, fn)
    return cv


def about_drawing():
    """Front view and section of a four-point bearing, as an engineering sketch (a metafile)."""
    W, H = 7200, 4320  # 5 by 3 inches
    m = make_logo.Metafile()
    m.record(0x0103, (8,))
    m.record(0x020B, (0, 0))
    m.record(0x020C, (H, W))
    m.record(0x0106, (1,))
    pen = m.create_null_pen()
    white = m.create_brush(0x00FFFFFF)
    navy = m.create_brush(0x00933A1F)
    steel = m.create_brush(0x00C8BEB4)
    dark = m.create_brush(0x00504840)
    red = m.create_brush(0x002E10C8)
    amber = m.create_brush(0x00266EB4)
    m.select(pen)
    m.select(white)
    m.rectangle(0, 0, W, H)

    # Front view.
    cx, cy, r = 2100, 2160, 1750
    m.select(navy)
    m.ellipse(cx, cy, r)
    m.select(steel)
    m.ellipse(cx, cy, r - 40)
    m.select(navy)
    m.ellipse(cx, cy, r - 300)
    m.select(white)
    m.ellipse(cx, cy, r - 340)
    m.select(amber)
    m.ellipse(cx, cy, 1270)
    m.select(white)
    m.ellipse(cx, cy, 1170)
    m.select(dark)
    for k in range(24):
        a = 2 * math.pi * k / 24
        m.ellipse(cx + round(1220 * math.cos(a)), cy + round(1220 * math.sin(a)), 135)
    m.select(navy)
    m.ellipse(cx, cy, 1050)
    m.select(steel)
    m.ellipse(cx, cy, 1010)
    m.select(navy)
    m.ellipse(cx, cy, 750)
    m.select(white)
    m.ellipse(cx, cy, 710)
    # Centre lines, dashed.
    m.select(red)
    for x in range(cx - 2000, cx + 2000, 260):
        m.rectangle(x, cy - 8, x + 170, cy + 8)
    for y in range(cy - 2000, cy + 2000, 260):
        m.rectangle(cx - 8, y, cx + 8, y + 170)

    # Section through the rings and a ball, enlarged.
    sx, sy, s = 5200, 2160, 1100  # centre and section size
    ball = 760
    m.select(navy)
    m.rectangle(sx - s // 2, sy - s - 260, sx + s // 2, sy - 260 + 0)  # outer ring
    m.rectangle(sx - s // 2, sy + 260, sx + s // 2, sy + s + 260)  # inner ring
    m.select(steel)
    m.rectangle(sx - s // 2 + 40, sy - s - 220, sx + s // 2 - 40, sy - 300)
    m.rectangle(sx - s // 2 + 40, sy + 300, sx + s // 2 - 40, sy + s + 220)
    m.select(white)
    m.ellipse(sx, sy, ball // 2 + 60)  # gothic-arch grooves, drawn as one clearance circle
    m.rectangle(sx - s // 2, sy - 260, sx + s // 2, sy + 260)
    m.select(dark)
    m.ellipse(sx, sy, ball // 2)
    m.select(white)
    m.ellipse(sx - 120, sy - 120, 70)
    # Contact lines at 45 degrees through the ball: the four-point contact.
    m.select(red)
    d, half = 700, 14
    for sgn in (1, -1):
        x0, y0, x1, y1 = sx - d, sy - sgn * d, sx + d, sy + sgn * d
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = round(-(y1 - y0) / length * half), round((x1 - x0) / length * half)
        m.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])
    # Width dimension with arrows.
    m.select(navy)
    y = sy + s + 560
    m.rectangle(sx - s // 2, y - 8, sx + s // 2, y + 8)
    m.polygon([(sx - s // 2, y), (sx - s // 2 + 160, y - 60), (sx - s // 2 + 160, y + 60)])
    m.polygon([(sx + s // 2, y), (sx + s // 2 - 160, y - 60), (sx + s // 2 - 160, y + 60)])
    m.rectangle(sx - s // 2 - 8, sy + s + 300, sx - s // 2 + 8, y + 120)
    m.rectangle(sx + s // 2 - 8, sy + s + 300, sx + s // 2 + 8, y + 120)

    standard = m.standard_bytes()
    words = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, W, H, 1440, 0)
    checksum = 0
    for (v,) in struct.iter_unpack("<H", words):
        checksum ^= v
    return words + struct.pack("<H", checksum) + standard


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {
        "background.jpg": lambda: jpeg_bytes(background().pixels()),
        "logo.bmp": lambda: bmp_bytes(logo().pixels()),
        "saltire.bmp": lambda: bmp_bytes(saltire().pixels()),
        "islands.jpg": lambda: jpeg_bytes(islands().pixels()),
        "aboutphoto.jpg": lambda: jpeg_bytes(about_photo().pixels()),
        "aboutdrawing.wmf": about_drawing,
    }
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
