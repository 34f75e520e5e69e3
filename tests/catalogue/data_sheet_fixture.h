/*
 * Builds the inputs for the data-sheet tests without running the part-number processor.
 * FillBearing turns a SheetCase into a filled State.bearing and returns the ball line that
 * WriteDataSheet takes as its third argument. PartNumberOf rebuilds the typed part number from the
 * same case, and WriteTestOverlays puts one small drawing for every overlay name into the
 * installation folder. Before a sheet is written, call WriteTestOverlays on the folder and
 * FillBearing on the State. SheetScratchFolder gives each fixture its own folder to serve as that
 * installation.
 */
#pragma once
// Bearings for the data-sheet tests: a record filled the way the processor fills it, from a short
// description, and a scratch installation folder with the overlay drawings the sheet reads.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/numbers.h"
#include "shared/state.h"
#include "shared/unit_settings.h"
#include "support/files.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;

namespace fs = std::filesystem;

// Only fixes the "tmm-sheet-" name prefix passed to ScratchFolder; the tests use its path() as the
// installation folder of their State.
class SheetScratchFolder : public ScratchFolder {
public:
    SheetScratchFolder() : ScratchFolder("tmm-sheet-") {}
};


// A bearing as its part number describes it.
struct SheetCase {
    std::string name;      // golden file stem
    std::string material;  // "K", "S", "N"
    int boreMm;
    // Also picks the ball diameter, the drawing scale and the fillet radius in FillBearing, so
    // only 8, 13 and 20 give the intended values.
    int sectionMm;          // 8, 13, 20
    std::string style;      // "A", "B", "C", "F", "T", "U", "X"
    // Only the first letter goes into the part number, so "ZP" prints as Z, while FillBearing
    // looks up the full two-letter key.
    std::string separator;  // "P", "R", "W", "S", "F", "ZP", ...
    std::string precision;  // "0", "1", "2", "4", "6"
    // A single blank means no fit-up, and several FillBearing branches test for exactly " ".
    std::string fitup;      // " " or a letter
    bool metric;
};

// Seven bearings that between them cover every style, every material, the three fit-up kinds and
// no fit-up, both unit systems, the full-complement note and the one-, two- and three-curve charts.
inline const std::vector<SheetCase> kGoldenCases = {
    {"K10013CP0_metric", "K", 100, 13, "C", "P", "0", " ", true},
    {"N07508BR1M_us", "N", 75, 8, "B", "R", "1", "M", false},
    {"S06008XP6C_metric", "S", 60, 8, "X", "P", "6", "C", true},
    {"S05013AF0_metric", "S", 50, 13, "A", "F", "0", " ", true},
    {"K12020FZP2Z_us", "K", 120, 20, "F", "ZP", "2", "Z", false},
    {"K08013TW4_metric", "K", 80, 13, "T", "W", "4", " ", true},
    {"N09008US0_us", "N", 90, 8, "U", "S", "0", " ", false},
};

// Test names show the case, not its bytes.
inline void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

// Concatenates the material, the three-digit bore, the two-digit section, the style, the first
// separator letter, the precision and the fit-up letter if there is one. For example, {K, 100, 13,
// C, P, 0, " "} gives "K10013CP0", and the ZP case gives "K12020FZ2Z".
inline std::string PartNumberOf(const SheetCase& c) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d%02d", c.boreMm, c.sectionMm);
    std::string pn = c.material + digits + c.style + c.separator.substr(0, 1) + c.precision;
    if (c.fitup != " ") pn += c.fitup;
    return pn;
}

// Fills the record as the processor leaves it before the data sheet: texts, inches, ratings
// and speeds. The numbers are plausible for a thin-section bearing, not catalogue values.
inline std::string FillBearing(State& s, const SheetCase& c) {
    // Applied first because the cross-section, clearance and ball texts below are formatted with
    // s.units.factorLength and its format strings; unitSystem is then set by hand, just as
    // DataSheetFromCatalogue::Process does.
    ApplyUnitSystem(s.units, c.metric ? "METRIC" : "US");
    s.units.unitSystem = c.metric ? "METRIC" : "US";
    auto& b = s.bearing;
    // The duplexed pairs double the width, the weight, the static radial rating and the printed
    // ball count, and halve the drawing scale.
    const bool pair = c.style == "B" || c.style == "F" || c.style == "T";
    // For example, bore 100 and section 13 give od 126 mm.
    const double sec = c.sectionMm, bore = c.boreMm, od = bore + 2 * sec;
    b.partNumber = PartNumberOf(c);
    b.materialCode = c.material;
    b.materialText = c.material == "K"   ? "K = Vacuum Degassed 52100 Steel"
                     : c.material == "S" ? "S = 440C Steel"
                                         : "N = Vacuum Degassed 52100 Steel w/ Corvessa";
    char prefix[8];
    // Produces, for example, "13 = " ahead of the section size in the chosen units, formatted with
    // formatCrossSection.
    std::snprintf(prefix, sizeof prefix, "%02d = ", c.sectionMm);
    const std::string secText =
        rt::Format(rt::CSngValue(s.units.factorLength * sec / 25.4), s.units.formatCrossSection);
    b.crossSectionText = prefix + secText + " x " + secText + " Cross Section";
    b.crossSectionMm = static_cast<float>(sec);
    b.styleLetter = c.style;
    static const std::map<std::string, std::string> kStyles = {
        {"A", "A= Angular Contact Ball Radial Bearing"},
        {"B", "B= Back-to-Back Duplexed pair"},
        {"C", "C= Radial Contact Ball Bearing"},
        {"F", "F= Face-to-Face Duplexed pair"},
        {"T", "T= Tandem Pair of Angular Contact Bearings"},
        {"U", "U= Universal Ground Angular Contact Bearing"},
        {"X", "X= 4-Point Contact Ball Radial Bearing"}};
    b.styleText = kStyles.at(c.style);
    static const std::map<std::string, std::string> kPrecision = {
        {"0", "0= Precision Class 1"},
        {"1", "1= Precision Class 1 With Class 4 Runouts"},
        {"2", "2= Precision Class 1 With Class 6 Runouts"},
        {"4", "4= Precision Class 4"},
        {"6", "6= Precision Class 6"}};
    b.precisionClass = c.precision;
    b.precisionText = kPrecision.at(c.precision);
    b.separatorCode = c.separator;
    static const std::map<std::string, std::pair<std::string, std::string>> kSeparators = {
        {"P", {"P= Snap-In Nylon Separator", "SNAP"}}, {"R", {"R= Phenolic Ring Separator", "RING"}},
        {"W", {"W= Formed Wire Separator", "WIRE"}},   {"S", {"S= Alternate Spacer Balls", "SPBALL"}},
        {"F", {"F= Full Complement", "FULL"}},         {"ZP", {"P= Nylon Toroid Spacers", "TOROID"}}};
    b.separatorText = kSeparators.at(c.separator).first;
    b.separatorDrawingStem = kSeparators.at(c.separator).second;
    // Empty only for the P and R separators; the others carry "Y", which the sheet shows as the
    // "limited availability!" note.
    b.separatorLimitedFlag = (c.separator == "P" || c.separator == "R") ? "" : "Y";
    b.fitupCode = c.fitup;
    // Only K material at precision 0, in a single non-U style, with no fit-up and a P or R
    // separator counts as stock; of the golden cases, only K10013CP0_metric qualifies.
    const bool stock = c.material == "K" && c.precision == "0" && !pair && c.style != "U" && c.fitup == " " &&
                       (c.separator == "P" || c.separator == "R");
    b.availabilityCode = stock ? 1 : 2;
    b.availabilityText =
        stock ? "             AVALABLE FROM STOCK" : "   LIMITED AVAILABILITY, PLEASE CONTACT VELMAR";

    // Converts millimetres to inches and passes the result through rt::CSngValue, as the stored
    // inch fields are.
    auto in = [](double mm) { return rt::CSngValue(mm / 25.4); };
    b.boreIn = in(bore);
    b.outerDiameterIn = in(od);
    b.widthIn = in(pair ? 2 * sec : sec);
    b.pitchDiameterIn = in(bore + sec);
    // A fillet of 0.4 mm for the 8 mm section and 0.8 mm for 13 and 20.
    b.cornerFilletRadiusIn = in(sec < 10 ? 0.4 : 0.8);
    b.refDiameter1In = in(bore + 0.45 * sec);
    b.refDiameter2In = in(od - 0.45 * sec);
    b.refDiameter3In = in(bore + 0.7 * sec);
    // Grows with the pitch diameter times the section squared, and is doubled for pairs.
    b.weightLb = rt::CSngValue((pair ? 2 : 1) * 0.00000785 * 3.14159265359 * (bore + sec) * sec * sec *
                               2.204622 * 0.6);
    b.ballDiameterIn = sec == 8 ? 0.15625f : sec == 13 ? 0.25f : 0.375f;
    // Pi times the pitch diameter in inches, divided by the ball diameter and by 1.35, then
    // truncated. For bore 100 and section 13: 354.99 / 25.4 = 13.98, / 0.25 = 55.9, / 1.35 = 41.4,
    // which gives 41 balls.
    b.ballCount = static_cast<std::int16_t>(3.14159265359 * (bore + sec) / 25.4 / b.ballDiameterIn / 1.35);
    // 8 mm gives 6.35, 13 gives 3.91 and anything else gives 2.54, halved for pairs;
    // MetricScaleMassAndUnitMark sets 6.35 / 2 by hand for the same reason.
    b.drawingScale = (sec == 8 ? 6.35f : sec == 13 ? 3.91f : 2.54f) / (pair ? 2 : 1);
    b.boreToleranceIn = -0.0004f;
    b.odToleranceIn = -0.0005f;
    b.widthToleranceIn = pair ? -0.01f : -0.005f;
    b.innerRadialRunoutIn = 0.0004f;
    b.outerRadialRunoutIn = 0.0005f;
    b.innerAxialRunoutIn = 0.0006f;
    b.outerAxialRunoutIn = 0.0007f;
    b.stdClearanceMinIn = 0.0010f;
    b.stdClearanceMaxIn = 0.0020f;
    auto clearance = [&](float v) {
        return rt::Format(rt::CSngValue(v * s.units.factorLength), s.units.formatClearance);
    };
    // With no fit-up the text comes from the standard clearance, for example "Standard .0010-.0020
    // Clearance" in US units.
    if (c.fitup == " ") {
        b.fitupText = "Standard " + clearance(b.stdClearanceMinIn) + "-" + clearance(b.stdClearanceMaxIn) +
                      " Clearance";
    } else {
        // Letters after 'J' except Z are preload, so C and J are clearance and K and M are
        // preload; Z falls into the clearance kind here.
        const bool preload = c.fitup[0] > 'J' && c.fitup != "Z";
        b.fitupKind = preload ? "Preload" : "Clearance";
        b.fitupLowIn = preload ? 0.0001f : 0.0006f;
        b.fitupHighIn = preload ? 0.0004f : 0.0012f;
        // Only the B and F pairs get the " (AXIAL)" suffix.
        b.fitupText = c.fitup + "= " + clearance(b.fitupLowIn) + "-" + clearance(b.fitupHighIn) + " " +
                      b.fitupKind + (c.style == "B" || c.style == "F" ? " (AXIAL)" : "");
    }
    b.shaftFit1AIn = b.boreIn;
    // The tolerances are negative, so the B values are the larger ones: a bore of 3.9370 gives
    // 3.9374.
    b.shaftFit1BIn = b.boreIn - b.boreToleranceIn;
    b.housingFit1AIn = b.outerDiameterIn;
    b.housingFit1BIn = b.outerDiameterIn - b.odToleranceIn;
    // The second fit rows exist only without a fit-up; with a fit-up letter they stay zero.
    b.shaftFit2AIn = c.fitup == " " ? b.boreIn + b.boreToleranceIn : 0;
    b.shaftFit2BIn = c.fitup == " " ? b.boreIn + 2 * b.boreToleranceIn : 0;
    b.housingFit2AIn = c.fitup == " " ? b.outerDiameterIn + b.odToleranceIn : 0;
    b.housingFit2BIn = c.fitup == " " ? b.outerDiameterIn + 2 * b.odToleranceIn : 0;

    const double balls = b.ballCount;
    // The rule is balls × 3300 × d², rounded and doubled for pairs. With 41 balls of 0.25 in, 41 ×
    // 3300 × 0.0625 = 8456.25, which rounds to 8456.
    b.staticRadialRatingLbf =
        rt::CSngValue(std::round(balls * 3300 * b.ballDiameterIn * b.ballDiameterIn * (pair ? 2 : 1)));
    // Style C gets half the radial rating axially and no moment ratings; every other style gets
    // 2.1 times the radial rating and a moment rating of axial × pitch / 4.
    b.staticAxialRatingLbf = c.style == "C" ? rt::CSngValue(std::round(b.staticRadialRatingLbf * 0.5))
                                            : rt::CSngValue(std::round(b.staticRadialRatingLbf * 2.1));
    b.staticMomentRatingInLbf =
        c.style == "C" ? 0.0f : rt::CSngValue(std::round(b.staticAxialRatingLbf * b.pitchDiameterIn / 4));
    b.dynRadialRatingLbf = rt::CSngValue(std::round(b.staticRadialRatingLbf * 0.62));
    b.dynAxialRatingLbf = rt::CSngValue(std::round(b.staticAxialRatingLbf * 0.58));
    b.dynMomentRatingInLbf =
        c.style == "C" ? 0.0f : rt::CSngValue(std::round(b.dynAxialRatingLbf * b.pitchDiameterIn / 4));

    // Computed from the pitch diameter in mm. Pitch 113 gives 10619.47, so grease is 6903, oil
    // 10619 and mist 13274 rpm.
    const double speed = 1200000.0 / (bore + sec);
    b.limitSpeedGreaseRpm = rt::CSngValue(std::round(speed * 0.65));
    b.limitSpeedOilRpm = rt::CSngValue(std::round(speed));
    b.limitSpeedMistRpm = rt::CSngValue(std::round(speed * 1.25));

    // Pairs print the balls of both rows of the set.
    std::string count = std::to_string(pair ? 2 * b.ballCount : b.ballCount);
    std::string ball = rt::Format(rt::CSngValue(b.ballDiameterIn * s.units.factorLength), "##.000");
    std::string line =
        pair ? count + " Balls per Set, Ø" + ball + " Nominal" : count + " Balls, Ø " + ball + " Nominal";
    // The wire, full-complement and toroid separators give an approximate count.
    if (c.separator == "W" || c.separator == "F" || c.separator == "ZP") line = "Approximately " + line;
    // Returned rather than stored, so callers must pass it on to WriteDataSheet themselves.
    return line;
}

// A small drawing in the plotter language for every overlay the test bearings name. With
// `authored`, the shipped drawings are copied over them where they exist (for pictures and the
// LibreOffice check; the golden files keep the small ones, so they do not change with the art).
inline void WriteTestOverlays(const fs::path& install, bool authored = false) {
    fs::create_directories(install / "overlays");
    // The same drawing serves every style's cross-section overlay, because the tests check the
    // text of the sheet, not the art.
    const std::string cross =
        "IN;SP2;PU1016,3048;PD2032,3048,2032,4064;PD1016,4064,1016,3048;PU1524,3302;AA1524,3556,360;";
    for (const char* style : {"A", "B", "C", "F", "T", "U", "X"})
        WriteBytes(install / "overlays" / (std::string(style) + ".ovl"), cross);
    const std::string sep = "IN;SP3;LT3;PU1016,3556;PD2032,3556;LT;";
    // These prefixes are the separator families that SeparatorOverlayName maps to: C and X share
    // XC, U uses A, and B, F and T use their own letter.
    for (const char* prefix : {"XC", "A", "B", "F", "T"})
        for (const char* stem : {"SNAP", "RING", "WIRE", "SPBALL", "FULL", "TOROID"})
            WriteBytes(install / "overlays" / (std::string(prefix) + stem + ".sep"), sep);
    // TMM_CONTENT_DIR is given to the build and points at the shipped content, whose overlays
    // folder may not exist.
    const fs::path shipped = fs::path(TMM_CONTENT_DIR) / "overlays";
    // Copying with overwrite_existing replaces the small drawings wherever a shipped one has the
    // same name; the others stay in place.
    if (authored && fs::is_directory(shipped))
        fs::copy(shipped, install / "overlays",
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

}  // namespace tmm::testing
