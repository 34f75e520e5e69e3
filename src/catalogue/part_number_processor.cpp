#include "catalogue/part_number_processor.h"

#include <cmath>
#include <vector>

#include "catalogue/ball_complement.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/data_sheet.h"
#include "catalogue/derived_data.h"
#include "catalogue/load_ratings.h"
#include "catalogue/rejection.h"
#include "catalogue/speed_tables.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::catalogue {

namespace {

constexpr int kHighestFileNumber = 511;

std::vector<int> OpenFileNumbers(const rt::Files& files) {
    std::vector<int> numbers;
    for (int n = 1; n <= kHighestFileNumber; ++n)
        if (files.IsOpen(n)) numbers.push_back(n);
    return numbers;
}

// Closes every file this run opened, so that a failure never leaves a table or a data-sheet file
// open for the next run to trip over (error 55). The run has failed already: the files are closed
// without checking what reached the disk, so that the first failure is the one reported.
void CloseRunFiles(rt::Files& files, const std::vector<int>& openBefore) {
    for (int n : OpenFileNumbers(files)) {
        bool before = false;
        for (int m : openBefore) before = before || m == n;
        if (!before) files.Discard(n);
    }
}

// A character that would change a path or break a file name where the part number is used as
// one: anything but printable ASCII, and \ / : * ? " < > |.
bool UnsafeInFileName(const std::string& c) {
    if (c.size() != 1) return true;
    auto u = static_cast<unsigned char>(c[0]);
    if (u < 0x20 || u >= 0x7F) return true;
    return std::string("\\/:*?\"<>|").find(c[0]) != std::string::npos;
}

// Characters of the number as a message title shows them: each one that is not printable ASCII
// (a control character, a letter of another alphabet) as one "?", so a title is never broken text.
std::string Shown(const std::string& chars) {
    std::string out;
    for (const std::string& c : rt::Characters(chars)) {
        auto u = static_cast<unsigned char>(c[0]);
        out += c.size() == 1 && u >= 0x20 && u < 0x7F ? c : "?";
    }
    return out;
}

bool IsDigit(const std::string& c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

std::string Joined(const std::vector<std::string>& chars) {
    std::string out;
    for (const std::string& c : chars) out += c;
    return out;
}

// Mid counted in characters, not bytes: a letter such as "Ø" is one position of the number.
std::string CharMid(const std::vector<std::string>& chars, std::size_t start, std::size_t length) {
    std::string out;
    for (std::size_t i = start - 1; i < chars.size() && i < start - 1 + length; ++i) out += chars[i];
    return out;
}

}  // namespace

std::string WithoutSurroundingBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

void DecodePartNumber(State& state, ProcessorUi& ui, std::string& pn, ProcessingRun& run) {
    BearingRecord& b = state.bearing;
    pn = rt::UCase(WithoutSurroundingBlanks(pn));
    // Lengths and positions count characters as the user typed them.
    std::vector<std::string> chars = rt::Characters(pn);
    if (chars.size() < 9)
        throw PartNumberRejected("Please verify Part Number and try again", "Part Number too short");
    if (chars.size() > 10)
        throw PartNumberRejected("Please verify Part Number and try again", "Part Number too long");
    for (std::size_t pos : {2, 3, 4, 5, 6, 9})
        if (chars[pos - 1] == "O") chars[pos - 1] = "0";
    pn = Joined(chars);
    auto mid = [&chars](std::size_t start, std::size_t length) { return CharMid(chars, start, length); };

    b.materialCode = mid(1, 1);
    if (b.materialCode != "K" && b.materialCode != "S" && b.materialCode != "N")
        throw PartNumberRejected("Unsupported Material Type",
                                 "Material " + Shown(b.materialCode) + " Not valid");

    // Read as a leading number, so "8X" and " 8" are the 8 mm section.
    std::string sectionChars = mid(5, 2);
    b.crossSectionMm = rt::CSngValue(rt::Val(sectionChars));
    if (b.crossSectionMm != 8 && b.crossSectionMm != 13 && b.crossSectionMm != 20)
        throw PartNumberRejected("Unsupported Cross Section",
                                 "Width of " + rt::GeneralText(b.crossSectionMm) + " Not Valid");
    // The number later names files and goes into documents: refuse what would change a path.
    if (UnsafeInFileName(mid(5, 1)) || UnsafeInFileName(mid(6, 1)))
        throw PartNumberRejected("Unsupported Cross Section",
                                 "Width of " + Shown(sectionChars) + " Not Valid");

    b.styleLetter = mid(7, 1);
    const std::string& t = b.styleLetter;
    if (t == "A" || t == "B" || t == "F" || t == "T" || t == "U")
        b.partStyleFamily = "A";
    else if (t == "C" || t == "X")
        b.partStyleFamily = t;
    else
        throw PartNumberRejected("Undefined Bearing Style", "Type " + Shown(t) + " not known");

    b.fitupCode = chars.size() == 10 ? mid(10, 1) : " ";
    if ((t == "B" || t == "F") && b.fitupCode == " ")
        throw PartNumberRejected("Missing Fit", "Please supply internal fitup");
    if (t == "T" || t == "U" || t == "A") {
        if (b.fitupCode != " ") ui.MsgBox("No fitup allowed", msgbox::OkOnly, "Dropping fitup code");
        // A blank tenth character is no letter to drop, but these styles keep none.
        chars.resize(9);
        pn = Joined(chars);
        b.fitupCode = " ";
    }
    if (b.fitupCode != " " && !(b.fitupCode.size() == 1 && b.fitupCode[0] >= 'A' && b.fitupCode[0] <= 'Z'))
        throw PartNumberRejected("Fitup character must be a letter", "Invalid character entry");

    b.precisionClass = mid(9, 1);
    const std::string& p = b.precisionClass;
    if (p != "0" && p != "1" && p != "2" && p != "4" && p != "6")
        throw PartNumberRejected("Unsupported Precision Class",
                                 "Precision class " + Shown(p) + " not available");
    run.precisionTable = "CLS" + p + ".csv";

    b.boreIn = rt::CSngValue(rt::Val(mid(2, 3)));
    for (std::size_t pos = 2; pos <= 4; ++pos)
        if (!IsDigit(mid(pos, 1)))
            throw PartNumberRejected("Error in position " + std::to_string(pos) + " of the part number",
                                     "character must be numeric");

    run.dimensionTable = rt::GeneralText(b.crossSectionMm) + "-" + b.partStyleFamily + ".csv";
}

void ReadSeparator(State& state, const std::string& pn) {
    BearingRecord& b = state.bearing;
    const std::vector<std::string> chars = rt::Characters(pn);
    std::string letter = chars.size() >= 8 ? chars[7] : "";
    // The option letter belongs to a "Z" separator only; one left over from an earlier Z entry
    // must not spoil another separator letter.
    b.separatorCode = letter == "Z" ? letter + b.zSeparatorOption : letter;
    if (letter == "Z" && b.zSeparatorOption.empty())
        throw PartNumberRejected("Please specify which Z separator", "Missing Data");
    ReadSeparatorTable(state);
}

void SetDescriptiveTexts(State& state) {
    BearingRecord& b = state.bearing;
    const std::string& t = b.styleLetter;
    // Cleared on every run, so one limited separator does not mark every later bearing.
    b.separatorLimitedFlag.clear();
    bool plainSeparator = b.separatorCode == "P" || b.separatorCode == "R";
    if (b.materialCode != "K" || b.precisionClass != "0" || t == "F" || t == "B" || t == "T" || t == "U" ||
        b.fitupCode != " " || !plainSeparator)
        b.availabilityCode = 2;
    if (!plainSeparator) b.separatorLimitedFlag = "Y";
    switch (b.availabilityCode) {
        case 1:
            b.availabilityText = "             AVALABLE FROM STOCK";
            break;
        case 2:
            b.availabilityText = "   LIMITED AVAILABILITY, PLEASE CONTACT VELMAR";
            break;
        case 0:
            b.availabilityText = "        CONTACT VELMAR FOR AVAILABILITY";
            break;
        default:
            break;
    }

    if (b.materialCode == "K") {
        b.materialText = "K = Vacuum Degassed 52100 Steel";
        b.ringExpansionCoeff = 7.0E-6f;
    } else if (b.materialCode == "S") {
        b.materialText = "S = 440C Steel";
        b.ringExpansionCoeff = 5.6E-6f;
    } else {
        b.materialText = "N = Vacuum Degassed 52100 Steel w/ Corvessa";
        b.ringExpansionCoeff = 5.6E-6f;
    }

    const float s = b.crossSectionMm;
    const bool angular = b.partStyleFamily == "A";
    std::string prefix;
    if (s == 8) {
        prefix = "08 = ";
        b.ballDiameterIn = 0.15625f;
        b.grooveRadiusIn = 0.0828125f;
        b.drawingScale = 6.35f;
        b.innerRingSectionIn = angular ? 0.0985f : 0.0990f;
        b.outerRingSectionIn = angular ? 0.0921f : 0.0998f;
    } else if (s == 13) {
        prefix = "13 = ";
        b.ballDiameterIn = 0.25f;
        b.grooveRadiusIn = 0.1325f;
        b.drawingScale = 3.91f;
        b.innerRingSectionIn = angular ? 0.1647f : 0.1656f;
        b.outerRingSectionIn = angular ? 0.1523f : 0.1656f;
    } else {
        prefix = "20 = ";
        b.ballDiameterIn = 0.375f;
        b.grooveRadiusIn = 0.19875f;
        b.drawingScale = 2.54f;
        b.innerRingSectionIn = angular ? 0.2602f : 0.2618f;
        b.outerRingSectionIn = angular ? 0.2374f : 0.2616f;
    }
    std::string size =
        rt::Format(static_cast<double>(state.units.factorLength * s) / 25.4, state.units.formatCrossSection);
    b.crossSectionText = prefix + size + " x " + size + " Cross Section";
    b.staticRatingFactor = 1.0f;
    b.innerRingWidthIn = rt::CSngValue(s / 25.4);
    b.outerRingWidthIn = b.innerRingWidthIn;

    if (t == "A") b.styleText = "A= Angular Contact Ball Radial Bearing";
    if (t == "B") b.styleText = "B= Back-to-Back Duplexed pair";
    if (t == "C") b.styleText = "C= Radial Contact Ball Bearing";
    if (t == "F") b.styleText = "F= Face-to-Face Duplexed pair";
    if (t == "T") b.styleText = "T= Tandem Pair of Angular Contact Bearings";
    if (t == "U") b.styleText = "U= Universal Ground Angular Contact Bearing";
    if (t == "X") b.styleText = "X= 4-Point Contact Ball Radial Bearing";

    const std::string& p = b.precisionClass;
    if (p == "0") b.precisionText = "0= Precision Class 1";
    if (p == "1") b.precisionText = "1= Precision Class 1 With Class 4 Runouts";
    if (p == "2") b.precisionText = "2= Precision Class 1 With Class 6 Runouts";
    if (p == "4") b.precisionText = "4= Precision Class 4";
    if (p == "6") b.precisionText = "6= Precision Class 6";
}

void ReadFitAndPitch(State& state) {
    BearingRecord& b = state.bearing;
    const float f = state.units.factorLength;
    const std::string& fmt = state.units.formatClearance;
    if (b.fitupCode != " ") {
        ReadFitTable(state);
        b.fitupText = b.fitupCode + "= " + rt::Format(f * b.fitupLowIn, fmt) + "-" +
                      rt::Format(f * b.fitupHighIn, fmt) + " " + b.fitupKind;
        if (b.styleLetter == "F" || b.styleLetter == "B") b.fitupText += " (AXIAL)";
    } else {
        b.fitupText = "Standard " + rt::Format(f * b.stdClearanceMinIn, fmt) + "-" +
                      rt::Format(f * b.stdClearanceMaxIn, fmt) + " Clearance";
    }
    // Still millimetres, and before any coating offset.
    b.pitchDiameterIn = (b.boreIn + b.outerDiameterIn) / 2;
    if (b.styleLetter == "B")
        b.momentArmDiameterIn = rt::CSngValue(b.pitchDiameterIn + b.widthIn / std::tan(kPi / 6));
    if (b.styleLetter == "F")
        b.momentArmDiameterIn = rt::CSngValue(b.pitchDiameterIn - b.widthIn / std::tan(kPi / 6));
}

void ConvertToInches(State& state) {
    BearingRecord& b = state.bearing;
    if (b.materialCode == "N") {
        ApplyCoatingTable(state);
    } else {
        b.boreIn = rt::CSngValue(b.boreIn / 25.4);
        b.outerDiameterIn = rt::CSngValue(b.outerDiameterIn / 25.4);
    }
    for (float* mm : {&b.cornerFilletRadiusIn, &b.widthIn, &b.pitchDiameterIn, &b.momentArmDiameterIn,
                      &b.refDiameter1In, &b.refDiameter2In, &b.refDiameter3In})
        *mm = rt::CSngValue(*mm / 25.4);
    b.weightLb = rt::CSngValue(b.weightLb * 2.204622);

    b.shaftFit1AIn = b.boreIn;
    b.shaftFit1BIn = b.boreIn - b.boreToleranceIn;
    b.housingFit1AIn = b.outerDiameterIn;
    b.housingFit1BIn = b.outerDiameterIn - b.odToleranceIn;
    b.shaftFit2AIn = b.boreIn + b.boreToleranceIn;
    b.shaftFit2BIn = b.boreIn + 2 * b.boreToleranceIn;
    b.housingFit2AIn = b.outerDiameterIn + b.odToleranceIn;
    b.housingFit2BIn = b.outerDiameterIn + 2 * b.odToleranceIn;
}

void ProcessPartNumber(State& state, ProcessorUi& ui, std::string& partNumber,
                       const DataSheetWriter& writeDataSheet) {
    const std::vector<int> openBefore = OpenFileNumbers(state.files);
    bool showEntryScreen = false;
    state.dataSheetNotMade = {};
    try {
        ProcessingRun run;
        DecodePartNumber(state, ui, partNumber, run);                     // A
        ReadDimensionTable(state, run.dimensionTable);                    // B
        ReadPrecisionTable(state, run.precisionTable);                    // C
        ReadSeparator(state, partNumber);                                 // D
        SetDescriptiveTexts(state);                                       // E
        ReadFitAndPitch(state);                                           // F
        ConvertToInches(state);                                           // G
        run.ballComplementText = ComputeBallComplementAndRatings(state);  // H
        ReadSpeedTables(state);                                           // I
        ComputeDerivedData(state);                                        // J
        ui.SetMainMenuPartNumber(partNumber);
        run.partNumber = partNumber;
        // Without a folder for working files (said once, at start-up) the bearing is computed and
        // current all the same; only its data sheet is not made.
        if (writeDataSheet) {  // K
            writeDataSheet(state, run);
        } else {
            // A working folder moved away is said once, and nothing is written where its path
            // leads now.
            if (const std::string gone = state.NoticeWorkFolderGone(); !gone.empty()) {
                state.dataSheetNotMade = {partNumber, gone};
                ui.MsgBox(gone, msgbox::OkOnly + msgbox::Exclamation, "Tarnova MM");
            }
            if (!state.folders.work.empty()) WriteDataSheet(state, run.partNumber, run.ballComplementText);
        }
        return;
    } catch (const SheetFolderProblem& p) {
        // The bearing is computed and stays current; only its data sheet is missing, and the
        // message says why and what the user can do. The viewer says the same, not an empty sheet.
        CloseRunFiles(state.files, openBefore);
        state.dataSheetNotMade = {partNumber, p.what()};
        ui.MsgBox(partNumber + " was processed, but its data sheet was not made: " + p.what(),
                  msgbox::OkOnly + msgbox::Exclamation, "Tarnova MM");
        return;
    } catch (const PartNumberRejected& r) {
        CloseRunFiles(state.files, openBefore);
        ui.MsgBox(r.prompt(), r.buttons(), r.title());
        showEntryScreen = true;
    } catch (const TableProblem& p) {
        CloseRunFiles(state.files, openBefore);
        if (p.missing) {
            ui.MsgBox("Unexpected error in part-number entry", msgbox::OkOnly,
                      "Please recheck validity of part number");
        } else {
            // A damaged table is named as the catalogue search names it.
            ui.MsgBox(TableProblemText(p) + ".", msgbox::OkOnly + msgbox::Critical, "Catalogue table error");
        }
        showEntryScreen = true;
    } catch (const rt::RuntimeError& e) {
        CloseRunFiles(state.files, openBefore);
        if (e.number() == rt::err::FileNotFound) {
            ui.MsgBox("Unexpected error in part-number entry", msgbox::OkOnly,
                      "Please recheck validity of part number");
            showEntryScreen = true;
        } else {
            ui.MsgBox(e.description(), msgbox::OkOnly,
                      "Please contact Velmar with " + std::to_string(e.number()));
        }
    } catch (...) {
        // Any other failure (memory, above all) is told by the program's last handler; no part
        // number is current after it either.
        CloseRunFiles(state.files, openBefore);
        partNumber.clear();
        state.bearing.partNumber.clear();
        ui.SetMainMenuPartNumber("");
        throw;
    }
    // Error exit: no part number is current, whoever called.
    partNumber.clear();
    state.bearing.partNumber.clear();
    ui.SetMainMenuPartNumber("");
    if (showEntryScreen) {
        state.bearing.zSeparatorOption.clear();
        ui.ShowPartNumberEntry();
    }
}

}  // namespace tmm::catalogue
