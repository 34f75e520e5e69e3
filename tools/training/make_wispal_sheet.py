#!/usr/bin/env python3
"""Writes the Wispal series data sheet, content/training/Wispal Bearings.xls.

The file is a real Excel 97-2003 workbook: a BIFF8 "Workbook" stream inside an OLE compound file
(version 3, 512-byte sectors). The stream is padded to 4096 bytes so that it lives in ordinary
sectors and no mini stream is needed. Cells are written as LABEL and NUMBER records, which every
reader of the format accepts.

The series data is illustrative: ultra-thin sections of 4 and 5 mm, ball complement and ratings
from the ISO 76 / ISO 281 formulae with round factors. The sheet says so in its first lines.

Run from anywhere: python3 tools/training/make_wispal_sheet.py. The output is deterministic.
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cfb import compound_streams  # noqa: E402

OUT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "content", "training",
                                   "Wispal Bearings.xls"))


def record(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data


def short_string(text):
    return struct.pack("<BB", len(text), 0) + text.encode("latin-1")


def long_string(text):
    return struct.pack("<HB", len(text), 0) + text.encode("latin-1")


def font(height_twips, bold=False, name="Arial"):
    return record(0x0031, struct.pack("<HHHHHBBBB", height_twips, 0, 0x7FFF, 700 if bold else 400,
                                      0, 0, 0, 0, 0) + short_string(name))


def xf(font_index, style):
    if style:
        kind, used = 0xFFF5, 0xF4          # locked, a style record, no parent
    else:
        kind, used = 0x0001, 0x04          # locked cell record with the Normal style as parent
    return record(0x00E0, struct.pack("<HHHBBBBIIH", font_index, 0, kind, 0x20, 0, 0, used,
                                      0, 0, 0x20C0))


def series():
    rows = []
    for section, ball, step in ((4.0, 1.5875, 10), (5.0, 2.0, 20)):
        for bore in range(20, 161, step):
            od = bore + 2 * section
            pitch = bore + section
            balls = int(math.pi * pitch / (1.3 * ball))
            c0 = 12.3 * balls * ball ** 2
            c = 1.3 * 37.0 * balls ** (2 / 3) * ball ** 1.8
            speed = int(round(300000 / pitch, -2))
            mass_g = math.pi * pitch * section * section * 0.55 * 7.85e-3
            rows.append(["W%03d%02dC" % (bore, int(section * 10)), bore, od, section, ball, balls,
                         round(c0), round(c), speed, round(mass_g, 1)])
    return rows


def workbook():
    title = "Velmar Wispal Series - Ultra-Thin Ball Bearings"
    notes = [
        "Series data tables shipped with Tarnova MM for the Wispal product page.",
        "Illustrative values from the ISO 76 and ISO 281 formulae; confirm with Velmar before use.",
    ]
    header = ["Part number", "Bore mm", "OD mm", "Section mm", "Ball dia mm", "Balls",
              "C0 radial N", "C radial N", "Speed grease rpm", "Mass g"]
    rows = series()

    cells = b""
    cells += record(0x0204, struct.pack("<HHH", 0, 0, 17) + long_string(title))
    for i, note in enumerate(notes):
        cells += record(0x0204, struct.pack("<HHH", 1 + i, 0, 16) + long_string(note))
    for col, text in enumerate(header):
        cells += record(0x0204, struct.pack("<HHH", 4, col, 17) + long_string(text))
    for r, row in enumerate(rows):
        for col, value in enumerate(row):
            if isinstance(value, str):
                cells += record(0x0204, struct.pack("<HHH", 5 + r, col, 16) + long_string(value))
            else:
                cells += record(0x0203, struct.pack("<HHHd", 5 + r, col, 16, float(value)))
    last_row = 5 + len(rows)

    sheet = record(0x0809, struct.pack("<HHHHII", 0x0600, 0x0010, 0x0DBB, 0x07CC, 0, 6))
    sheet += record(0x0200, struct.pack("<IIHHH", 0, last_row, 0, len(header), 0))
    sheet += record(0x007D, struct.pack("<HHHHHH", 0, 0, 14 * 256, 15, 0, 0))
    sheet += record(0x007D, struct.pack("<HHHHHH", 1, len(header) - 1, 13 * 256, 15, 0, 0))
    sheet += cells
    sheet += record(0x023E, struct.pack("<HHHHHHHHH", 0x06B6, 0, 0, 64, 0, 0, 0, 0, 0))
    sheet += record(0x000A)

    def globals_part(sheet_offset):
        g = record(0x0809, struct.pack("<HHHHII", 0x0600, 0x0005, 0x0DBB, 0x07CC, 0, 6))
        g += record(0x0042, struct.pack("<H", 1252))
        g += record(0x003D, struct.pack("<HHHHHHHHH", 0, 0, 0x4000, 0x2400, 0x38, 0, 0, 1, 0x258))
        g += font(200) + font(200) + font(200) + font(200)   # index 4 is never used by readers
        g += font(200, bold=True) + font(280, bold=True)
        g += b"".join(xf(0, True) for _ in range(15))
        g += xf(0, False)                                    # 15: default cell format
        g += xf(0, False)                                    # 16: table text and numbers
        g += xf(6, False)                                    # 17: bold headings
        g += record(0x0293, struct.pack("<HBB", 0x8000, 0, 0xFF))
        g += record(0x0085, struct.pack("<IBB", sheet_offset, 0, 0) + short_string("Wispal Series"))
        g += record(0x000A)
        return g

    size = len(globals_part(0))
    stream = globals_part(size) + sheet
    return stream


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(compound_streams([("Workbook", workbook())]))


if __name__ == "__main__":
    main()
