#!/usr/bin/env python3
"""Writes the documents the first screens show, and the example feature-switch file.

Writes
  content/help/warranty.rtf        the warranty and software limitations (start screen, main menu)
  content/help/introduction.rtf    the introduction (main menu)
  content/help/Distributor.rtf     where to buy (main menu)
  content/help/Break Down.rtf      the part-number explanation (part-number entry); its lists of
                                   bores, separators and fit-up letters are read from the shipped
                                   catalogue in content/Data Tables, so they cannot drift from it
  content/Extras.txt               an example switch file that switches nothing on

The RTF is kept to the words the program's own reader knows (font and colour tables, \\pard \\plain
\\qc \\ql \\b \\i \\ul \\fs \\f \\cf \\par \\line \\tab and \\'hh escapes of code page 1252), so every
document looks the same in the program and in a desktop office suite.

Run from anywhere: python3 tools/make_documents.py. The output is deterministic.
"""

import csv
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
TABLES = os.path.join(CONTENT, "Data Tables")



def maker_contact():
    """The maker's street, town, telephone and fax as the program itself prints them, read from
    src/shared/maker_contact.h so the documents and the program's forms cannot name two addresses."""
    values = {}
    with open(os.path.join(ROOT, "src", "shared", "maker_contact.h"), encoding="utf-8") as f:
        for m in re.finditer(r'constexpr std::string_view (\w+) = "([^"]*)";', f.read()):
            values[m.group(1)] = m.group(2)
    try:
        return (values["kMakerStreet"], values["kMakerPostalAddress"], values["kMakerTelephone"],
                values["kMakerFax"])
    except KeyError as missing:
        raise SystemExit("src/shared/maker_contact.h no longer defines %s" % missing)


# The maker's contact data: invented, from the ranges kept for examples (555-01xx, example.com).
MAKER = "Velmar Corporation"
_STREET, _TOWN, PHONE, FAX = maker_contact()
ADDRESS = [_STREET, _TOWN]
MAIL = "bearings@velmar.example.com"
WEB = "www.velmar.example.com"
TM = "\u2122"

# Colour table entries (index 1 upwards).
BLACK, NAVY, RED, GREY = 1, 2, 3, 4


def escape(text):
    """Text as RTF: braces and backslashes escaped, everything beyond ASCII as a code page 1252 byte."""
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ch == "\t":
            out.append("\\tab ")
        elif ch == "\n":
            out.append("\\line ")
        elif ord(ch) < 128:
            out.append(ch)
        else:
            for b in ch.encode("cp1252"):
                out.append("\\'%02x" % b)
    return "".join(out)


class Document:
    def __init__(self):
        self.parts = []

    def para(self, *runs, align="l", size=11, space_after=True):
        """A paragraph of runs; a run is a string or (text, style) with style letters b, i, u and
        an optional colour number and size as keywords in a dict."""
        out = ["\\pard\\q%s\\plain\\f0\\fs%d " % (align, size * 2)]
        for run in runs:
            if isinstance(run, str):
                out.append(escape(run))
                continue
            text, style = run
            words = ""
            if "b" in style.get("s", ""):
                words += "\\b"
            if "i" in style.get("s", ""):
                words += "\\i"
            if "u" in style.get("s", ""):
                words += "\\ul"
            if "c" in style:
                words += "\\cf%d" % style["c"]
            if "size" in style:
                words += "\\fs%d" % (style["size"] * 2)
            if "font" in style:
                words += "\\f%d" % style["font"]
            out.append("{%s %s}" % (words, escape(text)))
        out.append("\\par\n")
        self.parts.append("".join(out))
        if space_after:
            self.blank()

    BLANK = "\\pard\\plain\\fs22\\par\n"

    def blank(self):
        """One empty line between blocks (never two): a whole line, so that a viewer that gives an
        empty paragraph its own default height shows the same gap."""
        if self.parts and self.parts[-1] != self.BLANK:
            self.parts.append(self.BLANK)

    def title(self, text, sub=None):
        self.para((text, {"s": "b", "c": NAVY, "size": 18, "font": 1}), align="c", space_after=not sub)
        if sub:
            self.para((sub, {"s": "i", "c": GREY, "size": 11, "font": 1}), align="c")

    def heading(self, text):
        self.para((text, {"s": "b", "c": NAVY, "size": 13, "font": 1}), space_after=False)

    def text(self, *runs):
        self.para(*runs, align="j")

    def item(self, label, text, sep="\t"):
        """A line of a list: a bold label, then its explanation."""
        self.para((label, {"s": "b"}), sep + text, space_after=False)

    def contact(self):
        self.para((MAKER, {"s": "b"}), "\n" + "\n".join(ADDRESS) + "\nTelephone " + PHONE + "\nFax " + FAX +
                  "\nE-mail " + MAIL + "\nInternet " + WEB, align="l")

    def rtf(self):
        head = ("{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
                "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}\n"
                "{\\colortbl;\\red0\\green0\\blue0;\\red31\\green58\\blue147;\\red200\\green16\\blue46;"
                "\\red96\\green96\\blue96;}\n")
        return (head + "".join(self.parts) + "}\n").encode("ascii")


def warranty():
    d = Document()
    d.title("Velmar Warranty for this Software", "Tarnova-MM" + TM + "  Bearing Design Program")
    d.heading("What this software is")
    d.text("Tarnova-MM is an engineering calculator for the Velmar Lathmere line of metric thin-section ball "
           "bearings. It decodes part numbers against its catalogue tables, searches the catalogue for bearings "
           "that fit a size envelope and a load case, and estimates load distribution, L10 life, static safety "
           "factor, starting torque, deflection, axial play and thermal fits. Velmar supplies it free of "
           "charge to help engineers choose and check Velmar bearings.")
    d.heading("Limited warranty")
    d.text("Velmar warrants that the software, as supplied, performs the calculations described in its help "
           "pages. It is otherwise provided ", ("as is", {"s": "i"}), ", without any other warranty, express "
           "or implied, including warranties of merchantability or fitness for a particular purpose.")
    d.heading("Limitations of the results")
    d.text("Every result is an estimate from a model. The calculations assume rigid, round shafts and housings, "
           "the catalogue geometry of the bearing, steady loads and speeds, and clean, adequate lubrication. "
           "Mounting errors, misalignment, shock loads, contamination, temperature gradients and the stiffness "
           "of the surrounding parts are not modelled, and each of them can shorten bearing life.")
    d.text("L10 life is the life that 90 percent of a large group of identical bearings reach or exceed; it is "
           "a statistical figure, not a promise for a single bearing. Limiting speeds are guides for the "
           "lubrication named and depend on the load level.")
    d.text(("Results must be confirmed by the user and, for critical applications, by test. ", {"s": "b"}),
           "Velmar engineers are glad to review an application: use the application form of this program, "
           "or call us.")
    d.heading("Limitation of liability")
    d.text("In no event shall Velmar be liable for damages of any kind, including lost profits or consequential "
           "damages, arising from the use of this software or of its results, even if Velmar has been advised "
           "of the possibility of such damages. Velmar's whole liability is limited to replacing the software.")
    d.heading("Catalogue data")
    d.text("Dimensions, tolerances and ratings come from the catalogue tables installed with the program. Velmar "
           "may change its products and catalogue without notice; the current catalogue and your Velmar "
           "representative are the final word on any bearing.")
    d.heading("Questions")
    d.contact()
    return d


def introduction():
    d = Document()
    d.title("Introduction to Tarnova MM" + TM + " Software", "Velmar Lathmere metric thin-section ball bearings")
    d.text("Welcome. Tarnova-MM helps you choose a Velmar thin-section bearing for an application and check the "
           "bearing you have chosen. This page gives an overview; the Help menu has a page for every screen.")
    d.heading("Two ways in")
    d.item("Enter Model Number", "Type a bearing part number such as K10013CP0. The program decodes it character "
           "by character, looks it up in the catalogue tables and prepares its technical data sheet. The "
           "Explain button on that screen shows what each character means.", sep=": ")
    d.item("Set Style, Set Sizes, Load Input", "Walk the selection wizard: choose a bearing style, give the "
           "space available (smallest bore, largest outer diameter, height) and the loads and speed. Search "
           "Results then lists every catalogue bearing that fits, with its L10 life, its speed limit and its "
           "availability; sort the list and pick a bearing.", sep=": ")
    d.blank()
    d.heading("What the program computes for the current bearing")
    for label, text in [
            ("Data Sheet", "dimensions, tolerances, runouts, load ratings, limiting speeds and recommended fits, "
             "drawn to scale; print it or save it as RTF or as a picture."),
            ("Static + Dynamic Life", "the load on every ball, L10 life in revolutions and hours, the static "
             "safety factor, starting torque and a check of the speed against the limiting speed."),
            ("Preload Torque", "starting torque against preload for preloaded pairs and four-point bearings."),
            ("Deflection", "deflection under load of a preloaded set, with its load-deflection graph."),
            ("Axial Play", "axial play and tilt against diametral clearance for radial and four-point "
             "bearings."),
            ("Temp Fits", "shaft and housing sizes at the temperature extremes of the application (where "
             "this installation shows the button).")]:
        d.item(label, text, sep=": ")
    d.blank()
    d.heading("Units, reports and help")
    d.text("Choose US or metric units with Options > Dimensions; entered sizes and loads are converted for you. "
           "Every result screen prints and saves its report as a Rich Text document that any word processor "
           "opens; File > Send To > Mail Recipient sends the last saved report. The application form collects "
           "the details Velmar engineers need to quote a bearing for you.")
    d.text(("Please read the warranty: ", {"s": "b"}), "the results are engineering estimates and must be "
           "confirmed for your application.")
    d.contact()
    return d


def distributor():
    d = Document()
    d.title("Velmar Distributor Information", "Where to buy Velmar Lathmere bearings")
    d.text("Velmar Lathmere bearings are sold directly by Velmar and through authorised distributors. Stock "
           "bearings ship from the distributor nearest to you; bearings of limited availability and special "
           "fit-ups are quoted by Velmar.")
    d.heading("Headquarters and sales")
    d.contact()
    d.heading("Authorised distributors")
    for name, lines in [
            ("Northfield Bearing Supply", ["210 Example Street, Northfield, EX 00001",
                                           "Telephone (555) 010-2210", "www.northfield-bearings.example.com"]),
            ("Harbour Motion Components", ["18 Quay Example Road, Port Example, EX 00002",
                                           "Telephone (555) 010-3318", "www.harbourmotion.example.com"]),
            ("Ridgeline Precision Parts", ["77 Example Boulevard, Ridgeline, EX 00003",
                                           "Telephone (555) 010-5577", "www.ridgeline-precision.example.com"])]:
        d.para((name, {"s": "b"}), "\n" + "\n".join(lines))
    d.heading("Before you call")
    d.text("Have the part number at hand (the main menu shows the current one) and, for a quotation, the "
           "application form filled in: loads, speed, temperatures, lubrication and quantity. A saved data "
           "sheet or load-life report answers most of our questions at once.")
    return d


def read_rows(name):
    with open(os.path.join(TABLES, name), newline="") as f:
        return [row for row in csv.reader(f) if row]


def bore_ranges(section):
    """The bores of a cross section, from its three dimension tables, as ranges of even steps."""
    bores = set()
    for family in "ACX":
        for row in read_rows("%d-%s.csv" % (section, family)):
            if not row[2].replace(".", "").isdigit():
                continue  # the header lines
            bores.add(int(float(row[2])))
    bores = sorted(bores)
    steps = [b - a for a, b in zip(bores, bores[1:])]
    step = max(set(steps), key=steps.count)
    series = [b for b in range(bores[0], bores[-1] + 1, step)]
    extras = [b for b in bores if b not in series]
    if any(b not in bores for b in series):
        raise SystemExit("the bores of section %d are not an even series; describe them otherwise" % section)
    text = "%d to %d mm in steps of %d" % (bores[0], bores[-1], step)
    if extras:
        text += ", and " + ", ".join("%d mm" % b for b in extras)
    return text


def separators(table):
    plain, z = [], []
    for code, text, _ in read_rows(table):
        (z if code.startswith("Z") else plain).append((code, text.split("= ", 1)[1]))
    return plain, z


def break_down():
    d = Document()
    d.title("Part Number Breakdown", "How a Velmar Lathmere part number is built")
    d.text("A part number has 9 or 10 characters. Reading the example ",
           ("K10013CP0", {"s": "b", "c": RED}), " from the left:")
    d.para(("K", {"s": "b", "c": RED}), ("  100  ", {"s": "b", "c": NAVY}), ("13", {"s": "b", "c": RED}),
           ("  C  ", {"s": "b", "c": NAVY}), ("P", {"s": "b", "c": RED}), ("  0", {"s": "b", "c": NAVY}),
           align="c", size=20)
    d.item("K", "ring material: vacuum degassed 52100 steel")
    d.item("100", "bore: 100 mm")
    d.item("13", "cross section: 13 x 13 mm")
    d.item("C", "style: radial contact ball bearing")
    d.item("P", "separator: snap-in nylon")
    d.item("0", "precision class 1 (the standard class); no fit-up letter, so standard clearance")
    d.blank()

    d.heading("Position 1: ring material")
    d.item("K", "Vacuum Degassed 52100 Steel")
    d.item("S", "440C Steel (stainless)")
    d.item("N", "Vacuum Degassed 52100 Steel with Corvessa coating")
    d.blank()

    d.heading("Positions 2 to 4: bore")
    d.text("The bore in millimetres as three digits: 050 is a 50 mm bore, 114 a 114 mm bore. A letter O typed "
           "here is read as the digit zero.")
    d.heading("Positions 5 and 6: cross section")
    d.text("The radial and axial section in millimetres, 08, 13 or 20; the ball size follows from it "
           "(5/32, 1/4 and 3/8 inch balls). The catalogue holds these bores:")
    for section in (8, 13, 20):
        d.item("%02d" % section, bore_ranges(section))
    d.blank()

    d.heading("Position 7: bearing style")
    for letter, text in [("A", "Angular Contact Ball Radial Bearing"), ("B", "Back-to-Back Duplexed pair"),
                         ("C", "Radial Contact Ball Bearing"), ("F", "Face-to-Face Duplexed pair"),
                         ("T", "Tandem Pair of Angular Contact Bearings"),
                         ("U", "Universal Ground Angular Contact Bearing"),
                         ("X", "4-Point Contact Ball Radial Bearing")]:
        d.item(letter, text)
    d.blank()

    d.heading("Position 8: separator (ball retainer)")
    a_plain, a_z = separators("ASEPARATOR.CSV")
    x_plain, x_z = separators("XSEPARATOR.CSV")
    d.text("The angular styles A, B, F, T and U use these separators:")
    for code, text in a_plain:
        d.item(code, text)
    if {c for c, _ in a_plain} - {c for c, _ in x_plain} != {"R"} or not {c for c, _ in x_plain} <= {
            c for c, _ in a_plain}:
        raise SystemExit("the separators of the families no longer differ by R alone; change the text")
    d.text("The radial style C and the four-point style X use the same separators except R:")
    d.para(", ".join(code for code, _ in x_plain), space_after=True)
    d.text(("Z", {"s": "b"}), " stands for a spacer separator; the part-number screen then asks which one:")
    for code, text in a_z:
        d.item(code, text)
    if [c for c, _ in a_z] != [c for c, _ in x_z]:
        raise SystemExit("the Z separators of the families differ; the text says they are the same")
    d.blank()

    d.heading("Position 9: precision class")
    for letter, text in [("0", "Precision Class 1"), ("1", "Precision Class 1 with Class 4 runouts"),
                         ("2", "Precision Class 1 with Class 6 runouts"), ("4", "Precision Class 4"),
                         ("6", "Precision Class 6")]:
        d.item(letter, text)
    d.blank()

    d.heading("Position 10: fit-up letter")
    d.text("The internal fit of the bearing: a range of diametral clearance or preload, in inches below. "
           "Duplexed pairs (B and F) must have one, and for them the range is axial. Styles A, T and U take "
           "none: a letter given for them is dropped. For C and X it is optional; without it the bearing has "
           "standard radial clearance.")
    for letter, low, high, kind in read_rows("Fitnumber.doc"):
        if kind == "Special":
            d.item(letter, "special fit-up, agreed with Velmar for the application")
        else:
            d.item(letter, "%s %s to %s in" % (kind, low, high))
    d.blank()

    d.heading("Availability")
    d.text("Standard bearings are K material, precision class 0, style A, C or X, separator P or R and no "
           "fit-up letter; many of them ship from stock, and the data sheet of each size says whether it does. "
           "Any other choice is made to order: the data sheet then says ",
           ("LIMITED AVAILABILITY, PLEASE CONTACT VELMAR", {"s": "b"}), ".")
    d.heading("More examples")
    d.item("S06008XP6C", "440C steel, 60 mm bore, 8 mm section, four-point contact, nylon separator, precision "
           "class 6, fit-up C", sep=": ")
    d.item("N07508BR1M", "coated 52100 steel, 75 mm bore, 8 mm section, back-to-back pair, phenolic separator, "
           "class 1 with class 4 runouts, preload M", sep=": ")
    d.item("K12020FZ2Z", "120 mm bore, 20 mm section, face-to-face pair with spacer separator (Z, option "
           "chosen on screen), class 1 with class 6 runouts, special fit-up", sep=": ")
    return d


EXTRAS = [
    "Tarnova-MM feature switches",
    "A line that holds one keyword alone, in any letter case, switches its feature on; any other line",
    "is ignored. Every keyword below is switched off by the words in front of it; remove them (and",
    "nothing else) to switch a feature on. A line that starts with the word FOOTER sets the text",
    "printed after the version in every report footer.",
    "off: DEFLECTION",
    "off: FAX COVER",
    "off: BALL SHOW",
    "off: LUBE FILM",
    "off: PATH STRESS",
    "off: BBG",
    "off: TEMPFITS",
    "off: SKIP INTRO",
    "off: FOOTER Printed for your application",
]


def main():
    help_dir = os.path.join(CONTENT, "help")
    os.makedirs(help_dir, exist_ok=True)
    for name, doc in [("warranty.rtf", warranty()), ("introduction.rtf", introduction()),
                      ("Distributor.rtf", distributor()), ("Break Down.rtf", break_down())]:
        with open(os.path.join(help_dir, name), "wb") as f:
            f.write(doc.rtf())
    keywords = {"DEFLECTION", "QUORVEL", "FAX COVER", "DRAVONEK", "FENSTROP", "SKIP INTRO", "BALL SHOW",
                "LUBE FILM", "PATH STRESS", "BBG", "ALTQUIST", "TEMPFITS"}
    for line in EXTRAS:
        if line.upper() in keywords or line.upper().startswith("FOOTER"):
            raise SystemExit("the example switch file would switch something on: " + line)
    with open(os.path.join(CONTENT, "Extras.txt"), "wb") as f:
        f.write("".join(line + "\r\n" for line in EXTRAS).encode("ascii"))


if __name__ == "__main__":
    main()
