"""Public-standard values the catalogue is derived from, in micrometres.

Each table is a list of rows (over, incl, values...): a nominal diameter d belongs to the row with
over < d <= incl. Values are the public ISO 492 tolerance values (radial bearings) and ISO 5753-1
radial internal clearance values (deep-groove ball bearings, group N) as tabulated in those
standards; they are converted to inches by the generator.
"""

# ISO 492, inner ring: (over, incl, delta_dmp_low, Kia, Sia or None, delta_Bs_low)
INNER = {
    "Normal": [
        (10, 18, -8, 10, None, -120),
        (18, 30, -10, 13, None, -120),
        (30, 50, -12, 15, None, -120),
        (50, 80, -15, 20, None, -150),
        (80, 120, -20, 25, None, -200),
        (120, 180, -25, 35, None, -250),
        (180, 250, -30, 50, None, -300),
        (250, 315, -35, 60, None, -350),
        (315, 400, -40, 70, None, -400),
        (400, 500, -45, 80, None, -450),
    ],
    "6": [
        (10, 18, -7, 7, None, -120),
        (18, 30, -8, 8, None, -120),
        (30, 50, -10, 10, None, -120),
        (50, 80, -12, 10, None, -150),
        (80, 120, -15, 13, None, -200),
        (120, 180, -18, 18, None, -250),
        (180, 250, -22, 20, None, -300),
        (250, 315, -25, 25, None, -350),
        (315, 400, -30, 30, None, -400),
        (400, 500, -35, 35, None, -450),
    ],
    "5": [
        (10, 18, -5, 4, 7, -80),
        (18, 30, -6, 4, 8, -120),
        (30, 50, -8, 5, 8, -120),
        (50, 80, -9, 5, 8, -150),
        (80, 120, -10, 6, 9, -200),
        (120, 180, -13, 8, 10, -250),
        (180, 250, -15, 10, 13, -300),
        (250, 315, -18, 13, 15, -350),
        (315, 400, -23, 15, 20, -400),
    ],
}

# ISO 492, outer ring: (over, incl, delta_Dmp_low, Kea, Sea or None)
OUTER = {
    "Normal": [
        (18, 30, -9, 15, None),
        (30, 50, -11, 20, None),
        (50, 80, -13, 25, None),
        (80, 120, -15, 35, None),
        (120, 150, -18, 40, None),
        (150, 180, -25, 45, None),
        (180, 250, -30, 50, None),
        (250, 315, -35, 60, None),
        (315, 400, -40, 70, None),
        (400, 500, -45, 80, None),
        (500, 630, -50, 100, None),
    ],
    "6": [
        (18, 30, -8, 9, None),
        (30, 50, -9, 10, None),
        (50, 80, -11, 13, None),
        (80, 120, -13, 18, None),
        (120, 150, -15, 20, None),
        (150, 180, -18, 23, None),
        (180, 250, -20, 25, None),
        (250, 315, -25, 30, None),
        (315, 400, -28, 35, None),
        (400, 500, -33, 40, None),
        (500, 630, -38, 50, None),
    ],
    "5": [
        (18, 30, -6, 6, 8),
        (30, 50, -7, 7, 8),
        (50, 80, -9, 8, 10),
        (80, 120, -10, 10, 11),
        (120, 150, -11, 11, 13),
        (150, 180, -13, 13, 14),
        (180, 250, -15, 15, 15),
        (250, 315, -18, 18, 18),
        (315, 400, -20, 20, 20),
        (400, 500, -23, 23, 23),
        (500, 630, -28, 25, 25),
    ],
}

# ISO 5753-1, radial internal clearance of deep-groove ball bearings, group N: (over, incl, min, max)
CLEARANCE_N = [
    (10, 18, 3, 18),
    (18, 24, 5, 20),
    (24, 30, 5, 20),
    (30, 40, 6, 20),
    (40, 50, 6, 23),
    (50, 65, 8, 28),
    (65, 80, 10, 30),
    (80, 100, 12, 36),
    (100, 120, 15, 41),
    (120, 140, 18, 48),
    (140, 160, 18, 53),
    (160, 180, 20, 61),
    (180, 200, 25, 71),
    (200, 225, 25, 85),
    (225, 250, 30, 95),
    (250, 280, 35, 105),
    (280, 315, 40, 115),
    (315, 355, 45, 125),
    (355, 400, 55, 145),
]


def row_for(table, d):
    """The row of a diameter table whose range holds d (over < d <= incl)."""
    for row in table:
        if row[0] < d <= row[1]:
            return row
    raise ValueError(f"diameter {d} mm is outside the tabulated range")
