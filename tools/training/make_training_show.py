#!/usr/bin/env python3
"""Writes the training presentation, content/training/velmar.pps.

A real PowerPoint 97-2003 show: an OLE compound file with the streams "Current User" and
"PowerPoint Document" (a document container, one main master, one slide container per slide, a
persist directory and a user edit). Each slide carries a title and a body as plain text boxes of
an OfficeArt drawing; bullets are written as characters, so only the few records below are
needed. The text is short and says what the show is: a primer shipped with the program.

Run from anywhere: python3 tools/training/make_training_show.py. The output is deterministic.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cfb import compound_streams  # noqa: E402

OUT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "content", "training",
                                   "velmar.pps"))

BULLET = "\u2022 "

SLIDES = [
    ("Velmar Bearing Training",
     ["Thin-section ball bearings and the Tarnova MM calculator",
      "",
      "A short primer shipped with Tarnova MM. Press Esc to end the show."]),
    ("What is a thin-section bearing?",
     [BULLET + "The cross section stays the same as the bore grows",
      BULLET + "Large hollow shafts in a small, light envelope",
      BULLET + "Lathmere MM: metric sections of 8, 13 and 20 mm",
      BULLET + "Used in robot joints, rotary tables, scanners, antennas"]),
    ("Bearing styles",
     [BULLET + "C  radial contact: radial loads, some axial load",
      BULLET + "X  4-point contact: radial, axial and moment loads in one bearing",
      BULLET + "A, U  angular contact: axial load in one direction",
      BULLET + "B, F, T  duplex pairs: back-to-back, face-to-face, tandem"]),
    ("Reading a part number",
     ["K 050 08 C P 0 (fit-up letter optional)",
      BULLET + "K  material: 52100 steel (S 440C, N coated 52100)",
      BULLET + "050  bore in mm;  08  cross section in mm",
      BULLET + "C  style;  P  separator;  0  precision class",
      BULLET + "Fit-up letter: clearance or preload range (pairs B and F need one)"]),
    ("Choosing a bearing with Tarnova MM",
     [BULLET + "Part number unknown: Set Style, Set Sizes, Load Input, Search Results",
      BULLET + "Part number known: Enter Model Number, then the Data Sheet",
      BULLET + "Check it: Static + Dynamic Life, Preload Torque, Deflection, Axial Play",
      BULLET + "Ask Velmar: fill in the Application Form"]),
    ("Life, preload and play",
     [BULLET + "L10 life: 90% of bearings reach it; grows steeply as the load falls",
      BULLET + "Static safety factor: keep it at 1 or more, more under shock",
      BULLET + "Preload removes play and stiffens a set, at the price of torque",
      BULLET + "A small radial clearance still allows noticeable axial play"]),
    ("Mounting and care",
     [BULLET + "Thin rings take the shape of shaft and housing: keep them round",
      BULLET + "Use the recommended fits on the data sheet",
      BULLET + "Press on the ring being fitted, never through the balls",
      BULLET + "Keep the bearing clean and lubricated; respect the limiting speed"]),
]


def rec(kind, data=b"", ver=0, instance=0):
    return struct.pack("<HHI", (instance << 4) | ver, kind, len(data)) + data


def container(kind, *children, instance=0):
    return rec(kind, b"".join(children), ver=0xF, instance=instance)


def text_box(spid, anchor, text, text_type, size, bold, colour):
    top, left, right, bottom = anchor
    chars = text.encode("utf-16-le")
    n = len(text) + 1
    pf_run = struct.pack("<IHI", n, 0, 0)
    # Character run: style (bold), size, colour (an RGB value, index 0xFE), in that field order.
    cf_masks = 0x20000 | 0x40000 | (0x1 if bold else 0)
    red, green, blue = colour
    cf_fields = ((struct.pack("<H", 1) if bold else b"") + struct.pack("<H", size)
                 + struct.pack("<BBBB", red, green, blue, 0xFE))
    cf_run = struct.pack("<II", n, cf_masks) + cf_fields
    client_text = container(0xF00D,
                            rec(0x0F9F, struct.pack("<I", text_type)),
                            rec(0x0FA0, chars),
                            rec(0x0FA1, pf_run + cf_run))
    return container(
        0xF004,
        rec(0xF00A, struct.pack("<II", spid, 0x0A00), ver=2, instance=202),   # text box, anchor
        rec(0xF00B, struct.pack("<HI", 0x0080, 0) + struct.pack("<HI", 0x01BF, 0x00100000)
            + struct.pack("<HI", 0x01FF, 0x00080000), ver=3, instance=3),     # no fill, no line
        rec(0xF010, struct.pack("<hhhh", top, left, right, bottom)),
        client_text)


def drawing(drawing_id, shapes):
    first = drawing_id << 10
    group = container(
        0xF004,
        rec(0xF009, struct.pack("<iiii", 0, 0, 0, 0), ver=1),
        rec(0xF00A, struct.pack("<II", first, 0x0005), ver=2, instance=0))
    boxes = [text_box(first + 1 + i, *s) for i, s in enumerate(shapes)]
    return container(
        0x040C,
        container(0xF002,
                  rec(0xF008, struct.pack("<II", len(shapes) + 1, first + len(shapes) + 1),
                      instance=drawing_id),
                  container(0xF003, group, *boxes)))


def colour_scheme():
    colours = [0xFFFFFF, 0x000000, 0x808080, 0x000000, 0xBB6633, 0x996633, 0xCC9966, 0x999999]
    return rec(0x07F0, b"".join(struct.pack("<I", c) for c in colours), instance=1)


def slide_atom(layout, master_id):
    return rec(0x03EF, struct.pack("<I8sIIHH", layout, b"\x00" * 8, master_id, 0, 0, 0), ver=2)


def text_master_styles():
    out = b""
    for instance in (0, 1, 2, 3, 4):
        level = struct.pack("<II", 0, 0)           # empty paragraph and character exceptions
        out += rec(0x0FA3, struct.pack("<H", 1) + level, instance=instance)
    return out


def document(master_ref, slide_refs):
    doc_atom = rec(0x03E9, struct.pack("<iiiiiiIIHHBBBB", 5760, 4320, 4320, 5760, 1, 2, 0, 0, 1, 0,
                                       0, 0, 0, 1), ver=1)
    face = "Arial".encode("utf-16-le").ljust(64, b"\x00")
    fonts = container(0x07D5, rec(0x0FB7, face + bytes([0, 0, 4, 0x22]), instance=0))
    environment = container(0x03F2, fonts,
                            rec(0x0FA4, struct.pack("<I", 0)),
                            rec(0x0FA5, struct.pack("<HI", 0, 0)),
                            text_master_styles())
    masters = container(0x0FF0, rec(0x03F3, struct.pack("<IIiII", master_ref, 0, 0, 0x80000000, 0)),
                        instance=1)
    slides = container(0x0FF0, *[rec(0x03F3, struct.pack("<IIiII", ref, 4, 0, 0x100 + i, 0))
                                 for i, ref in enumerate(slide_refs)], instance=0)
    return container(0x03E8, doc_atom, environment, masters, slides, rec(0x03EA))


def main_master():
    return container(0x03F8, slide_atom(0, 0), colour_scheme(), drawing(1, []))


def slide(index, title, lines):
    shapes = [((300, 400, 5360, 1100), title, 4, 40, True, (0, 40, 140)),
              ((1300, 500, 5260, 4000), "\r".join(lines), 4, 24, False, (30, 30, 30))]
    return container(0x03EE, slide_atom(16, 0x80000000), colour_scheme(), drawing(2 + index, shapes))


def show():
    # Persist objects in stream order: 1 the document, 2 the master, 3.. the slides.
    slide_refs = [3 + i for i in range(len(SLIDES))]
    parts = [document(2, slide_refs), main_master()]
    parts += [slide(i, t, body) for i, (t, body) in enumerate(SLIDES)]
    stream = b""
    offsets = []
    for p in parts:
        offsets.append(len(stream))
        stream += p
    persist_dir_offset = len(stream)
    stream += rec(0x1772, struct.pack("<I", 1 | (len(parts) << 20)) +
                  b"".join(struct.pack("<I", o) for o in offsets))
    user_edit_offset = len(stream)
    stream += rec(0x0FF5, struct.pack("<IHBBIIIIHH", 0x100, 0, 0, 3, 0, persist_dir_offset, 1,
                                      len(parts) + 1, 1, 0))
    user = b"Tarnova"
    current = rec(0x0FF6, struct.pack("<IIIHHBBH", 0x14, 0xE391C05F, user_edit_offset, len(user),
                                      0x03F4, 3, 0, 0) + user + struct.pack("<I", 8))
    return compound_streams([("Current User", current), ("PowerPoint Document", stream)])


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(show())


if __name__ == "__main__":
    main()
