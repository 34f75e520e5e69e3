#!/usr/bin/env python3
"""Generates the maker's logo (VELMAR lettering beside a ball-bearing motif) as a Windows metafile.

Writes
  content/pictures/VELMAR485.wmf        the placeable metafile the program ships and paints
  src/report/logo_picture_data.cpp      the standard metafile bytes (no placeable header), its
                                        blip identifier and tag, and its natural size, which the
                                        RTF writers embed in every document

Run from anywhere: python3 tools/make_logo.py. The output is deterministic.

The metafile is kept to a handful of record types so that a small player can draw it. Every record
is: size in 16-bit words (uint32), function number (uint16), parameters (16-bit words, little
endian). The logo uses only these, in this order:

  0x0103 SETMAPMODE          mode                         always 8 (anisotropic)
  0x020B SETWINDOWORG        y, x                         always 0, 0
  0x020C SETWINDOWEXT        height, width                the logical size, 12780 by 4176
  0x0106 SETPOLYFILLMODE     mode                         1 (alternate)
  0x02FA CREATEPENINDIRECT   style, width x, width y, colorref (uint32)   only PS_NULL (5)
  0x02FC CREATEBRUSHINDIRECT style, colorref (uint32), hatch              only BS_SOLID (0)
  0x012D SELECTOBJECT        object index
  0x0418 ELLIPSE             bottom, right, top, left
  0x041B RECTANGLE           bottom, right, top, left
  0x0324 POLYGON             count, then count (x, y) pairs
  0x0000 EOF                 (size 3, no parameters)

Objects are numbered in the order they are created, from 0 (nothing is deleted). Shapes are
filled with the selected brush; the pen is the null pen, so nothing is outlined. Colours are
COLORREF values 0x00BBGGRR. Logical y grows downwards from the top-left corner.
"""

import hashlib
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WMF_PATH = os.path.join(ROOT, "content", "pictures", "VELMAR485.wmf")
CPP_PATH = os.path.join(ROOT, "src", "report", "logo_picture_data.cpp")

# Logical size: twips, so that 1440 units are one inch (8.875 by 2.9 inches, about 3.06 to 1).
WIDTH, HEIGHT = 12780, 4176
UNITS_PER_INCH = 1440

NAVY = 0x00933A1F   # 0x00BBGGRR: R 0x1F, G 0x3A, B 0x93
RED = 0x002E10C8    # R 0xC8, G 0x10, B 0x2E
WHITE = 0x00FFFFFF


class Metafile:
    def __init__(self):
        self.records = []
        self.objects = 0

    def record(self, function, words=(), raw=b""):
        params = b"".join(struct.pack("<h" if w < 0 else "<H", w) for w in words) + raw
        assert len(params) % 2 == 0
        size = 3 + len(params) // 2
        self.records.append(struct.pack("<IH", size, function) + params)

    def create_null_pen(self):
        self.record(0x02FA, (5, 0, 0), struct.pack("<I", 0))
        self.objects += 1
        return self.objects - 1

    def create_brush(self, colour):
        self.record(0x02FC, (0,), struct.pack("<IH", colour, 0))
        self.objects += 1
        return self.objects - 1

    def select(self, index):
        self.record(0x012D, (index,))

    def ellipse(self, cx, cy, r):
        self.record(0x0418, (cy + r, cx + r, cy - r, cx - r))

    def rectangle(self, left, top, right, bottom):
        self.record(0x041B, (bottom, right, top, left))

    def polygon(self, points):
        words = [len(points)]
        for x, y in points:
            words += [x, y]
        self.record(0x0324, words)

    def standard_bytes(self):
        body = b"".join(self.records) + struct.pack("<IH", 3, 0)
        total_words = 9 + len(body) // 2
        max_record = max(len(r) // 2 for r in self.records)
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, total_words, self.objects, max_record, 0)
        return header + body


# Block letters, 1150 units wide and 1900 high, y down. Holes are painted white afterwards.
LETTERS = {
    "V": ([(0, 0), (330, 0), (575, 1450), (820, 0), (1150, 0), (760, 1900), (390, 1900)], []),
    "E": ([(0, 0), (1150, 0), (1150, 300), (300, 300), (300, 800), (1000, 800), (1000, 1100),
           (300, 1100), (300, 1600), (1150, 1600), (1150, 1900), (0, 1900)], []),
    "L": ([(0, 0), (300, 0), (300, 1600), (1150, 1600), (1150, 1900), (0, 1900)], []),
    "M": ([(0, 0), (330, 0), (575, 900), (820, 0), (1150, 0), (1150, 1900), (850, 1900),
           (850, 700), (660, 1300), (490, 1300), (300, 700), (300, 1900), (0, 1900)], []),
    "A": ([(0, 1900), (420, 0), (730, 0), (1150, 1900), (840, 1900), (750, 1450), (400, 1450),
           (310, 1900)], [[(460, 1150), (690, 1150), (575, 550)]]),
    "R": ([(0, 0), (850, 0), (1100, 250), (1100, 800), (900, 1000), (1150, 1900), (830, 1900),
           (620, 1050), (300, 1050), (300, 1900), (0, 1900)],
          [[(300, 300), (720, 300), (800, 380), (800, 670), (720, 750), (300, 750)]]),
}


def build():
    import math

    m = Metafile()
    m.record(0x0103, (8,))
    m.record(0x020B, (0, 0))
    m.record(0x020C, (HEIGHT, WIDTH))
    m.record(0x0106, (1,))
    pen = m.create_null_pen()
    navy = m.create_brush(NAVY)
    white = m.create_brush(WHITE)
    red = m.create_brush(RED)
    m.select(pen)

    # Bearing motif: outer ring, twelve balls, inner ring, bore.
    cx, cy = 2088, 2088
    m.select(navy)
    m.ellipse(cx, cy, 1800)
    m.select(white)
    m.ellipse(cx, cy, 1500)
    m.select(navy)
    for k in range(12):
        a = 2 * math.pi * k / 12
        m.ellipse(cx + round(1230 * math.cos(a)), cy + round(1230 * math.sin(a)), 230)
    m.ellipse(cx, cy, 960)
    m.select(white)
    m.ellipse(cx, cy, 660)

    # Lettering.
    x0, top, pitch = 4300, 900, 1400
    m.select(navy)
    for i, ch in enumerate("VELMAR"):
        outline, _ = LETTERS[ch]
        m.polygon([(x0 + i * pitch + x, top + y) for x, y in outline])
    m.select(white)
    for i, ch in enumerate("VELMAR"):
        for hole in LETTERS[ch][1]:
            m.polygon([(x0 + i * pitch + x, top + y) for x, y in hole])

    # Red rule under the lettering.
    m.select(red)
    m.rectangle(x0, 3150, x0 + 5 * pitch + 1150, 3350)
    return m.standard_bytes()


def placeable(standard):
    words = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, WIDTH, HEIGHT, UNITS_PER_INCH, 0)
    checksum = 0
    for (w,) in struct.iter_unpack("<H", words):
        checksum ^= w
    return words + struct.pack("<H", checksum) + standard


def write_cpp(standard):
    uid = hashlib.md5(standard).hexdigest()
    tag = struct.unpack(">i", bytes.fromhex(uid[:8]))[0]
    # Natural size in hundredths of a millimetre, rounded half up.
    picw = (WIDTH * 2540 * 2 + UNITS_PER_INCH) // (2 * UNITS_PER_INCH)
    pich = (HEIGHT * 2540 * 2 + UNITS_PER_INCH) // (2 * UNITS_PER_INCH)
    lines = []
    for i in range(0, len(standard), 16):
        lines.append("    " + ", ".join("0x%02x" % b for b in standard[i:i + 16]) + ",")
    text = (
        "// Generated by tools/make_logo.py from the same drawing as content/pictures/VELMAR485.wmf.\n"
        "// Do not edit: change the generator and run it again.\n"
        "// clang-format off\n"
        '#include "report/logo_picture.h"\n'
        "\n"
        "namespace tmm::report {\n"
        "\n"
        "namespace {\n"
        "const unsigned char kMetafile[] = {\n" + "\n".join(lines) + "\n};\n"
        "}  // namespace\n"
        "\n"
        "const LogoPictureData& LogoPicture() {\n"
        "    static const LogoPictureData data{\n"
        "        std::span<const unsigned char>(kMetafile, sizeof kMetafile),\n"
        '        "%s",\n'
        "        %d,\n"
        "        %d,\n"
        "        %d,\n"
        "    };\n"
        "    return data;\n"
        "}\n"
        "\n"
        "}  // namespace tmm::report\n" % (uid, tag, picw, pich)
    )
    with open(CPP_PATH, "w", newline="\n") as f:
        f.write(text)


def main():
    standard = build()
    os.makedirs(os.path.dirname(WMF_PATH), exist_ok=True)
    with open(WMF_PATH, "wb") as f:
        f.write(placeable(standard))
    write_cpp(standard)
    print("wrote %s (%d bytes) and %s" % (WMF_PATH, len(standard) + 22, CPP_PATH))


if __name__ == "__main__":
    main()
