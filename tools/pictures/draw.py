"""Pixel drawings of thin-section bearings for the product pages and the picture gallery.

Everything is computed per pixel from a few shapes (rings, balls, rollers, gear teeth, text-free
section drawings) with simple shading, so that the pictures are reproducible and need nothing but
the standard library.
"""
import math


def _clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


class Canvas:
    def __init__(self, width, height, top=(232, 238, 246), bottom=(170, 182, 200)):
        self.width = width
        self.height = height
        self.px = [[mix(top, bottom, y / max(1, height - 1)) for _ in range(width)]
                   for y in range(height)]

    def rows(self):
        return [[(_clamp(r), _clamp(g), _clamp(b)) for (r, g, b) in row] for row in self.px]

    def blend(self, x, y, colour, alpha):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = mix(self.px[y][x], colour, alpha)

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        for y in range(max(0, int(y0)), min(self.height, int(y1))):
            for x in range(max(0, int(x0)), min(self.width, int(x1))):
                self.blend(x, y, colour, alpha)

    def line(self, x0, y0, x1, y1, colour, width=1.0):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        r = width / 2
        for i in range(n + 1):
            t = i / n
            cx, cy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for y in range(int(cy - r), int(cy + r) + 1):
                for x in range(int(cx - r), int(cx + r) + 1):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.25:
                        self.blend(x, y, colour, 1.0)

    def shadow(self, cx, cy, rx, ry, strength=0.35):
        for y in range(max(0, int(cy - ry)), min(self.height, int(cy + ry) + 1)):
            for x in range(max(0, int(cx - rx)), min(self.width, int(cx + rx) + 1)):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if d < 1:
                    self.blend(x, y, (40, 44, 52), strength * (1 - d))

    def bearing(self, cx, cy, radius, section=0.12, balls=24, tilt=0.62, steel=(196, 200, 208),
                rollers=False, teeth=0, seal=None, ball_colour=None):
        """A bearing seen at an angle: outer ring, balls (or rollers) and inner ring.

        radius is the outer radius in pixels; section the radial cross section as a fraction of
        the radius; tilt the ratio of the ellipse's height to its width (1 = seen face on).
        """
        ro = radius
        ri_outer = radius * (1 - section)              # bore of the outer ring
        pitch = radius * (1 - section * 1.5)
        ro_inner = radius * (1 - section * 2.0)        # outer surface of the inner ring
        bore = radius * (1 - section * 3.0)
        ball_r = section * radius * 0.55
        light = (-0.6, -0.8)
        tooth_depth = radius * 0.05 if teeth else 0
        ball_colour = ball_colour or (225, 228, 235)
        extent = ro + tooth_depth + 2
        for y in range(max(0, int(cy - extent * tilt - 8)), min(self.height, int(cy + extent * tilt + 8))):
            dy = (y - cy) / tilt
            row = self.px[y]
            for x in range(max(0, int(cx - extent)), min(self.width, int(cx + extent) + 1)):
                dx = x - cx
                r = math.hypot(dx, dy)
                if r > ro + tooth_depth or r < bore:
                    continue
                ang = math.atan2(dy, dx)
                colour = None
                if teeth and ro <= r <= ro + tooth_depth:
                    phase = (ang / (2 * math.pi) * teeth) % 1.0
                    if abs(phase - 0.5) < 0.22 * (1 - (r - ro) / tooth_depth) + 0.08:
                        colour = mix(steel, (90, 94, 104), 0.35 + 0.3 * math.cos(ang - 0.9))
                elif ri_outer <= r <= ro or bore <= r <= ro_inner:
                    # A ring face: brighter towards the light, a little darker near its edges.
                    lit = 0.5 + 0.5 * (math.cos(ang) * light[0] + math.sin(ang) * light[1])
                    inner = r <= ro_inner
                    lo, hi = (bore, ro_inner) if inner else (ri_outer, ro)
                    edge = min(r - lo, hi - r) / max(1.0, (hi - lo) / 2)
                    shade = 0.72 + 0.28 * lit
                    colour = tuple(c * shade for c in steel)
                    colour = mix((70, 74, 82), colour, min(1.0, 0.55 + edge))
                elif ro_inner < r < ri_outer:
                    colour = seal
                    if seal is None:
                        colour = (58, 60, 66)
                        n = balls
                        k = round(ang / (2 * math.pi) * n)
                        ba = k * 2 * math.pi / n
                        bx, by = pitch * math.cos(ba), pitch * math.sin(ba)
                        if rollers:
                            # A roller: a short cylinder across the gap, crossed alternately.
                            u = (dx - bx) * math.cos(ba) + (dy - by) * math.sin(ba)
                            v = -(dx - bx) * math.sin(ba) + (dy - by) * math.cos(ba)
                            half = ball_r * (0.95 if k % 2 else 0.7)
                            if abs(u) < ball_r * 0.95 and abs(v) < half:
                                t = 0.5 + 0.5 * math.cos(v / half * 1.4)
                                colour = mix((120, 124, 132), ball_colour, t)
                        else:
                            d = math.hypot(dx - bx, dy - by)
                            if d < ball_r:
                                nz = math.sqrt(max(0.0, 1 - (d / ball_r) ** 2))
                                nx, ny = (dx - bx) / ball_r, (dy - by) / ball_r
                                diff = max(0.0, -0.5 * nx - 0.6 * ny + 0.62 * nz)
                                spec = max(0.0, -0.35 * nx - 0.45 * ny + 0.82 * nz) ** 24
                                colour = tuple(c * (0.35 + 0.65 * diff) + 255 * spec
                                               for c in ball_colour)
                if colour is not None:
                    row[x] = colour


def section_drawing(c, x0, y0, scale, style="radial"):
    """A technical cross-section drawing: two rings around a ball, hatched, with centre lines."""
    ink = (20, 40, 110)
    w, h = 10 * scale, 10 * scale
    ball = 3.2 * scale
    bx, by = x0 + w / 2, y0 + h
    rings = [(x0, y0, x0 + w, y0 + h - ball * 0.45), (x0, y0 + h + ball * 0.45, x0 + w, y0 + 2 * h)]
    for (a, b, cc, d) in rings:
        for y in range(int(b), int(d)):
            for x in range(int(a), int(cc)):
                if math.hypot(x - bx, y - by) < ball * 1.08:
                    continue
                edge = x in (int(a), int(cc) - 1) or y in (int(b), int(d) - 1)
                hatch = (x + y) % 9 == 0
                if edge:
                    c.blend(x, y, ink, 1.0)
                elif hatch:
                    c.blend(x, y, ink, 0.7)
                else:
                    c.blend(x, y, (255, 255, 255), 0.85)
    for y in range(int(by - ball - 1), int(by + ball + 2)):
        for x in range(int(bx - ball - 1), int(bx + ball + 2)):
            d = math.hypot(x - bx, y - by)
            if abs(d - ball) < 0.9:
                c.blend(x, y, ink, 1.0)
            elif d < ball:
                c.blend(x, y, (255, 255, 255), 1.0)
    if style == "angular":
        c.line(bx - ball * 1.6, by + ball * 1.6, bx + ball * 1.6, by - ball * 1.6, (200, 30, 30), 1.2)
    elif style == "four-point":
        c.line(bx - ball * 1.6, by + ball * 1.6, bx + ball * 1.6, by - ball * 1.6, (200, 30, 30), 1.2)
        c.line(bx - ball * 1.6, by - ball * 1.6, bx + ball * 1.6, by + ball * 1.6, (200, 30, 30), 1.2)
    else:
        c.line(bx, by - ball * 1.8, bx, by + ball * 1.8, (200, 30, 30), 1.2)
    c.line(x0 - 0.5 * scale, by, x0 + w + 0.5 * scale, by, (60, 60, 60), 0.8)
