#!/usr/bin/env python3
"""Writes the help pages content/help/HELP1.RTF .. HELP21.RTF from tools/help/help_topics.txt.

The program asks for "\\HELP\\HELP<n>.RTF"; names under the installation folder are found whatever
their letter case, so the pages live beside the other documents in content/help.

The pages use only simple RTF that the program's own reader knows: \\rtf1\\ansi, a font table and a
colour table, \\par, \\b, \\i, \\ul, \\fs, \\f, \\cf, \\tab and \\'hh for characters above 127
(code page 1252). Formatting is scoped with groups, so no "off" control words are needed.

Run from anywhere: python3 tools/help/make_help.py. The output is deterministic.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "help_topics.txt")
OUT = os.path.abspath(os.path.join(HERE, "..", "..", "content", "help"))
TOPICS = 21

HEADER = ("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
          "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue160;\\red128\\green0\\blue0;"
          "\\red96\\green96\\blue96;}\r\n")
BODY = "\\f1\\fs22\\cf1 "


def escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            try:
                b = ch.encode("cp1252")
            except UnicodeEncodeError:
                sys.exit(f"character {ch!r} has no code page 1252 form")
            out.append("\\'%02x" % b[0])
    return "".join(out)


INLINE = re.compile(r"\*\*(.+?)\*\*|//(.+?)//|__(.+?)__")


def inline(text):
    """Plain text with **bold**, //italic// and __underlined__ stretches, as RTF."""
    out = []
    pos = 0
    for m in INLINE.finditer(text):
        out.append(escape(text[pos:m.start()]))
        if m.group(1) is not None:
            out.append("{\\b " + escape(m.group(1)) + "}")
        elif m.group(2) is not None:
            out.append("{\\i " + escape(m.group(2)) + "}")
        else:
            out.append("{\\ul " + escape(m.group(3)) + "}")
        pos = m.end()
    out.append(escape(text[pos:]))
    return "".join(out)


def wrap(rtf, width=96):
    """Breaks long source lines after a blank (line ends are ignored inside RTF text)."""
    lines = []
    while len(rtf) > width:
        cut = rtf.rfind(" ", 0, width)
        if cut <= 0:
            break
        lines.append(rtf[:cut + 1])
        rtf = rtf[cut + 1:]
    lines.append(rtf)
    return "\r\n".join(lines)


def parse(path):
    topics = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("# ") or line == "#":
                continue
            if line.startswith("@@ "):
                number, title = line[3:].split(" ", 1)
                current = {"title": title.strip(), "blocks": []}
                topics[int(number)] = current
                continue
            if current is None:
                continue
            blocks = current["blocks"]
            if not line.strip():
                blocks.append(("end", ""))
            elif line.startswith("## "):
                blocks.append(("heading", line[3:].strip()))
            elif line.startswith("- "):
                blocks.append(("bullet", line[2:].strip()))
            elif line.startswith("> "):
                blocks.append(("note", line[2:].strip()))
            elif line.startswith("| "):
                cells = [c.strip() for c in line[2:].split("|")]
                blocks.append(("row", cells))
            elif blocks and blocks[-1][0] in ("para", "bullet", "note"):
                kind, text = blocks[-1]
                blocks[-1] = (kind, text + " " + line.strip())
            elif blocks and blocks[-1][0] == "row":
                kind, cells = blocks[-1]
                blocks[-1] = (kind, cells[:-1] + [cells[-1] + " " + line.strip()])
            else:
                blocks.append(("para", line.strip()))
    return topics


def shape(blocks):
    """Drops blank-line markers, keeping one gap between stretches of content (not around headings)."""
    shaped = []
    for i, (kind, value) in enumerate(blocks):
        if kind != "end":
            shaped.append((kind, value))
            continue
        before = shaped[-1][0] if shaped else None
        after = next((k for k, _ in blocks[i + 1:] if k != "end"), None)
        if before not in (None, "gap", "heading") and after not in (None, "heading"):
            shaped.append(("gap", ""))
    return shaped


def render(number, topic):
    parts = [HEADER]
    parts.append("{\\f0\\fs18\\cf4 Tarnova MM Help  -  Topic %d}\\par\r\n" % number)
    parts.append("{\\f0\\fs32\\b\\cf2 " + escape(topic["title"]) + "}\\par\r\n\\par\r\n")
    first = True
    for kind, value in shape(topic["blocks"]):
        if kind == "gap":
            parts.append("\\par\r\n")
        elif kind == "heading":
            if not first:
                parts.append("\\par\r\n")
            parts.append("{\\f0\\fs24\\b\\cf3 " + escape(value) + "}\\par\r\n")
        elif kind == "para":
            parts.append("{" + BODY + wrap(inline(value)) + "}\\par\r\n")
        elif kind == "bullet":
            parts.append("{" + BODY + "\\tab \\'95\\tab " + wrap(inline(value)) + "}\\par\r\n")
        elif kind == "note":
            parts.append("{" + BODY + "\\i\\cf4 " + wrap(inline(value)) + "}\\par\r\n")
        elif kind == "row":
            cells = [inline(c) for c in value]
            # Without tab stops of their own, rows read best as "term: meaning" lines.
            parts.append("{" + BODY + "{\\b " + cells[0] + "}: " + wrap(" ".join(cells[1:])) + "}\\par\r\n")
        first = False
    parts.append("\\par\r\n{\\f0\\fs16\\cf4 Press Esc to return to the help index.}\\par\r\n}\r\n")
    return "".join(parts)


def main():
    topics = parse(SOURCE)
    missing = [n for n in range(1, TOPICS + 1) if n not in topics]
    if missing or len(topics) != TOPICS:
        sys.exit(f"help source must hold topics 1 to {TOPICS}; missing {missing}")
    os.makedirs(OUT, exist_ok=True)
    for number in range(1, TOPICS + 1):
        rtf = render(number, topics[number])
        with open(os.path.join(OUT, "HELP%d.RTF" % number), "wb") as f:
            f.write(rtf.encode("ascii"))


if __name__ == "__main__":
    main()
