#include "catalogue/data_sheet.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "shared/maker_contact.h"

namespace tmm::catalogue {
namespace {

using report::kLogFile;
using report::kRtfFile;

// Fill colours (0xBBGGRR).
constexpr std::int32_t kTitleFill = 0xFFCC00;      // sky blue: block titles
constexpr std::int32_t kHeadingFill = 0xFFFFCC;    // pale cyan: column and row headings
constexpr std::int32_t kValueFill = 0xDDDDDD;      // light grey: values and notes
constexpr std::int32_t kPanelFill = 0x99CCFF;      // light orange
constexpr std::int32_t kPanelBackFill = 0x99FFFF;  // light yellow
constexpr std::int32_t kLegendFill = 0xF8F8F8;     // near white

constexpr std::int32_t kThinLine = 9525;    // 0.75 pt in EMU
constexpr std::int32_t kThickLine = 19050;  // 1.5 pt

const std::string kTnr = "TNR";
const std::string kCourier = "Courier New";
const std::string kBlack = "BLACK";
const std::string kBlue = "BLUE";

struct Box {
    double x1, y1, x2, y2;
};

// A descriptive text with its leading code dropped ("K = Vacuum..." without 1 character). A text
// shorter than the code is a fault of the record: run-time error 5, as the string function raises.
std::string Without(const std::string& text, long count) {
    if (rt::Len(text) < count) rt::Raise(rt::err::InvalidCall);
    return rt::Mid(text, count + 1);
}

bool IsBlankFitup(const std::string& code) {
    return rt::Trim(code).empty();
}

// The writers of the sheet, one call per element, with the arguments as the sheet passes them.
class Sheet {
public:
    explicit Sheet(State& s) : s_(s) {}

    // A transparent text box.
    void Text(Box b, double size, const std::string& colour, const std::string& text, std::int16_t bold = 0,
              const std::string& font = kTnr, bool italic = false, bool vertical = false) {
        report::WriteRtfDataSheetText(s_, b.x1, b.y1, b.x2, b.y2, size, colour, text, bold, font, vertical,
                                      italic);
    }
    // A filled box with a thin border and centred text.
    void Boxed(Box b, double size, const std::string& text, std::int16_t bold, std::int32_t fill,
               bool italic) {
        report::WriteRtfTextWithBox(s_, b.x1, b.y1, b.x2, b.y2, size, kBlack, text, bold, kTnr, false, fill,
                                    italic);
    }
    // A box with the two-colour panel fill.
    void Tinted(Box b, double size, bool italic) {
        report::WriteRtfTintedTextBox(s_, b.x1, b.y1, b.x2, b.y2, size, kBlack, " ", 0, kTnr, false,
                                      kPanelFill, italic, kPanelBackFill);
    }
    void Line(double x1, double y1, double x2, double y2, std::int32_t colour, std::int32_t width) {
        report::WriteRtfLine(s_, x1, y1, x2, y2, colour, width);
    }
    void Overlay(const std::string& fileName) { report::WriteHpglOverlay(s_, fileName); }

    // L(x): an inch value in display units with a pattern.
    std::string L(float inches, const std::string& pattern) const {
        return rt::Format(rt::CSngValue(static_cast<double>(inches) * s_.units.factorLength), pattern);
    }
    // R(x): a rating in display units with its unit label.
    std::string Rating(float lbf) const {
        float value = rt::CSngValue(static_cast<double>(lbf) / s_.units.factorForce);
        return " " + rt::Format(value, s_.units.formatLoad) + " " + s_.units.unitLabelForceShort + ".";
    }
    std::string MomentRating(float inLbf) const {
        float value = rt::CSngValue(static_cast<double>(inLbf) / s_.units.factorMoment);
        return " " + rt::Format(value, s_.units.formatLoad) + " " + s_.units.unitLabelMomentShort + ".";
    }

    State& s_;
};

// ---- Upper half: title, scale lines, ratings, fits, part-number detail ----------------------

void WriteTitle(Sheet& w, const std::string& partNumber) {
    w.Text({3.455, 10.177, 6, 9.502}, 27, kBlue, partNumber);
    w.Text({3.117, 10.303, 5.897, 9.953}, 14, kBlack, "TECHNICAL DATA SHEET", 0, kCourier);
    // The mark's box runs past the right page edge, as the sheet has always placed it.
    if (w.s_.units.unitSystem == "METRIC") w.Text({6.756, 9.486, 9.636, 8.886}, 24, kBlack, "(METRIC)");
}

void WriteScaleLines(Sheet& w, const std::string& ballComplementText) {
    const auto& u = w.s_.units;
    const auto& b = w.s_.bearing;
    const bool us = u.unitSystem == "US";
    w.Boxed({5.25, 4.96, 8, 4.41}, 10, "", 0, kValueFill, true);
    // A pair's scale was already halved and rounded down when processed (6.35 -> 3.17).
    std::string scale = "Drawing Scale " + rt::Format(static_cast<double>(b.drawingScale), "0.00") +
                        (us ? ":1, All Dimensions in Inches" : ":1, All Dimensions in mm.");
    w.Text({5.35, 4.96, 8, 4.8}, 9, kBlack, scale, 0, kTnr, true);
    w.Text({5.35, 4.8, 8, 4.64}, 9, kBlack, " " + ballComplementText, 0, kTnr, true);
    std::string mass = rt::Format(rt::CSngValue(static_cast<double>(b.weightLb) * u.factorMass), "##.000");
    w.Text({5.35, 4.64, 8, 4.48}, 9, kBlack,
           us ? "Approximate Weight = " + mass + " lbs." : "Approximate Mass = " + mass + " kg.", 0, kTnr,
           true);
}

void WriteRatings(Sheet& w) {
    const auto& b = w.s_.bearing;
    w.Boxed({0.4, 2.75, 3.4, 2.54}, 11, "Static and Dynamic Ratings", 1, kTitleFill, false);
    w.Boxed({0.4, 2.54, 1.2, 2.33}, 10, " ", 0, kHeadingFill, false);
    w.Boxed({1.2, 2.54, 2.3, 2.33}, 11, "Static", 1, kHeadingFill, false);
    w.Boxed({2.3, 2.54, 3.4, 2.33}, 11, "Dynamic", 1, kHeadingFill, false);
    w.Boxed({0.4, 2.33, 1.2, 2.12}, 11, "Radial", 1, kHeadingFill, false);
    w.Boxed({1.2, 2.33, 2.3, 2.12}, 10, w.Rating(b.staticRadialRatingLbf), 0, kValueFill, true);
    w.Boxed({2.3, 2.33, 3.4, 2.12}, 10, w.Rating(b.dynRadialRatingLbf), 0, kValueFill, true);
    w.Boxed({0.4, 2.12, 1.2, 1.91}, 11, "Axial", 1, kHeadingFill, false);
    w.Boxed({1.2, 2.12, 2.3, 1.91}, 10, w.Rating(b.staticAxialRatingLbf), 0, kValueFill, true);
    w.Boxed({2.3, 2.12, 3.4, 1.91}, 10, w.Rating(b.dynAxialRatingLbf), 0, kValueFill, true);
    w.Boxed({0.4, 1.91, 1.2, 1.7}, 11, "Moment", 1, kHeadingFill, false);
    w.Boxed({1.2, 1.91, 2.3, 1.7}, 10, w.MomentRating(b.staticMomentRatingInLbf), 0, kValueFill, true);
    w.Boxed({2.3, 1.91, 3.4, 1.7}, 10, w.MomentRating(b.dynMomentRatingInLbf), 0, kValueFill, true);

    w.Tinted({0.4, 1.7, 3.4, 1.08}, 9, true);
    w.Text({0.4, 1.7, 3.4, 1.545}, 9, kBlack, " Capacities do not apply simultaneously, and are based on", 0,
           kTnr, true);
    w.Text({0.4, 1.545, 3.4, 1.39}, 9, kBlack,
           "   the '" + b.separatorCode + "' separator.  The Static ratings are based on the", 0, kTnr, true);
    w.Text({0.4, 1.39, 3.4, 1.235}, 9, kBlack, "   onset of permanent non-detrimental deformation.  The ", 0,
           kTnr, true);
    w.Text({0.4, 1.235, 3.4, 1.08}, 9, kBlack, " Dynamic rating is based on 1,000,000 revolutions L10 life.",
           0, kTnr, true);
}

std::string FitsHeading(const std::string& fitupCode) {
    if (IsBlankFitup(fitupCode)) return "Standard Recommended Fits";
    if (fitupCode == "Z") return "'Z - Special Fitup' - Recommended Fits";
    if (static_cast<unsigned char>(fitupCode[0]) <= 'J')
        return "'" + fitupCode + " - Clearance' Recommended Fits";
    return "'" + fitupCode + " - Preload' Recommended Fits";
}

void WriteFits(Sheet& w) {
    const auto& b = w.s_.bearing;
    const auto& fmt = w.s_.units.formatLength;
    const std::string heading = FitsHeading(b.fitupCode);
    if (IsBlankFitup(b.fitupCode)) {
        const bool duplexSet = b.styleLetter == "U" || b.styleLetter == "A" || b.styleLetter == "T";
        w.Boxed({4, 4.31, 8, 4.1}, 11, heading, 1, kTitleFill, false);
        w.Boxed({4, 4.1, 6, 3.925}, 11, duplexSet ? "If Used Face-to-Face" : "If Rotating Shaft", 1,
                kHeadingFill, false);
        w.Boxed({6, 4.1, 8, 3.925}, 11, duplexSet ? "If Used Back-to-Back" : "If Stationary Shaft", 1,
                kHeadingFill, false);
        w.Boxed({4, 3.925, 5, 3.75}, 11, "Ø Shaft", 1, kValueFill, false);
        w.Boxed({5, 3.925, 6, 3.75}, 11, "Ø Housing", 1, kValueFill, false);
        w.Boxed({6, 3.925, 7, 3.75}, 11, "Ø Shaft", 1, kValueFill, false);
        w.Boxed({7, 3.925, 8, 3.75}, 11, "Ø Housing", 1, kValueFill, false);
        w.Boxed({4, 3.75, 5, 3.575}, 11, w.L(b.shaftFit1AIn, fmt), 0, kValueFill, true);
        w.Boxed({5, 3.75, 6, 3.575}, 11, w.L(b.housingFit1AIn, fmt), 0, kValueFill, true);
        w.Boxed({6, 3.75, 7, 3.575}, 11, w.L(b.shaftFit2AIn, fmt), 0, kValueFill, true);
        w.Boxed({7, 3.75, 8, 3.575}, 11, w.L(b.housingFit2AIn, fmt), 0, kValueFill, true);
        w.Boxed({4, 3.575, 5, 3.4}, 11, w.L(b.shaftFit1BIn, fmt), 0, kValueFill, true);
        w.Boxed({5, 3.575, 6, 3.4}, 11, w.L(b.housingFit1BIn, fmt), 0, kValueFill, true);
        w.Boxed({6, 3.575, 7, 3.4}, 11, w.L(b.shaftFit2BIn, fmt), 0, kValueFill, true);
        w.Boxed({7, 3.575, 8, 3.4}, 11, w.L(b.housingFit2BIn, fmt), 0, kValueFill, true);
        return;
    }
    w.Boxed({4, 4.31, 8, 4.1}, 11, heading, 1, kTitleFill, false);
    w.Boxed({4, 4.1, 5, 3.925}, 11, "Ø Shaft", 1, kValueFill, false);
    w.Boxed({5, 4.1, 6, 3.925}, 11, "Ø Housing", 1, kValueFill, false);
    w.Boxed({4, 3.925, 5, 3.75}, 11, w.L(b.shaftFit1AIn, fmt), 0, kValueFill, true);
    w.Boxed({5, 3.925, 6, 3.75}, 11, w.L(b.housingFit1AIn, fmt), 0, kValueFill, true);
    w.Boxed({4, 3.75, 5, 3.575}, 11, w.L(b.shaftFit1BIn, fmt), 0, kValueFill, true);
    w.Boxed({5, 3.75, 6, 3.575}, 11, w.L(b.housingFit1BIn, fmt), 0, kValueFill, true);
    w.Boxed({6, 4.1, 8, 3.575}, 8, " ", 0, kValueFill, true);
    static const std::array<const char*, 4> kSpecialNote = {
        "  Note: Precise fits cannot be determined", "  with an unspecified 'Z' internal fit up.",
        "  These suggested sizes are based on ", "  clearance being present in the bearing."};
    static const std::array<const char*, 4> kLooseNote = {
        "  Note: Both the shaft and housing fits are", "  loose.  This is done to prevent any change",
        "  in the factory-set internal fitup.  This will", "  also permit easier installation."};
    const auto& note = b.fitupCode == "Z" ? kSpecialNote : kLooseNote;
    static const std::array<Box, 4> kNoteBoxes = {Box{6, 4.1, 8, 3.96875}, Box{6, 3.96875, 8, 3.8375},
                                                  Box{6, 3.8375, 8, 3.70925}, Box{6, 3.70925, 8, 3.575}};
    for (std::size_t i = 0; i < note.size(); ++i) w.Text(kNoteBoxes[i], 8, kBlack, note[i], 0, kTnr, true);
}

void WritePartNumberDetail(Sheet& w, const std::string& partNumber) {
    const auto& b = w.s_.bearing;
    auto code = [&](Box box, const std::string& text) { w.Text(box, 8, kBlue, text, 1); };
    auto meaning = [&](Box box, const std::string& text, double size = 8) {
        w.Text(box, size, kBlack, text, 0, kTnr, true);
    };
    auto digit = [&](long position) { return " " + rt::Mid(partNumber, position, 1); };

    w.Tinted({0.4, 4.1, 3.4, 2.85}, 10, false);
    w.Boxed({0.4, 4.31, 3.4, 4.1}, 11, "Part Number Detail", 1, kTitleFill, false);
    code({0.5, 4.08, 0.625, 3.96}, b.materialCode);
    meaning({0.625, 4.08, 3.4, 3.96}, Without(b.materialText, 1));
    if (b.materialCode == "N" || b.materialCode == "S") meaning({2.5, 3.96, 3.4, 3.84}, "< 440C Balls >");
    code({0.5, 3.96, 0.825, 3.84}, digit(2));
    code({0.5, 3.84, 0.825, 3.72}, digit(3));
    code({0.5, 3.72, 0.825, 3.6}, digit(4));
    meaning({0.75, 3.84, 3.4, 3.72}, "= Bore Size in mm");
    w.Text({0.625, 3.96, 0.75, 3.6}, 20, kBlack, "]");
    code({0.5, 3.6, 0.625, 3.48}, digit(5));
    code({0.5, 3.48, 0.625, 3.36}, digit(6));
    w.Text({0.625, 3.6, 0.75, 3.36}, 12, kBlack, "]");
    meaning({0.75, 3.54, 3.4, 3.42}, Without(b.crossSectionText, 2));
    code({0.5, 3.36, 0.625, 3.24}, b.styleLetter);
    meaning({0.625, 3.36, 3.4, 3.24}, Without(b.styleText, 1));
    code({0.5, 3.24, 0.625, 3.12}, b.separatorCode);
    if (b.separatorLimitedFlag == "Y")
        meaning({0.625, 3.24, 3.4, 3.12}, Without(b.separatorText, 1) + ", limited availability!");
    else
        meaning({0.625, 3.24, 3.4, 3.12}, Without(b.separatorText, 1), 9);
    code({0.5, 3.12, 0.625, 3}, " " + b.precisionClass);
    meaning({0.625, 3.12, 3.4, 3}, Without(b.precisionText, 1));

    // Single bearings of the angular family (A, U, T) carry no fit-up.
    const std::string style1 = rt::Left(b.styleLetter, 1);
    if (style1 == "A" || style1 == "U" || style1 == "T") return;
    if (IsBlankFitup(b.fitupCode)) {
        meaning({0.7, 3, 3.4, 2.88}, b.fitupText);
        return;
    }
    code({0.5, 3, 0.625, 2.88}, b.fitupCode);
    if (b.fitupCode == "Z") {
        meaning({0.625, 3, 3.4, 2.88}, "= Special Internal Fitup");
    } else {
        const auto& u = w.s_.units;
        auto clearance = [&](float inches) {
            return rt::Format(rt::CSngValue(static_cast<double>(inches) * u.factorLength), u.formatClearance);
        };
        meaning({0.625, 3, 3.4, 2.88},
                "= " + clearance(b.fitupLowIn) + " - " + clearance(b.fitupHighIn) + " " + b.fitupKind);
    }
}

// ---- Lower half: speed block, runouts, drawing, dimensions, footer ---------------------------

void WriteFullComplementNote(Sheet& w) {
    w.Tinted({4, 3.29, 8, 1.08}, 10, false);
    w.Text({5.5, 3.28, 6.5, 3.13}, 9, kBlue, "Speed Data", 1);
    static const std::array<const char*, 6> kLines = {
        "This bearing has no ball separator or spacers.  This means that the load",
        "balls are in direct contact with each other.  During rotation, ball-to-ball",
        "friction is significant, and the lubricant properties are critical.  This bearing",
        "is best suited to intermittent or oscillatory rotation, therefore a maximum",
        "speed value is not provided.  For additional information, please contact",
        "Velmar Engineering."};
    double top = 3;
    for (const char* line : kLines) {
        w.Text({4.125, top, 8, top - 0.15}, 9, kBlack, line, 1);
        top -= 0.25;
    }
}

// Chart geometry: 0 to 200 % load across x 4.45 to 7.85, 0 to M rpm up y 1.43 to 3.08.
double ChartX(int percent) {
    return 4.45 + 0.017 * percent;
}
double ChartY(double speed, float axisMax) {
    return 1.43 + 1.65 * speed / axisMax;
}

void WriteChartFrame(Sheet& w) {
    w.Tinted({4, 3.29, 8, 1.08}, 10, false);
    w.Text({5.1, 3.28, 7.9, 3.13}, 9, kBlue, "Maximum Limiting Speed vs. Load Level", 1);
    w.Text({4, 2.9, 4.15, 1.8}, 9, kBlue, "Speed in RPM", 1, kTnr, false, true);
    w.Text({5.2, 1.23, 6.8, 1.08}, 9, kBlue, "Percent of Dynamic Capacity", 1);
    for (int p = 0; p <= 200; p += 25) {
        const std::string label = " " + std::to_string(p) + "%";
        const double x = ChartX(p);
        const double half = 0.024 * static_cast<double>(label.size());
        w.Text({x - half, 1.38, x + half, 1.23}, 7, kBlack, label);
        w.Line(x, 1.38, x, 3.08, 0, kThinLine);
    }
    w.Line(4.45, 1.43, 7.85, 1.43, 0, kThinLine);
    w.Line(4.45, 3.08, 7.85, 3.08, 0, kThinLine);
    // Accumulated in double; the sixth step lands on 1.65 exactly, so there are six lines.
    for (double k = 0; k <= 1.65; k += 1.65 / 5) w.Line(4.4, 1.43 + k, 7.85, 1.43 + k, 0, kThinLine);
}

struct Curve {
    float speed;
    std::int32_t colour;
    const char* colourName;
    const char* legend;
};

void WriteChartCurves(Sheet& w) {
    const auto& b = w.s_.bearing;
    const Curve grease{b.limitSpeedGreaseRpm, 0xFF0000, "BLUE", "Grease Lubricated"};
    const Curve oil{b.limitSpeedOilRpm, 0xFF, "RED", "Oil Lubricated"};
    const Curve mist{b.limitSpeedMistRpm, 0xFF00FF, "PURPLE", "Oil Mist Lubricated"};

    std::vector<Curve> curves;
    double legendHeight = 0;
    float axisMax = 0;
    if (rt::Left(b.separatorCode, 1) == "Z" || b.separatorCode == "S") {
        curves = {grease};
        legendHeight = 0.2;
        axisMax = b.limitSpeedGreaseRpm;
    } else if (rt::Val(b.precisionClass) == 6) {
        curves = {grease, oil, mist};
        legendHeight = 0.48;
        axisMax = b.limitSpeedMistRpm;
    } else {
        curves = {grease, oil};
        legendHeight = 0.34;
        axisMax = b.limitSpeedOilRpm;
    }
    w.Boxed({6.5, 2.98, 7.75, 2.98 - legendHeight}, 10, " ", 0, kLegendFill, false);
    RoundUpAxisMaximum(axisMax);

    for (std::size_t n = 0; n < curves.size(); ++n) {
        const Curve& c = curves[n];
        const double top = ChartY(c.speed, axisMax);
        const double low = ChartY(0.2 * c.speed, axisMax);
        w.Line(4.45, top, 4.79, top, c.colour, kThickLine);
        w.Line(4.79, top, 7, low, c.colour, kThickLine);
        w.Line(7, low, 7.85, low, c.colour, kThickLine);
        const double dn = 0.14 * static_cast<double>(n);
        w.Line(6.55, 2.88 - dn, 6.75, 2.88 - dn, c.colour, kThickLine);
        w.Text({6.85, 2.94 - dn, 7.65, 2.78 - dn}, 7, c.colourName, c.legend);
        // The speed is printed as a number: blank, digits, blank.
        w.Text({4.45, top + 0.125, 4.79, top}, 8, c.colourName, rt::PrintText(c.speed) + " ", 1);
    }
    for (int k = 0; k <= 5; ++k) {
        const float v = axisMax / 5 * static_cast<float>(k);
        const double y = ChartY(v, axisMax);
        w.Text({4.15, y + 0.05, 4.4, y - 0.05}, 7, kBlack, " " + rt::Format(v, "0"));
    }
}

void WritePreloadNote(Sheet& w) {
    w.Boxed({4.6, 1.8, 5.9, 1.5}, 10, "", 0, kLegendFill, false);
    w.Text({4.6, 1.8, 5.9, 1.7}, 7, "RED", " Speeds shown are for '0' preload ");
    w.Text({4.6, 1.7, 5.9, 1.6}, 7, "RED", " only.  Check actual fit value ");
    w.Text({4.6, 1.6, 5.9, 1.5}, 7, "RED", " for more information. ");
}

void WriteSpeedBlock(Sheet& w) {
    const auto& b = w.s_.bearing;
    if (b.separatorCode == "F") {
        WriteFullComplementNote(w);
        return;
    }
    WriteChartFrame(w);
    WriteChartCurves(w);
    if (b.fitupCode == "Z") WritePreloadNote(w);
}

void WriteAxialRunouts(Sheet& w) {
    const auto& b = w.s_.bearing;
    const auto& fmt = w.s_.units.formatRunout;
    w.Boxed({0.4, 4.96, 1.85, 4.41}, 10, " ", 0, kValueFill, false);
    w.Text({0.805, 4.96, 1.85, 4.777}, 10, kBlack, "Outer Race");
    w.Text({0.745, 4.777, 1.85, 4.593}, 10, kBlack, "Axial Runout");
    w.Text({0.625, 4.593, 1.85, 4.41}, 10, kBlack, w.L(b.outerAxialRunoutIn, fmt) + " Max. FIM");
    w.Boxed({0.4, 5.61, 1.85, 5.06}, 10, " ", 0, kValueFill, false);
    w.Text({0.805, 5.61, 1.85, 5.427}, 10, kBlack, "Inner Race");
    w.Text({0.745, 5.427, 1.85, 5.243}, 10, kBlack, "Axial Runout");
    w.Text({0.625, 5.243, 1.85, 5.06}, 10, kBlack, w.L(b.innerAxialRunoutIn, fmt) + " Max. FIM");
}

void WriteDrawing(Sheet& w) {
    auto& b = w.s_.bearing;
    b.separatorDrawingStem = SeparatorOverlayName(b.styleLetter, b.separatorDrawingStem);
    w.Overlay(b.separatorDrawingStem);
    w.Overlay(CrossSectionOverlayName(b.styleLetter));

    const auto& fmt = w.s_.units.formatRunout;
    const bool pair = b.styleLetter == "F" || b.styleLetter == "B" || b.styleLetter == "T";
    auto runout = [&](Box box, float value) { w.Text(box, 14, kBlack, w.L(value, fmt), 0, kCourier); };
    if (pair) {
        runout({4.706, 6.102, 6.176, 5.752}, b.innerRadialRunoutIn);
        runout({3.706, 4.91, 5.176, 4.56}, b.outerRadialRunoutIn);
    } else {
        runout({5.236, 6.102, 6.706, 5.752}, b.innerRadialRunoutIn);
        runout({3.236, 4.91, 4.706, 4.56}, b.outerRadialRunoutIn);
    }
}

void WriteFilletNote(Sheet& w) {
    const auto& b = w.s_.bearing;
    auto line = [&](Box box, const std::string& text) { w.Text(box, 10, kBlack, text, 0, kCourier); };
    line({0.375, 10.2, 1.9, 10.05},
         "Will Clear " + w.L(b.cornerFilletRadiusIn, w.s_.units.formatWidthTolerance));
    line({0.375, 10.05, 1.9, 9.9}, "Max. Fillet Radius");
    line({0.375, 9.9, 1.9, 9.75}, "4 Exterior Corners");
}

void WriteDimensions(Sheet& w) {
    const auto& b = w.s_.bearing;
    const auto& fmt = w.s_.units.formatLength;
    const std::string& style = b.styleLetter;
    auto dim = [&](Box box, const std::string& text) { w.Text(box, 14, kBlack, text, 0, kCourier); };
    // Reference diameters keep three decimals in both unit systems.
    auto ref = [&](float value) { return "Ø " + w.L(value, "#0.000") + " Ref."; };

    dim({1.056, 8.14, 2.316, 7.79}, w.L(b.widthIn, fmt));
    dim({6.558, 8.022, 7.818, 7.672}, w.L(b.widthIn, fmt));
    dim({3.898, 5.25, 5.578, 4.9}, "Ø " + w.L(b.outerDiameterIn, fmt));
    dim({5.372, 6.467, 7.052, 6.117}, "Ø " + w.L(b.boreIn, fmt));
    dim({4.808, 9.088, 8.798, 8.738}, "Ø " + w.L(b.pitchDiameterIn, fmt) + " Ref. Pitch");
    dim({4.563, 5.741, 7.083, 5.391}, ref(b.refDiameter1In));
    if (style == "U" || style == "A" || style == "T") {
        dim({5.313, 9.631, 7.833, 9.281}, ref(b.refDiameter2In));
        dim({4.313, 5.491, 6.833, 5.141}, ref(b.refDiameter3In));
    }
    if (style == "B") dim({4.25, 5.47, 6.75, 5.12}, ref(b.refDiameter3In));
    if (style == "C" || style == "X" || style == "F") dim({4.31, 5.487, 6.83, 5.137}, ref(b.refDiameter2In));
}

void WriteTolerances(Sheet& w) {
    const auto& b = w.s_.bearing;
    const auto& u = w.s_.units;
    auto tolerance = [&](Box upper, Box lower, float value, const std::string& pattern) {
        w.Text(upper, 7, kBlack, "+" + rt::Format(0.0, pattern), 0, kCourier);
        w.Text(lower, 7, kBlack, w.L(value, pattern), 0, kCourier);
    };
    tolerance({5.098, 5.261, 5.833, 5.086}, {5.098, 5.172, 5.833, 4.997}, b.odToleranceIn, u.formatTolerance);
    tolerance({6.558, 6.479, 7.293, 6.304}, {6.558, 6.389, 7.293, 6.214}, b.boreToleranceIn,
              u.formatTolerance);
    tolerance({1.824, 8.13, 2.349, 7.955}, {1.824, 8.041, 2.349, 7.866}, b.widthToleranceIn,
              u.formatWidthTolerance);
    tolerance({7.328, 8.011, 7.853, 7.836}, {7.328, 7.922, 7.853, 7.747}, b.widthToleranceIn,
              u.formatWidthTolerance);
}

void WriteBottomLines(Sheet& w) {
    w.Text({2.65, 1, 8, 0.875}, 9, kBlue, w.s_.bearing.availabilityText, 1);
    w.Text({2.83, 0.875, 8, 0.75}, 9, kBlue,
           "For More Information, call " + std::string(kMakerName) + " at " + std::string(kMakerTelephone),
           1);
    w.Text({1.8, 0.75, 8, 0.625}, 9, kBlue,
           "Velmar Reserves the Right to Change Specifications and Other Information Without Notice", 1);
}

}  // namespace

void RoundUpAxisMaximum(float& value) {
    static constexpr std::array<float, 22> kCeilings = {100,   200,   300,   400,   500,   600,  800,   1000,
                                                        1500,  2000,  3000,  4000,  5000,  7500, 10000, 15000,
                                                        20000, 25000, 30000, 35000, 40000, 50000};
    for (float ceiling : kCeilings) {
        if (value <= ceiling) {
            value = ceiling;
            return;
        }
    }
    value = 50000;
}

std::string SeparatorOverlayName(const std::string& styleLetter, const std::string& stem) {
    std::string prefix = styleLetter;
    if (styleLetter == "X" || styleLetter == "C") prefix = "XC";
    if (styleLetter == "U") prefix = "A";
    return prefix + stem + ".sep";
}

std::string CrossSectionOverlayName(const std::string& styleLetter) {
    return styleLetter + ".ovl";
}

namespace {

constexpr const char* kLogName = "CONDENSED.DAT";
constexpr const char* kDocumentName = "DATA.RTF";

// Renames the finished `scratch` onto the sheet's file `name`. A folder at that name (made there by
// the user or another program) cannot be replaced: that is said as what it is, with what to do.
void PutInPlace(const rt::FolderHandle& folder, const std::string& scratch, const std::string& name) {
    try {
        folder.Rename(scratch, name);
    } catch (const rt::RuntimeError&) {
        std::error_code ec;
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder.Shown(name), ec))) throw;
        throw SheetFolderProblem("there is a folder at " + folder.Shown(name).string() +
                                 ", where Tarnova MM keeps the data sheet. Move or remove that folder, then "
                                 "enter the part number again to make its data sheet.");
    }
}

// The sheet's files, made, renamed and removed through the working folder's own handle: a folder
// put at its path meanwhile (by another program of the user's) is never written to or removed
// from.
void WriteSheetFiles(State& s, const std::string& partNumber, const std::string& ballComplementText,
                     const rt::FolderHandle& folder, const std::vector<int>& sheetFiles) {
    std::string logScratch, rtfScratch;
    const auto removeQuietly = [&](const std::string& name) {
        if (!name.empty()) folder.Remove(name);
    };
    try {
        // Made new under names that were free: a name taken (a FIFO, another's file) is passed
        // over, never opened.
        s.files.OpenOutput(kLogFile, folder.MakeScratch(kLogName, logScratch), folder.Shown(kLogName));
        s.files.OpenOutput(kRtfFile, folder.MakeScratch(kDocumentName, rtfScratch), folder.Shown(kDocumentName));
        report::WriteRtfHeader(s);

        Sheet w(s);
        WriteTitle(w, partNumber);
        WriteScaleLines(w, ballComplementText);
        WriteRatings(w);
        WriteFits(w);
        WritePartNumberDetail(w, partNumber);

        WriteSpeedBlock(w);
        WriteAxialRunouts(w);
        WriteDrawing(w);
        WriteFilletNote(w);
        WriteDimensions(w);
        WriteTolerances(w);
        WriteBottomLines(w);
        report::ReportFooter(s, report::ReportStatus::Saved);

        // Each close checks that the whole file reached the disk (a full disk or a size limit
        // raises error 75 here), so only complete files are renamed into place.
        s.files.Close(kRtfFile);
        s.files.PrintLine(kLogFile, "ALLDONE");
        s.files.Close(kLogFile);
        // The previous log goes first and the new one, which ends with "ALLDONE", comes last: a
        // complete log in the folder always stands beside the document of the same sheet. The
        // previous document is removed too rather than renamed over: a file renamed over another
        // is written out to the disk first, and the sheet would wait for it.
        removeQuietly(kLogName);
        removeQuietly(kDocumentName);
        PutInPlace(folder, rtfScratch, kDocumentName);
        rtfScratch.clear();
        PutInPlace(folder, logScratch, kLogName);
        logScratch.clear();
    } catch (...) {
        // No file of the sheet stays open, and neither a half sheet nor the previous bearing's sheet
        // is left for the viewer to replay as the current one.
        for (int number : sheetFiles) s.files.Discard(number);
        for (const std::string& name : {logScratch, rtfScratch, std::string(kLogName), std::string(kDocumentName)})
            removeQuietly(name);
        throw;
    }
}

}  // namespace

void WriteDataSheet(State& s, const std::string& partNumber, const std::string& ballComplementText) {
    try {
        // The program's own working folder: another program running beside it has its own.
        const rt::FolderHandle folder = s.WorkFolderFor(kDocumentName);
        // The sheet's files: the log, the document and the overlay reader's plotter file. Those
        // already open belong to the caller and are left alone.
        std::vector<int> sheetFiles;
        for (int number : {kLogFile, kRtfFile, report::kOverlayFile})
            if (!s.files.IsOpen(number)) sheetFiles.push_back(number);
        WriteSheetFiles(s, partNumber, ballComplementText, folder, sheetFiles);
    } catch (const rt::RuntimeError& e) {
        // The working folder moved away just before or while the sheet was written (to another
        // disk, its files go with it): said once, as the move is said anywhere else, and the
        // program goes on without data sheets.
        if (e.number() != rt::err::PathFileAccess) throw;
        const std::string gone = s.NoticeWorkFolderGone();
        if (gone.empty()) throw;
        throw SheetFolderProblem(gone);
    }
}

}  // namespace tmm::catalogue
