#!/usr/bin/env python3
"""Generates the catalogue tables and plotter overlays of the installation folder.

    python3 tools/catalogue/generate_catalogue.py            # writes content/
    python3 tools/catalogue/generate_catalogue.py --check    # fails when content/ differs

Every number comes from the design rules in DESIGN_RULES.md (beside this file) and from the
public-standard values in iso_tables.py. Standard library only.
"""
import argparse
import math
import sys
from pathlib import Path

import iso_tables as iso

PI = 3.14159265359  # the value the program itself uses
MM_PER_IN = 25.4
STEEL_DENSITY_KG_PER_MM3 = 7.85e-6  # 7850 kg/m3, bearing steel

# Cross sections (mm): ball diameter (in), fillet radius the corners clear (mm, ISO 582 value),
# pocket pitch of the standard separator (in) of the angular family (phenolic ring R) and of the
# radial and four-point families (snap-in nylon P, whose fingers need thicker pocket walls),
# bores catalogued (mm).
SECTIONS = {
    8: dict(ball_in=0.15625, fillet_mm=0.3, std_pitch_in={"A": 0.171, "C": 0.191, "X": 0.191},
            bores=list(range(20, 161, 5))),
    13: dict(ball_in=0.25, fillet_mm=0.6, std_pitch_in={"A": 0.2717, "C": 0.305, "X": 0.305},
             bores=sorted(list(range(50, 251, 5)) + [114])),
    20: dict(ball_in=0.375, fillet_mm=1.0, std_pitch_in={"A": 0.410, "C": 0.457, "X": 0.457},
             bores=list(range(100, 401, 10))),
}

FAMILIES = ("A", "C", "X")
STANDARD_SEPARATOR = {"A": "R", "C": "P", "X": "P"}

# Shoulder (land) diameters as offsets from the pitch diameter, in ball diameters.
LAND_CX = 0.56        # radial and four-point contact: both lands at pitch -/+ 0.56 Dw
LAND_A_HIGH = 0.40    # angular contact: high shoulders at pitch -/+ 0.40 Dw
LAND_A_LOW = 0.70     # angular contact: low shoulder (counterbore) at pitch -/+ 0.70 Dw

# Precision classes: ISO 492 class of the diameter and width tolerances, and of the runouts.
PRECISION = {
    "0": ("Normal", "Normal"),
    "1": ("Normal", "6"),
    "2": ("Normal", "5"),
    "4": ("6", "6"),
    "6": ("5", "5"),
}
COATING_FILES = {"CLS0N.csv": "Normal", "CLS4N.csv": "6", "CLS6N.csv": "5"}
COATING_MIN_IN = 0.00005  # coating thickness per surface, least
COATING_MAX_IN = 0.00010  # coating thickness per surface, most

# Separators: code -> (description as the data sheet prints it, overlay stem).
SEPARATORS = {
    "P": ("P= Snap-In Nylon Separator", "SNAP"),
    "R": ("R= Phenolic Ring Separator", "RING"),
    "M": ("M= Machined Bronze Separator", "MACH"),
    "W": ("W= Formed Wire Separator", "WIRE"),
    "F": ("F= Full Complement", "FULL"),
    "S": ("S= Alternate Spacer Balls", "SPBALL"),
    "J": ("J= Steel Ribbon Separator", "RIBBON"),
    "N": ("N= Wide-Pocket Nylon Strip", "STRIP"),
    "ZP": ("P= PTFE Toroid Spacers", "TOROID"),
    "ZV": ("V= Vespel Toroid Spacers", "TOROID"),
    "ZS": ("S= Undersize Spacer Balls", "SPBALL"),
    "ZT": ("T= Cylindrical Slug Spacers", "SLUG"),
}
SEPARATOR_FILES = {
    "ASEPARATOR.CSV": ["R", "P", "M", "W", "F", "S", "J", "N", "ZP", "ZV", "ZS", "ZT"],
    "XSEPARATOR.CSV": ["P", "M", "W", "F", "S", "J", "N", "ZP", "ZV", "ZS", "ZT"],
}
# Separators whose speed is fixed from the pitch diameter (full complement and spacers).
FIXED_SPEED = {"A": {"F", "ZP", "S", "ZV", "ZS"}, "C": {"F", "ZS", "S", "ZT"},
               "X": {"F", "ZS", "S", "ZT"}}

# Speed coefficients, 1000 rpm x in (speed = coefficient x 1000 / bore in inches):
# grease coefficient of size index 1, precision classes 0, 1 and 4.
SPEED_BASE = {"P": 10.0, "R": 12.0, "M": 11.0, "W": 6.0, "J": 9.0, "N": 8.0,
              "ZP": 4.0, "ZV": 4.5, "ZT": 3.0}
SPEED_LUBRICATION = (1.0, 1.5, 2.0)       # grease, oil, oil mist
SPEED_PRECISION = (1.0, 1.25)            # classes 0, 1, 4; classes 2, 6
SPEED_SIZE = (1.0, 0.9, 0.8, 0.7)        # size index 1 to 4
SPEED_X_AXIAL = 1.0                      # four-point contact, purely axial load
SPEED_X_COMBINED = 0.7                   # four-point contact, any other load

# Preload letters K to Y: each range runs from the previous letter's high end to its own.
PRELOAD_STEPS = [0.0, 0.00005, 0.0001, 0.0002, 0.0003, 0.0004, 0.0005, 0.0006, 0.0008, 0.0010,
                 0.0012, 0.0015, 0.0018, 0.0021, 0.0025, 0.0030]

# Fit-up letters: (letter, low, high, kind), inches.
FITS = (
    [(c, lo, hi, "Clearance") for c, (lo, hi) in zip(
        "ABCDEFGHIJ",
        [(0.0, 0.0002), (0.0002, 0.0004), (0.0004, 0.0006), (0.0006, 0.0008), (0.0008, 0.0010),
         (0.0010, 0.0013), (0.0013, 0.0016), (0.0016, 0.0020), (0.0020, 0.0025),
         (0.0025, 0.0030)])]
    + [(c, lo, hi, "Preload") for c, lo, hi in zip("KLMNOPQRSTUVWXY", PRELOAD_STEPS, PRELOAD_STEPS[1:])]
    + [("Z", 0.0, 0.0, "Special")]
)


# --------------------------------------------------------------------------------------------
# Numbers


def num(value, decimals):
    text = f"{value:.{decimals}f}"
    if text.startswith("-") and float(text) == 0.0:
        text = text[1:]
    return text


def um_to_in(um, decimals):
    return round(um / 25400.0, decimals)


# --------------------------------------------------------------------------------------------
# Dimension tables


def shoulders(family, pitch_mm, ball_mm):
    """Reference diameters 1 to 3 and the mean inner and outer land diameters (mm)."""
    if family == "A":
        ref1 = pitch_mm - LAND_A_HIGH * ball_mm   # inner ring, high shoulder
        ref2 = pitch_mm + LAND_A_HIGH * ball_mm   # outer ring, high shoulder
        ref3 = pitch_mm + LAND_A_LOW * ball_mm    # outer ring, counterbore
        inner_land = (ref1 + pitch_mm - LAND_A_LOW * ball_mm) / 2
        outer_land = (ref2 + ref3) / 2
    else:
        ref1 = pitch_mm - LAND_CX * ball_mm       # inner ring land
        ref2 = pitch_mm + LAND_CX * ball_mm       # outer ring land
        ref3 = ref2
        inner_land, outer_land = ref1, ref2
    return ref1, ref2, ref3, inner_land, outer_land


def ball_count(pitch_in, ball_in, pocket_in):
    full = math.floor(PI * pitch_in / ball_in)
    return min(math.floor(PI * pitch_in / pocket_in + 0.95), full - 1)


def speed_size_index(bore_mm):
    if bore_mm <= 50:
        return 1
    if bore_mm <= 100:
        return 2
    if bore_mm <= 200:
        return 3
    return 4


def availability(bore_mm):
    if bore_mm <= 200 and bore_mm % 10 == 0:
        return 1
    if bore_mm <= 300:
        return 2
    return 0


def dimension_rows(section, family):
    sec = SECTIONS[section]
    ball_in = sec["ball_in"]
    ball_mm = ball_in * MM_PER_IN
    rows = []
    for bore in sec["bores"]:
        od = bore + 2 * section
        pitch = (bore + od) / 2
        ref1, ref2, ref3, inner_land, outer_land = shoulders(family, pitch, ball_mm)
        z = ball_count(pitch / MM_PER_IN, ball_in, sec["std_pitch_in"][family])
        rings = PI / 4 * ((inner_land ** 2 - bore ** 2) + (od ** 2 - outer_land ** 2)) * section
        balls = z * PI / 6 * ball_mm ** 3
        mass = round((rings + balls) * STEEL_DENSITY_KG_PER_MM3, 4)
        part = f"K{bore:03d}{section:02d}{family}{STANDARD_SEPARATOR[family]}0"
        rows.append([part, str(availability(bore)), str(bore), str(od), num(ref1, 3),
                     num(ref2, 3), num(ref3, 3), num(mass, 4), str(speed_size_index(bore)),
                     str(z)])
    return rows


def dimension_table(section, family):
    sec = SECTIONS[section]
    header1 = [num(sec["fillet_mm"], 1), "AVAILABILITY", "BORE MM", "OD MM", "REF DIA 1 MM",
               "REF DIA 2 MM", "REF DIA 3 MM", "MASS KG", "SPEED SIZE INDEX", "BALLS PER ROW"]
    header2 = [str(section), "WIDTH MM", f"SECTION {section} MM", f"FAMILY {family}",
               f"BALL DIA {sec['ball_in']} IN", f"STANDARD SEPARATOR {STANDARD_SEPARATOR[family]}",
               "STEEL 7850 KG PER M3", "HEADER 1 FIELD 1 IS THE FILLET RADIUS MM",
               "HEADER 2 FIELD 1 IS THE WIDTH MM", "GENERATED BY TOOLS CATALOGUE"]
    return [header1, header2] + dimension_rows(section, family)


def all_bores():
    """Every catalogued bore with the largest outer diameter catalogued for it."""
    largest_od = {}
    for section, sec in SECTIONS.items():
        for bore in sec["bores"]:
            largest_od[bore] = max(largest_od.get(bore, 0), bore + 2 * section)
    return sorted(largest_od.items())


# --------------------------------------------------------------------------------------------
# Precision, coating, separator, fit and speed tables


def ring_values(iso_class, bore, od):
    _, _, dmp, kia, sia, bs = iso.row_for(iso.INNER[iso_class], bore)
    _, _, Dmp, kea, sea = iso.row_for(iso.OUTER[iso_class], od)
    return dict(dmp=dmp, Dmp=Dmp, bs=bs, kia=kia, sia=sia if sia is not None else kia,
                kea=kea, sea=sea if sea is not None else kea)


def precision_table(cls):
    tol_class, runout_class = PRECISION[cls]
    rows = [["BORE MM", "BORE TOL IN", "OD TOL IN", "INNER RADIAL RUNOUT IN",
             "INNER AXIAL RUNOUT IN", "OUTER RADIAL RUNOUT IN", "OUTER AXIAL RUNOUT IN",
             "CLEARANCE MIN IN", "CLEARANCE MAX IN", "WIDTH TOL IN"]]
    for bore, od in all_bores():
        tol = ring_values(tol_class, bore, od)
        run = ring_values(runout_class, bore, od)
        _, _, cmin, cmax = iso.row_for(iso.CLEARANCE_N, bore)
        rows.append([str(bore), num(um_to_in(tol["dmp"], 5), 5), num(um_to_in(tol["Dmp"], 5), 5),
                     num(um_to_in(run["kia"], 5), 5), num(um_to_in(run["sia"], 5), 5),
                     num(um_to_in(run["kea"], 5), 5), num(um_to_in(run["sea"], 5), 5),
                     num(um_to_in(cmin, 4), 4), num(um_to_in(cmax, 4), 4),
                     num(um_to_in(tol["bs"], 5), 5)])
    return rows


def coating_table(iso_class):
    rows = [["BORE MM", "BORE OFFSET IN", "BORE TOL TERM IN", "OD OFFSET IN", "OD TOL TERM IN"]]
    for bore, od in all_bores():
        tol = ring_values(iso_class, bore, od)
        dmp = um_to_in(tol["dmp"], 5)
        Dmp = um_to_in(tol["Dmp"], 5)
        c2 = -2 * COATING_MIN_IN
        c3 = dmp - 2 * COATING_MAX_IN + 4 * COATING_MIN_IN
        c4 = 2 * COATING_MAX_IN
        c5 = Dmp + 2 * COATING_MIN_IN
        rows.append([str(bore), num(c2, 5), num(c3, 5), num(c4, 5), num(c5, 5)])
    return rows


def separator_table(codes):
    return [[code, f'"{SEPARATORS[code][0]}"', SEPARATORS[code][1]] for code in codes]


def fit_table():
    return [[c, num(lo, 5), num(hi, 5), kind] for c, lo, hi, kind in FITS]


SPEED_LABELS = [f"{grp} {lub} SIZE {size}"
                for grp in ("CLASS 0 1 4", "CLASS 2 6")
                for lub in ("GREASE", "OIL", "OIL MIST")
                for size in (1, 2, 3, 4)]


def speed_values(code, factor):
    values = []
    for prec in SPEED_PRECISION:
        for lub in SPEED_LUBRICATION:
            for size in SPEED_SIZE:
                values.append(num(SPEED_BASE[code] * factor * prec * lub * size, 1))
    return values


def speed_codes(family):
    codes = SEPARATOR_FILES["ASEPARATOR.CSV" if family == "A" else "XSEPARATOR.CSV"]
    return [c for c in codes if c not in FIXED_SPEED[family]]


def speed_table(family):
    rows = []
    for code in speed_codes(family):
        if family == "X":
            rows.append([code] + ["AXIAL " + label for label in SPEED_LABELS[1:]])
            rows.append(speed_values(code, SPEED_X_AXIAL))
            rows.append([code] + ["COMBINED " + label for label in SPEED_LABELS[1:]])
            rows.append(speed_values(code, SPEED_X_COMBINED))
        else:
            rows.append([code] + SPEED_LABELS[1:])
            rows.append(speed_values(code, 1.0))
    return rows


# --------------------------------------------------------------------------------------------
# Overlays (plotter language: 1016 units per inch, origin 0.25 in from the left and 0.625 in
# from the bottom of the page)

# Page layout of the drawing (page inches). The data sheet places its dimension labels around
# these positions: OD edge at the outer runout label, bore edge at the inner runout label.
SINGLE = dict(unit=2.0, od_x=3.236, bottom=6.65, centres=[7.65])
PAIR = dict(unit=1.0, od_x=3.706, bottom=6.65, centres=[7.15, 8.15])
BALL = 0.4875       # ball diameter on paper, in section sizes (the three ball/section ratios)
GROOVE = 0.53       # groove radius, in ball diameters
LABEL_Y = {  # mid-heights of the label boxes the leaders point at
    "bore": (6.467 + 6.117) / 2, "ref1": (5.741 + 5.391) / 2, "od": (5.25 + 4.9) / 2,
    "pitch": (9.088 + 8.738) / 2, "top_ref2": (9.631 + 9.281) / 2,
    "ref3_aut": (5.491 + 5.141) / 2, "ref3_b": (5.47 + 5.12) / 2,
    "ref2_cxf": (5.487 + 5.137) / 2, "width_left": (8.14 + 7.79) / 2,
}
LABEL_X = {"bore": 5.372, "ref1": 4.563, "od": 3.898, "pitch": 4.808, "top_ref2": 5.313,
           "ref3_aut": 4.313, "ref3_b": 4.25, "ref2_cxf": 4.31}


class Plot:
    def __init__(self):
        self.cmds = ["IN"]

    @staticmethod
    def pt(x, y):
        return round((x - 0.25) * 1016), round((y - 0.625) * 1016)

    def pen(self, n):
        self.cmds.append(f"SP{n}")

    def line_type(self, n=None):
        self.cmds.append("LT" if n is None else f"LT{n}")

    def polyline(self, points):
        x, y = self.pt(*points[0])
        self.cmds.append(f"PU{x},{y}")
        for p in points[1:]:
            x, y = self.pt(*p)
            self.cmds.append(f"PD{x},{y}")

    def arc(self, centre, start, sweep_deg):
        sx, sy = self.pt(*start)
        cx, cy = self.pt(*centre)
        self.cmds.append(f"PU{sx},{sy}")
        self.cmds.append(f"AA{cx},{cy},{sweep_deg:.2f}")

    def circle(self, centre, radius):
        self.arc(centre, (centre[0] + radius, centre[1]), 360)

    def rect(self, x1, y1, x2, y2):
        self.polyline([(x1, y1), (x2, y1), (x2, y2), (x1, y2), (x1, y1)])

    def text(self):
        return "".join(c + ";\r\n" for c in self.cmds)


def arc_between(plot, centre, start, end, ccw=True):
    """Arc about centre from start to end (both on the circle), anticlockwise or clockwise."""
    a0 = math.atan2(start[1] - centre[1], start[0] - centre[0])
    a1 = math.atan2(end[1] - centre[1], end[0] - centre[0])
    sweep = math.degrees(a1 - a0)
    if ccw and sweep <= 0:
        sweep += 360
    if not ccw and sweep >= 0:
        sweep -= 360
    plot.arc(centre, start, sweep)


def groove_y(radius, centre_x, land_x):
    return math.sqrt(radius ** 2 - (land_x - centre_x) ** 2)


def draw_bearing(plot, style_kind, layout, yc, flipped):
    """One bearing's rings and ball. style_kind: "C", "X" or "A"; flipped mirrors it vertically."""
    u = layout["unit"]
    xl = layout["od_x"]
    xr = xl + u
    xc = xl + u / 2
    half = u / 2
    rb = BALL * u / 2
    rg = GROOVE * BALL * u
    e = rg - rb
    s = -1 if flipped else 1
    if style_kind == "A":
        o_top, o_bot = xc - LAND_A_HIGH * BALL * u / 2, xc - LAND_A_LOW * BALL * u / 2
        i_top, i_bot = xc + LAND_A_LOW * BALL * u / 2, xc + LAND_A_HIGH * BALL * u / 2
    else:
        o_top = o_bot = xc - LAND_CX * BALL * u / 2
        i_top = i_bot = xc + LAND_CX * BALL * u / 2
    if flipped:
        o_top, o_bot = o_bot, o_top
        i_top, i_bot = i_bot, i_top
    top, bot = yc + half, yc - half
    oc = (xc + e, yc)
    ic = (xc - e, yc)
    if style_kind == "X":
        # Gothic arch: each groove is two arcs whose centres lie either side of the ball centre.
        g = 0.12 * rb
        for centre_x, land_top, land_bot, outer in ((xc + e, o_top, o_bot, True),
                                                    (xc - e, i_top, i_bot, False)):
            cu, cl = (centre_x, yc - g), (centre_x, yc + g)
            bottom_x = centre_x + (-1 if outer else 1) * math.sqrt(rg ** 2 - g ** 2)
            p_top = (land_top, cu[1] + groove_y(rg, centre_x, land_top))
            p_bot = (land_bot, cl[1] - groove_y(rg, centre_x, land_bot))
            arc_between(plot, cu, p_top, (bottom_x, yc), ccw=outer)
            arc_between(plot, cl, (bottom_x, yc), p_bot, ccw=outer)
            xe = xl if outer else xr
            plot.polyline([p_top, (land_top, top), (xe, top), (xe, bot), (land_bot, bot), p_bot])
    else:
        po_top = (o_top, yc + groove_y(rg, oc[0], o_top))
        po_bot = (o_bot, yc - groove_y(rg, oc[0], o_bot))
        arc_between(plot, oc, po_top, po_bot, ccw=True)
        plot.polyline([po_top, (o_top, top), (xl, top), (xl, bot), (o_bot, bot), po_bot])
        pi_top = (i_top, yc + groove_y(rg, ic[0], i_top))
        pi_bot = (i_bot, yc - groove_y(rg, ic[0], i_bot))
        arc_between(plot, ic, pi_bot, pi_top, ccw=True)
        plot.polyline([pi_top, (i_top, top), (xr, top), (xr, bot), (i_bot, bot), pi_bot])
    plot.circle((xc, yc), rb)
    return dict(xc=xc, rb=rb, s=s)


def arrow(plot, tip, direction):
    """A small open arrowhead at tip pointing along direction (dx, dy)."""
    dx, dy = direction
    length = math.hypot(dx, dy)
    dx, dy = dx / length, dy / length
    size, spread = 0.06, 0.022
    for side in (-1, 1):
        plot.polyline([(tip[0] - dx * size - dy * spread * side,
                        tip[1] - dy * size + dx * spread * side), tip])


def leader(plot, feature_x, from_y, label):
    """Extension line from a feature down (or up) to a label's height, then a leader to it."""
    y = LABEL_Y[label]
    end_x = LABEL_X[label] - 0.04
    gap = 0.04 if y > from_y else -0.04
    plot.polyline([(feature_x, from_y + gap), (feature_x, y)])
    if end_x > feature_x + 0.02:
        plot.polyline([(feature_x, y), (end_x, y)])
    arrow(plot, (feature_x, y), (-1, 0))


def cross_section(style):
    pair = style in "BFT"
    layout = PAIR if pair else SINGLE
    kind = "A" if style in "AUBFT" else style
    flips = {"B": [False, True], "F": [True, False], "T": [False, False]}.get(style, [False])
    plot = Plot()
    balls = [draw_bearing(plot, kind, layout, yc, fl)
             for yc, fl in zip(layout["centres"], flips)]
    u = layout["unit"]
    xl, xr = layout["od_x"], layout["od_x"] + u
    bottom = layout["bottom"]
    top = bottom + 2.0
    plot.pen(2)
    # Contact lines (angular styles) and ball centre lines.
    plot.line_type(5)
    for yc, b in zip(layout["centres"], balls):
        if kind == "A":
            L = 0.35 * u
            dy = L * math.sin(math.radians(30)) * b["s"]
            dx = L * math.cos(math.radians(30))
            plot.polyline([(b["xc"] - dx, yc + dy), (b["xc"] + dx, yc - dy)])
        plot.polyline([(b["xc"] - b["rb"] - 0.08 * u, yc), (b["xc"] + b["rb"] + 0.08 * u, yc)])
    xc = balls[0]["xc"]
    plot.polyline([(xc, bottom - 0.05), (xc, LABEL_Y["pitch"])])
    plot.line_type()
    # Width: extension lines and dimension lines on both sides.
    for x_from, x_to, x_dim in ((xl - 0.04, 2.40, 2.45), (xr + 0.04, 6.50, 6.45)):
        plot.polyline([(x_from, top), (x_to, top)])
        plot.polyline([(x_from, bottom), (x_to, bottom)])
        plot.polyline([(x_dim, bottom), (x_dim, top)])
        arrow(plot, (x_dim, top), (0, 1))
        arrow(plot, (x_dim, bottom), (0, -1))
    # Pitch: leader from the ball centre line to the label above the drawing.
    plot.polyline([(xc, LABEL_Y["pitch"]), (LABEL_X["pitch"] - 0.04, LABEL_Y["pitch"])])
    arrow(plot, (xc, LABEL_Y["pitch"]), (-1, 0))
    # Diameters below the drawing.
    leader(plot, xr, bottom, "bore")
    leader(plot, xl, bottom, "od")
    low = balls[0]  # the bottom bearing
    rb_u = BALL * u / 2
    if kind == "A":
        inner_high = low["xc"] + LAND_A_HIGH * rb_u
        outer_high = low["xc"] - LAND_A_HIGH * rb_u
        outer_low = low["xc"] - LAND_A_LOW * rb_u
        leader(plot, inner_high, bottom, "ref1")
        if style in "AUT":
            leader(plot, outer_low, bottom, "ref3_aut")
            upper = balls[-1]
            leader(plot, upper["xc"] - LAND_A_HIGH * rb_u, top, "top_ref2")
        elif style == "B":
            leader(plot, outer_low, bottom, "ref3_b")
        else:  # F
            leader(plot, outer_high, bottom, "ref2_cxf")
    else:
        leader(plot, low["xc"] + LAND_CX * rb_u, bottom, "ref1")
        leader(plot, low["xc"] - LAND_CX * rb_u, bottom, "ref2_cxf")
    return plot.text()


def separator_drawing(prefix, stem):
    """The separator's outline drawn around each ball of the cross section of its styles."""
    pair = prefix in ("B", "F", "T")
    layout = PAIR if pair else SINGLE
    u = layout["unit"]
    xc = layout["od_x"] + u / 2
    rb = BALL * u / 2
    w = (LAND_A_HIGH if prefix != "XC" else LAND_CX) * rb - 0.01 * u  # half width between lands
    plot = Plot()
    plot.pen(3)
    for yc in layout["centres"]:
        if stem == "SNAP":
            # Rim below the ball, fingers up to the pocket that holds the ball.
            plot.rect(xc - w, yc - 0.42 * u, xc + w, yc - 0.30 * u)
            h = math.sqrt((rb + 0.02 * u) ** 2 - w ** 2)
            arc_between(plot, (xc, yc), (xc - w, yc - h), (xc + w, yc - h), ccw=True)
            plot.polyline([(xc - w, yc - 0.30 * u), (xc - w, yc - h)])
            plot.polyline([(xc + w, yc - 0.30 * u), (xc + w, yc - h)])
        elif stem in ("RING", "MACH", "RIBBON"):
            inner, outer = {"RING": (0.28, 0.40), "MACH": (0.27, 0.45), "RIBBON": (0.30, 0.34)}[stem]
            for sgn in (1, -1):
                plot.rect(xc - w, yc + sgn * inner * u, xc + w, yc + sgn * outer * u)
            if stem == "MACH":
                r = rb + 0.015 * u
                h = math.sqrt(r ** 2 - (0.9 * w) ** 2)
                arc_between(plot, (xc, yc), (xc + 0.9 * w, yc + h), (xc - 0.9 * w, yc + h), ccw=True)
                arc_between(plot, (xc, yc), (xc - 0.9 * w, yc - h), (xc + 0.9 * w, yc - h), ccw=True)
        elif stem == "WIRE":
            for sgn in (1, -1):
                plot.circle((xc, yc + sgn * 0.32 * u), 0.035 * u)
        elif stem == "STRIP":
            plot.rect(xc - w, yc - 0.44 * u, xc + w, yc - 0.30 * u)
            r = rb + 0.02 * u
            h = math.sqrt(r ** 2 - (0.9 * w) ** 2)
            arc_between(plot, (xc, yc), (xc - 0.9 * w, yc - h), (xc + 0.9 * w, yc - h), ccw=True)
            arc_between(plot, (xc, yc), (xc + 0.5 * w, yc + math.sqrt(r ** 2 - (0.5 * w) ** 2)),
                        (xc - 0.5 * w, yc + math.sqrt(r ** 2 - (0.5 * w) ** 2)), ccw=True)
        elif stem in ("FULL", "SPBALL", "TOROID", "SLUG"):
            # Elements behind the ball in the section: hidden (dashed) outlines.
            plot.line_type(3)
            if stem == "FULL":
                plot.circle((xc, yc), rb + 0.03 * u)
            elif stem == "SPBALL":
                plot.circle((xc, yc), 0.93 * rb)
            elif stem == "TOROID":
                plot.circle((xc, yc), 0.8 * rb)
                plot.circle((xc, yc), 0.35 * rb)
            else:
                plot.rect(xc - 0.8 * rb, yc - 0.6 * rb, xc + 0.8 * rb, yc + 0.6 * rb)
            plot.line_type()
        else:
            raise ValueError(stem)
    return plot.text()


def overlays():
    files = {f"{style}.ovl": cross_section(style) for style in "ABCFTUX"}
    stems = {"XC": sorted({SEPARATORS[c][1] for c in SEPARATOR_FILES["XSEPARATOR.CSV"]})}
    a_stems = sorted({SEPARATORS[c][1] for c in SEPARATOR_FILES["ASEPARATOR.CSV"]})
    for prefix in ("A", "B", "F", "T"):
        stems[prefix] = a_stems
    for prefix, names in stems.items():
        for stem in names:
            files[f"{prefix}{stem}.sep"] = separator_drawing(prefix, stem)
    return files


# --------------------------------------------------------------------------------------------
# Output


def csv_text(rows):
    return "".join(",".join(row) + "\r\n" for row in rows)


def catalogue_files():
    tables = {}
    for section in SECTIONS:
        for family in FAMILIES:
            tables[f"{section}-{family}.csv"] = csv_text(dimension_table(section, family))
    for cls in PRECISION:
        tables[f"CLS{cls}.csv"] = csv_text(precision_table(cls))
    for name, iso_class in COATING_FILES.items():
        tables[name] = csv_text(coating_table(iso_class))
    for name, codes in SEPARATOR_FILES.items():
        tables[name] = csv_text(separator_table(codes))
    tables["Fitnumber.doc"] = csv_text(fit_table())
    for family in ("C", "A", "X"):
        tables[f"SPEED{family}.CSV"] = csv_text(speed_table(family))
    files = {f"Data Tables/{name}": text for name, text in tables.items()}
    files.update({f"overlays/{name}": text for name, text in overlays().items()})
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with content/ instead of writing it")
    parser.add_argument("--content", type=Path,
                        default=Path(__file__).resolve().parents[2] / "content")
    args = parser.parse_args()
    files = catalogue_files()
    differing = []
    for rel, text in sorted(files.items()):
        path = args.content / rel
        data = text.encode("ascii")
        if args.check:
            if not path.is_file() or path.read_bytes() != data:
                differing.append(rel)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if args.check:
        for folder in ("Data Tables", "overlays"):
            for path in sorted((args.content / folder).glob("*")):
                rel = f"{folder}/{path.name}"
                if path.is_file() and rel not in files and path.suffix.lower() != ".md":
                    differing.append(rel + " (not generated)")
        if differing:
            print("catalogue content differs from the generator:", *differing, sep="\n  ")
            return 1
        print(f"catalogue content matches the generator ({len(files)} files)")
    else:
        print(f"wrote {len(files)} files under {args.content}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
