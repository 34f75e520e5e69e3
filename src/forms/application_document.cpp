/*
 * Builds the request-for-proposal document and its companion data file from the application form,
 * the user's details, the units, and the current bearing and loads. SaveApplicationForm writes
 * both in one report::WriteReportFiles call. The first is an RTF document whose body comes from
 * ApplicationDocumentBody, with each typed value made RTF-ready by DocumentText. The second is a
 * file of one value per line from ApplicationDataLines, each value flattened by OneLine, named by
 * ApplicationDataFileName. The anonymous-namespace helpers decode UTF-8 and decide which hyphens
 * must not break a line.
 */
#include "forms/application_document.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "forms/application_form_units.h"
#include "report/report_files.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "selection/wizard_styles.h"
#include "shared/maker_contact.h"

namespace tmm::forms {

namespace fs = std::filesystem;

namespace {

// Both files are written through this one numbered file, one after the other.
constexpr int kFile = report::kRtfFile;

// Each CR, LF or CRLF pair becomes one blank, so a multi-line answer stays on its own line of the
// data file. For example, "a\r\nb" gives "a b" and "a\n\nb" gives "a  b".
std::string OneLine(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\r' || c == '\n') {
            // A CR directly followed by LF counts as one break.
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// The code point at byte `i` of UTF-8 text and its length in bytes (a stray byte stands alone).
std::uint32_t CodePointAt(std::string_view s, std::size_t i, std::size_t& len) {
    // The lead byte alone chooses the length, and the low six bits of each following byte are used
    // as they stand. For C3 A9: (0x03 << 6) | 0x29 = 0xE9.
    const auto b = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]) & 0x3Fu; };
    // Each bound keeps the read inside the text. A long lead too close to the end falls through to
    // a shorter length, or to one byte.
    if (b >= 0xF0 && i + 3 < s.size()) {
        len = 4;
        return ((b & 0x07u) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
    }
    if (b >= 0xE0 && i + 2 < s.size()) {
        len = 3;
        return ((b & 0x0Fu) << 12) | (cont(1) << 6) | cont(2);
    }
    if (b >= 0xC0 && i + 1 < s.size()) {
        len = 2;
        return ((b & 0x1Fu) << 6) | cont(1);
    }
    len = 1;
    return b;
}

void AppendUnicode(std::string& out, std::uint32_t unit) {
    // RTF takes the UTF-16 unit as a signed 16-bit number.
    const int n = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    out += "\\u" + std::to_string(n) + "?";
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the "-" at byte `i` is the sign of a number or of its exponent ("-40", "1E-07"): a line
// never breaks there. A hyphen between words or numbers ("RT-5", "100-200") stays one to break at.
bool SignInsideNumber(std::string_view s, std::size_t i) {
    const std::size_t next = i + 1;
    const bool digitFollows =
        next < s.size() && (IsDigit(s[next]) || (s[next] == '.' && next + 1 < s.size() && IsDigit(s[next + 1])));
    if (s[i] != '-' || !digitFollows) return false;
    if (i == 0) return true;
    const char before = s[i - 1];
    // After an E, the hyphen counts as a sign only when the E follows a digit or point, so "1E-07"
    // keeps its sign but "RE-5" can break.
    if (before == 'E' || before == 'e') return i >= 2 && (IsDigit(s[i - 2]) || s[i - 2] == '.');
    const auto b = static_cast<unsigned char>(before);
    // Otherwise it is a sign only after a character that cannot belong to a word or number. Bytes
    // of 0x80 and above count as word characters, so a hyphen after a non-ASCII letter can still
    // break.
    return !(std::isalnum(b) || before == '.' || before == '_' || b >= 0x80);
}

// The style of the bearing the file names, in the wizard's words (the processor's for a style the
// wizard does not offer); with no part number, the style chosen in the wizard.
std::string StyleLine(const State& s) {
    // With no part number, nothing names a bearing, so the wizard's style title stands.
    if (s.bearing.partNumber.empty()) return s.style.styleTitle;
    const std::string title = selection::BearingStyleTitle(s);
    return title.empty() ? s.bearing.styleText : title;
}

}  // namespace

fs::path ApplicationDataFileName(const fs::path& document) {
    std::string name = document.filename().string();
    // Only a trailing ".RTF", in any letter case, is stripped before the data extension is added.
    // "Quote.doc" therefore keeps ".doc" inside the new name, and the file sits in the document's
    // folder.
    if (name.size() >= 4 && rt::UCase(name.substr(name.size() - 4)) == ".RTF") name.resize(name.size() - 4);
    name += ".VLM";
    return document.parent_path() / name;
}

std::vector<std::string> ApplicationDataLines(const State& s) {
    const ApplicationFormData& d = s.appForm;
    const UserInfo& u = s.user;
    // The loads a run of the bearing named takes: a radial contact bearing (the current part
    // number's, else the wizard's style) is run with its radial load alone, so its axial and moment
    // loads are 0; the load case keeps what the user entered for the other styles.
    const bool radialContact =
        s.bearing.partNumber.empty() ? s.style.styleFamily == "C" : s.bearing.styleLetter == "C";
    // Loads are floats formatted by PrintText, like the stored load case.
    const float axial = radialContact ? 0.0f : s.loads.axialLoad;
    const float moment = radialContact ? 0.0f : s.loads.momentLoad;
    // Each value takes one line at a fixed position in this order: version, part number, unit
    // system, three loads, style, user details, then every form answer.
    std::vector<std::string> lines = {
        std::string(report::kVersionText),
        s.bearing.partNumber,
        s.units.unitSystem,
        rt::PrintText(s.loads.radialLoad),
        rt::PrintText(axial),
        rt::PrintText(moment),
        StyleLine(s),
        u.userName, u.userCompanyName, u.userAddressLine1, u.userAddressLine2, u.userJobTitle, u.userPhone,
        u.userFax,
        d.appFormApplication, d.appFormProjectName, d.appFormQuantity, d.appFormProjectType, d.appFormUsage,
        d.appFormStaticRadialLoad, d.appFormStaticThrustLoad, d.appFormStaticMomentLoad,
        d.appFormDynamicRadialLoad, d.appFormDynamicThrustLoad, d.appFormDynamicMomentLoad,
        d.appFormShockPresent, d.appFormShockDetails, d.appFormSafetyFactor, d.appFormSafetyFactorIncluded,
        d.appFormMaxRpm, d.appFormMinRpm, d.appFormOscillates, d.appFormOscillationAngle,
        d.appFormOscillationFreq, d.appFormPrecisionClass, d.appFormRadialRunoutInner,
        d.appFormRadialRunoutOuter, d.appFormAxialRunoutInner, d.appFormAxialRunoutOuter, d.appFormRadialPlay,
        d.appFormAxialPlay, d.appFormMinLifeHours, d.appFormAvgLifeHours, d.appFormOtherLifeReq,
        d.appFormOperatingTemp, d.appFormMinTemp, d.appFormMaxTemp, d.appFormTempDifferential,
        d.appFormLubricant, d.appFormLubricationMethod, d.appFormPreferredBore, d.appFormPreferredOd,
        d.appFormPreferredWidth, d.appFormEnvelopeMinBore, d.appFormEnvelopeMaxOd, d.appFormEnvelopeMaxWidth,
        d.appFormPreferredType, d.appFormAxisOrientation, d.appFormRotatingRace, d.appFormShaftMaterial,
        d.appFormHousingMaterial, d.appFormAllowableTorque, d.appFormSealing, d.appFormCoating,
        d.appFormOtherRequirements, d.appFormRemarks,
    };
    // Flattening keeps the count of lines equal to the count of values whatever the user typed.
    for (std::string& line : lines) line = OneLine(line);
    return lines;
}

std::string DocumentText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t len = 1;
        const std::uint32_t cp = CodePointAt(utf8, i, len);
        const std::string_view piece = utf8.substr(i, len);
        i += len;
        if (cp == '\t') {
            out += "\\tab ";
        } else if (cp == '\r' || cp == '\n') {
            if (cp == '\r' && i < utf8.size() && utf8[i] == '\n') ++i;
            out += "\\line ";
        } else if (cp < 0x20 || cp == 0x7F) {
            continue;
        } else if (cp == '-' && SignInsideNumber(utf8, i - 1)) {
            out += "\\_";  // a hyphen that never breaks
        } else if (cp >= 0x80 && len > 1 && rt::Utf8ToCp1252(piece) == "?") {
            if (cp > 0xFFFF) {
                // Above U+FFFF the value is split into a UTF-16 surrogate pair. For U+1F600, v =
                // 0xF600 gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
                const std::uint32_t v = cp - 0x10000;
                AppendUnicode(out, 0xD800 + (v >> 10));
                AppendUnicode(out, 0xDC00 + (v & 0x3FF));
            } else {
                AppendUnicode(out, cp);
            }
        } else {
            out += report::RtfEscape(piece);
        }
    }
    return out;
}

std::vector<std::string> ApplicationDocumentBody(const State& s) {
    const ApplicationFormData& d = s.appForm;
    const UserInfo& u = s.user;
    // Every typed value and unit label passes through T. The fixed texts are written as they are.
    auto T = [](const std::string& v) { return DocumentText(v); };
    const std::string force = T(s.units.unitLabelForce);
    const std::string moment = T(s.units.unitLabelMoment);
    const std::string length = T(s.units.unitLabelLength);
    const std::string temperature = T(s.units.unitLabelTemperature);
    // The unit in force after an answer, unless the answer names its own ("100 to 200 pounds").
    auto U = [](const std::string& answer, const std::string& unit) { return UnitAfterAnswer(answer, " " + unit); };
    std::vector<std::string> b = {
        "{\\f1\\par}",
        "\\pard",
        "\\qc ",
        "{\\fs32\\cf2\\b REQUEST FOR BEARING PROPOSAL DATA FORM}",
        "\\par\\par\\qc ",
        "{\\fs24\\cf6\\b Attention: Velmar Sales}",
        "\\par\\par\\ql ",
        "{\\fs24\\cf2\\b TO\\plain\\fs20\\cf1\\tab\\tab Velmar Corporation}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab " + std::string(kMakerPostalAddress) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab Fax: " + std::string(kMakerFax) + " \\tab Phone: " + std::string(kMakerTelephone) +
            "}",
        "\\par\\par",
        "{\\fs24\\cf2\\b FROM\\plain\\fs20\\cf1\\tab " + T(u.userName) + "\\tab\\tab " + T(u.userJobTitle) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab " + T(u.userCompanyName) + "\\tab\\tab Phone: " + T(u.userPhone) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab " + T(u.userAddressLine1) + "\\tab\\tab Fax: " + T(u.userFax) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab " + T(u.userAddressLine2) + "}",
        "\\par\\par",
        // A label, its "=" and its value are joined by blanks that never break ("\\~"): a long value
        // before them does not leave "= RT-5" alone at the start of the next line.
        "{\\fs20\\cf1\\tab\\tab Application\\~=\\~" + T(d.appFormApplication) + "\\tab\\tab Project\\~=\\~" +
            T(d.appFormProjectName) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab Type\\~=\\~" + T(d.appFormProjectType) + "\\tab Usage\\~=\\~" + T(d.appFormUsage) +
            "}",
        "\\par\\par",
        "{\\fs24\\cf2\\b LOADS\\plain\\fs20\\cf1\\tab Static Radial Max: " + T(d.appFormStaticRadialLoad) + U(d.appFormStaticRadialLoad,
            force) + "\\tab\\tab\\tab Dynamic Radial avg.: " + T(d.appFormDynamicRadialLoad) + U(d.appFormDynamicRadialLoad, force) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab Static Axial Max: " + T(d.appFormStaticThrustLoad) + U(d.appFormStaticThrustLoad, force) +
            "\\tab\\tab\\tab Dynamic Axial avg.: " + T(d.appFormDynamicThrustLoad) + U(d.appFormDynamicThrustLoad, force) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab Static Moment Max: " + T(d.appFormStaticMomentLoad) + U(d.appFormStaticMomentLoad, moment) +
            "\\tab\\tab\\tab Dynamic Moment avg.: " + T(d.appFormDynamicMomentLoad) + U(d.appFormDynamicMomentLoad, moment) + "}",
        "\\par",
    };
    // The shock line appears only for the exact answer "YES". Other answers, including "yes",
    // leave it out.
    if (d.appFormShockPresent == "YES") {
        b.push_back("\\par");
        b.push_back("{\\fs20\\cf1\\tab\\tab VIBRATION OR SHOCK IS PRESENT FOR " + T(d.appFormShockDetails) + "}");
        b.push_back("\\par");
    }
    b.push_back("\\par");
    b.push_back("{\\fs20\\cf1\\tab\\tab FACTOR OF SAFETY OF " + T(d.appFormSafetyFactor) + " " +
                T(d.appFormSafetyFactorIncluded) + " INCLUDED IN LOADS ABOVE}");
    b.push_back("\\par\\par");
    b.push_back("{\\fs24\\cf2\\b SPEED\\plain\\fs20\\cf1\\tab RPM (max) " + T(d.appFormMaxRpm) +
                "\\tab\\tab RPM (min) " + T(d.appFormMinRpm) + "}");
    b.push_back("\\par\\par");
    if (d.appFormOscillates == "YES") {
        b.push_back("{\\fs24\\cf2\\b OSCILLATION\\plain\\fs20\\cf1\\tab Angle: " + T(d.appFormOscillationAngle) +
                    " degrees\\tab\\tab Frequency: " + T(d.appFormOscillationFreq) + "}");
        b.push_back("\\par\\par");
    }
    const std::string accuracy = "{\\fs24\\cf2\\b ACCURACY\\plain\\fs20\\cf1\\tab ";
    // A precision class that Val reads below 8 prints the class alone. Otherwise the runout and
    // play values are printed in its place.
    if (rt::Val(d.appFormPrecisionClass) < 8) {
        b.push_back(accuracy + "Velmar Precision Class " + T(d.appFormPrecisionClass) + "}");
        b.push_back("\\par\\par");
    } else {
        b.push_back(accuracy + "Permissible Radial Runout for Inner " + T(d.appFormRadialRunoutInner) + U(d.appFormRadialRunoutInner,
                    length) + "\\tab Outer " + T(d.appFormRadialRunoutOuter) + U(d.appFormRadialRunoutOuter, length) + "}");
        b.push_back("\\par");
        b.push_back("{\\fs20\\cf1\\tab\\tab Permissible Axial Runout for Inner " + T(d.appFormAxialRunoutInner) +
                    U(d.appFormAxialRunoutInner, length) + "\\tab Outer " + T(d.appFormAxialRunoutOuter) + U(d.appFormAxialRunoutOuter, length) + "}");
        b.push_back("\\par");
        b.push_back("{\\fs20\\cf1\\tab\\tab Permissible Looseness in Radial Direction " + T(d.appFormRadialPlay) +
                    U(d.appFormRadialPlay, length) + "\\tab Axial " + T(d.appFormAxialPlay) + U(d.appFormAxialPlay, length) + "}");
        b.push_back("\\par\\par");
    }
    // These sections always print, after the optional oscillation and the accuracy block.
    const std::vector<std::string> rest = {
        "{\\fs24\\cf2\\b LIFE\\plain\\fs20\\cf1\\tab\\tab Minimum Hours " + T(d.appFormMinLifeHours) +
            " \\tab\\tab\\ Average Hours " + T(d.appFormAvgLifeHours) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab Comments: " + T(d.appFormOtherLifeReq) + "}",
        "\\par\\par",
        "{\\fs24\\cf2\\b TEMPERATURE\\plain\\fs20\\cf1\\tab Normal Operating Temp = " + T(d.appFormOperatingTemp) +
            U(d.appFormOperatingTemp, temperature) + "\\tab\\ Min Temp = " + T(d.appFormMinTemp) + U(d.appFormMinTemp, temperature) +
            "\\tab\\ Max Temp = " + T(d.appFormMaxTemp) + U(d.appFormMaxTemp, temperature) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab\\tab Differential between shaft and housing is " + T(d.appFormTempDifferential) +
            U(d.appFormTempDifferential, temperature) + "}",
        "\\par\\par",
        "{\\fs24\\cf2\\b LUBRICATION\\plain\\fs20\\cf1\\tab Proposed Lubricant is " + T(d.appFormLubricant) +
            "  via " + T(d.appFormLubricationMethod) + "}",
        "\\par\\par",
        "{\\fs24\\cf2\\b BEARING\\plain\\fs20\\cf1\\tab Preferred Size : \\tab Bore " + T(d.appFormPreferredBore) +
            U(d.appFormPreferredBore, length) + "\\tab\\tab O.D. " + T(d.appFormPreferredOd) + U(d.appFormPreferredOd, length) + "\\tab\\tab\\tab Width " +
            T(d.appFormPreferredWidth) + U(d.appFormPreferredWidth, length) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab Envelope Size :\\tab Min. Bore " + T(d.appFormEnvelopeMinBore) + U(d.appFormEnvelopeMinBore, length) +
            "\\tab Max. O.D. " + T(d.appFormEnvelopeMaxOd) + U(d.appFormEnvelopeMaxOd, length) + "\\tab\\tab Max. Width " +
            T(d.appFormEnvelopeMaxWidth) + U(d.appFormEnvelopeMaxWidth, length) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab Preferred type is " + T(d.appFormPreferredType) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab Bearing axis is " + T(d.appFormAxisOrientation) + " with the " +
            T(d.appFormRotatingRace) + " race rotation relative to load}",
        "\\par\\par",
        "{\\fs24\\cf2\\b MATERIAL\\plain\\fs20\\cf1\\tab Shaft " + T(d.appFormShaftMaterial) + " \\tab Housing " +
            T(d.appFormHousingMaterial) + "}",
        "\\par\\par",
        "{\\fs24\\cf2\\b SPECIAL\\plain\\fs20\\cf1\\tab\\tab Allowable Bearing Torque: " +
            T(d.appFormAllowableTorque) + "}",
        "\\par",
        "{\\fs24\\cf2\\b REQUIREMENTS\\plain\\fs20\\cf1\\tab Sealing: " + T(d.appFormSealing) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab\\tab Protective Coating: " + T(d.appFormCoating) + "}",
        "\\par",
        "{\\fs20\\cf1\\tab\\tab\\tab Other: " + T(d.appFormOtherRequirements) + "}",
        "\\par\\par",
        "{\\fs24\\cf2\\b REMARKS\\plain\\fs20\\cf1\\tab " + T(d.appFormRemarks) + "}",
        "\\par",
    };
    // The fixed tail is appended after the sections that depend on answers.
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

void SaveApplicationForm(State& s, const fs::path& document) {
    // Each path gets its own writer, and the document is written before the data file.
    report::WriteReportFiles(s, {{document,
                                  [&] {
                                      report::WriteRtfHeader(s);
                                      for (const std::string& line : ApplicationDocumentBody(s))
                                          s.files.PrintLine(kFile, line);
                                      report::ReportFooter(s, report::ReportStatus::Saved);
                                  }},
                                 {ApplicationDataFileName(document), [&] {
                                      const std::vector<std::string> lines = ApplicationDataLines(s);
                                      // Code page 1252 as always, unless a value holds a character
                                      // it cannot: then UTF-8 after a byte-order mark, so that
                                      // nothing the user typed is lost.
                                      const bool fits = std::all_of(lines.begin(), lines.end(), [](const std::string& l) {
                                          return rt::FitsCp1252(l);
                                      });
                                      // The UTF-8 switch must come before the first PrintLine, so
                                      // the check runs over all lines before any is written.
                                      if (!fits) s.files.WriteAsUtf8(kFile);
                                      for (const std::string& line : lines) s.files.PrintLine(kFile, line);
                                  }}});
    // The name is recorded only once WriteReportFiles returns, so if it throws the previous name
    // stays.
    s.lastSavedFileName = document.string();
}

}  // namespace tmm::forms
